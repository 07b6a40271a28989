#include "platform/x11_lock_keys.h"

// Qt first: the X11 headers below define macros (None, Bool, Status) that break Qt's headers.
#include <QGuiApplication>
// Fake key events go through the XTest extension.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace blinkora {
namespace {

int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Installs a handler that swallows X errors for as long as it lives, so that a refused fake
// key event cannot end the program through Xlib's default handler. The destructor sends the
// requests made meanwhile and waits until the server has processed them, so that the lights
// have changed on return and any error lands here.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display)
        : display_(display), previous_(XSetErrorHandler(ignoreXError)) {}
    ~XErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};

// The application's own X display, or nullptr where the application does not run on X11.
// Offscreen Qt also answers with an X11 interface, whose display is then null; a display of
// our own is never opened, as it could toggle the lights of a server the program does not use.
Display* applicationDisplay() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return nullptr;
    }
    Display* display = x11->display();
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        return nullptr;
    }
    return display;
}

}  // namespace

X11LockKeys::X11LockKeys() : display_(applicationDisplay()) {}

void X11LockKeys::pressAndRelease(LockKey key, int /*scanCode*/) {
    auto* display = static_cast<Display*>(display_);
    if (display == nullptr) {
        return;
    }
    const KeySym symbol = key == LockKey::CapsLock ? XK_Caps_Lock : XK_Num_Lock;
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0) {
        return;  // the keyboard map has no such key
    }
    const XErrorTrap trap(display);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
}

}  // namespace blinkora
