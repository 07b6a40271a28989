/*
 * Reads the X server's screen state for end-to-end tests: window lookup by owning process and
 * title, popup detection, window geometry, focus, pointer position, pixel colours, text positions
 * in a screen strip, and the Caps Lock state. XDisplay owns one Xlib connection, opened in the
 * constructor and closed in the destructor, and every query goes through it. Two anonymous helpers
 * do the shared work: toRgb splits a 24-bit pixel value, and property reads a window property into
 * a buffer that is freed with XFree.
 */
#include "x_display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace blinkora::e2e {
namespace {

// Installed as the process-wide Xlib error handler. It returns without acting, so Xlib's default
// handler, which exits the program, is never reached, and a failing request only makes its call
// report failure.
int ignoreErrors(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// Takes bits 16 to 23 as red, 8 to 15 as green and 0 to 7 as blue; for example 0x336699 gives
// {0x33, 0x66, 0x99}.
Rgb toRgb(unsigned long value) {
    // The test server's 24-bit TrueColor visual.
    return Rgb{static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
               static_cast<int>(value & 0xff)};
}

// A text property of the window (title or process id), or nothing.
std::unique_ptr<unsigned char, int (*)(void*)> property(Display* display, Window window,
                                                        const char* name, Atom type,
                                                        unsigned long& items) {
    Atom actualType = 0;
    int format = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    items = 0;
    // XInternAtom with False creates the atom if the server does not know it yet.
    const Atom atom = XInternAtom(display, name, False);
    // Reads at most 1024 units of 32 bits. If the call fails or the property has a type other than
    // the one asked for, the result is null with items 0.
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actualType, &format,
                           &items, &after, &data) != Success ||
        actualType != type) {
        if (data != nullptr) {
            XFree(data);
        }
        data = nullptr;
        items = 0;
    }
    // A unique_ptr never calls its deleter on null, so the failure path frees nothing twice.
    return {data, XFree};
}

}  // namespace

// XInitThreads has to run before any other Xlib call, so the comma expression calls it ahead of
// XOpenDisplay inside the initialiser. A null DISPLAY name makes XOpenDisplay use the DISPLAY
// environment variable.
XDisplay::XDisplay() : display_((XInitThreads(), XOpenDisplay(nullptr))) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    }
    XSetErrorHandler(ignoreErrors);
}

XDisplay::~XDisplay() {
    XCloseDisplay(display_);
}

// Looks only at direct children of the root window, in the order XQueryTree gives them (bottom to
// top in stacking order), and returns the first viewable one that matches. Returns 0 when the
// query fails or nothing matches.
WindowId XDisplay::findWindow(long long pid, const std::string& title) const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    const std::unique_ptr<Window, int (*)(void*)> owned(children, XFree);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        unsigned long items = 0;
        const auto owner = property(display_, children[i], "_NET_WM_PID", XA_CARDINAL, items);
        // The pid must be exactly one CARDINAL. Xlib hands back 32-bit property data as longs,
        // which is why it is read through unsigned long.
        if (items != 1 ||
            *reinterpret_cast<unsigned long*>(owner.get()) != static_cast<unsigned long>(pid)) {
            continue;
        }
        const auto name = property(display_, children[i], "_NET_WM_NAME", utf8, items);
        // For the 8-bit UTF8_STRING data, items is the byte count, so the title is compared byte
        // for byte with no terminator needed.
        if (name && std::string(reinterpret_cast<const char*>(name.get()), items) == title) {
            return children[i];
        }
    }
    return 0;
}

// True if any viewable child of the root has override_redirect set. It does not check who owns
// that window.
bool XDisplay::popupShown() const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return false;
    }
    const std::unique_ptr<Window, int (*)(void*)> owned(children, XFree);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && attributes.override_redirect) {
            return true;
        }
    }
    return false;
}

// Width and height come from the window's attributes. The position comes from translating the
// window's origin (0,0) into root coordinates, so it is the on-screen place. If the window cannot
// be read, the result is an all-zero Rect.
Rect XDisplay::geometry(WindowId window) const {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return {};
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return Rect{x, y, attributes.width, attributes.height};
}

// Returns whatever XGetInputFocus reports, which can also be None (0) or PointerRoot rather than a
// real window.
WindowId XDisplay::focus() const {
    Window window = 0;
    int revert = 0;
    XGetInputFocus(display_, &window, &revert);
    return window;
}

Point XDisplay::pointer() const {
    Window root = 0;
    Window child = 0;
    Point at;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
    // Because the root window is queried, the root-relative coordinates go into at. The second
    // pair of coordinates and the button mask are dropped.
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &at.x, &at.y, &x, &y,
                  &buttons);
    return at;
}

Rgb XDisplay::pixel(Point point) const {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), point.x, point.y, 1, 1,
                              AllPlanes, ZPixmap);
    // If the 1x1 grab fails, the result is black {0,0,0}.
    if (image == nullptr) {
        return {};
    }
    const Rgb colour = toRgb(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return colour;
}

std::vector<int> XDisplay::textCentres(const Rect& wanted, int gapPx) const {
    std::vector<int> centres;
    // Only the part on the screen can be read.
    Rect strip = wanted;
    // Clips the right and bottom edges to the screen. A strip that starts left of or above the
    // screen is not clipped; the check below returns no centres for it.
    strip.width = std::min(strip.width, DisplayWidth(display_, DefaultScreen(display_)) - strip.x);
    strip.height =
        std::min(strip.height, DisplayHeight(display_, DefaultScreen(display_)) - strip.y);
    if (strip.x < 0 || strip.y < 0 || strip.width <= 0 || strip.height <= 0) {
        return centres;
    }
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), strip.x, strip.y,
                              static_cast<unsigned>(strip.width),
                              static_cast<unsigned>(strip.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return centres;
    }
    int first = -1;
    int last = -1;
    for (int x = 0; x < strip.width; ++x) {
        bool ink = false;
        // A column counts as ink if any of its pixels is dark. The loop stops at the first dark
        // pixel it finds.
        for (int y = 0; y < strip.height && !ink; ++y) {
            const Rgb c = toRgb(XGetPixel(image, x, y));
            // Dark means r+g+b below 384, which is an average channel value under 128.
            ink = c.r + c.g + c.b < 3 * 128;
        }
        if (!ink) {
            continue;
        }
        // A new stretch begins when the ink column lies more than gapPx past the last ink column.
        // Example with gapPx 3 and ink in columns 2 to 5 and 10 to 12: at column 10 the gap is 5,
        // so strip.x+3 is pushed. The final stretch is pushed after the loop as strip.x+11.
        if (first >= 0 && x - last > gapPx) {
            centres.push_back(strip.x + (first + last) / 2);
            first = -1;
        }
        if (first < 0) {
            first = x;
        }
        last = x;
    }
    if (first >= 0) {
        centres.push_back(strip.x + (first + last) / 2);
    }
    XDestroyImage(image);
    return centres;
}

bool XDisplay::capsLock() const {
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    // Reads the locked modifiers, not the latched or effective ones.
    return (state.locked_mods & LockMask) != 0;
}

}  // namespace blinkora::e2e
