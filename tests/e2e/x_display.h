#pragma once

#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display; its headers stay out of here, their macros break Qt's

namespace blinkora::e2e {

using WindowId = unsigned long;  // an X window

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    Point at(int dx, int dy) const { return Point{x + dx, y + dy}; }
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A connection to the X server of $DISPLAY, to look at it the way a person looks at a screen:
// which windows are shown where, what colour a pixel has, whether Caps Lock is on. X errors
// (a window that has just gone, for example) are counted, never fatal.
class XDisplay {
public:
    XDisplay();  // throws std::runtime_error when the server cannot be reached
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The shown top-level window of process pid whose title is title, or 0.
    WindowId findWindow(long long pid, const std::string& title) const;
    // Whether a popup (a menu, a drop-down list) is shown: a window that bypasses the window
    // manager.
    bool popupShown() const;
    // The window's place and size on the screen.
    Rect geometry(WindowId window) const;
    // The window that has the keyboard focus.
    WindowId focus() const;
    // Where the mouse pointer is on the screen.
    Point pointer() const;
    // The colour of one pixel of the screen.
    Rgb pixel(Point point) const;
    // The horizontal centres of the stretches of dark text on a light strip (the items of a
    // menu bar), left to right; stretches closer than gapPx count as one. Only the part of
    // the strip on the screen is looked at.
    std::vector<int> textCentres(const Rect& wanted, int gapPx) const;
    // Whether Caps Lock is locked on the core keyboard.
    bool capsLock() const;

private:
    _XDisplay* display_;
};

}  // namespace blinkora::e2e
