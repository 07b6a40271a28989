#pragma once

#include <string>
#include <vector>

#include "x_display.h"

namespace blinkora::e2e {

// What a person does with the mouse and keyboard, as real input events through the X server
// (xdotool, which uses XTest). Every step waits until xdotool is done; a failed step throws
// std::runtime_error.
class Person {
public:
    explicit Person(const XDisplay& display) : display_(display) {}

    // Clicks at a point of the screen.
    void click(Point point) const;
    // Clicks at a point of a window and waits until the window has the keyboard focus, so
    // that what is typed next goes there.
    void clickInto(WindowId window, Point point) const;
    // Types text on the keyboard into the focused window.
    void type(const std::string& text) const;
    // Presses keys by name, e.g. "ctrl+a" or "Return"; several separated by spaces.
    void press(const std::string& keys) const;
    // Holds a key down and lets it up in a rhythm: held for the first duration (milliseconds),
    // up for the second, held for the third... One xdotool run keeps its own time, so the
    // rhythm suffers no process start between the changes.
    void keyRhythm(const std::string& key, const std::vector<int>& durationsMs) const;
    // Presses keys that copy a selection to the clipboard (e.g. "ctrl+a ctrl+c") and returns
    // what arrived there: empty when nothing did within five seconds. The calling process
    // must be a Qt GUI application on the same X server.
    std::string copyWithKeys(const std::string& keys) const;
    // Drags a window elsewhere (there is no window manager: the window goes exactly there).
    void moveWindow(WindowId window, Point topLeft) const;
    // Brings a window to the front, as clicking its title bar does under a window manager.
    void raiseWindow(WindowId window) const;
    // Gives a window the keyboard focus, as a window manager does with a window that opens.
    void focusWindow(WindowId window) const;
    // Replaces the text of the field at point: click, select all, type.
    void fillField(WindowId window, Point point, const std::string& text) const;

private:
    const XDisplay& display_;
};

}  // namespace blinkora::e2e
