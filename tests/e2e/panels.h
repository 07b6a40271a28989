#pragma once

#include <string>

#include "person.h"
#include "x_display.h"

namespace blinkora::e2e {

// Where a practice window is moved so that it leaves the lamp in view (no window manager: it
// opens where Qt puts it).
constexpr Point kBesideTheLamp{420, 40};

// The control panel of a running copy, used through its controls at their places.
class ControlPanel {
public:
    // Boxes of the "Progress / Display" group, by their captions.
    enum Box { kLoop, kClick, kVoice, kShowLetter };

    ControlPanel(const XDisplay& display, const Person& person, WindowId window);

    WindowId window() const { return window_; }
    // Types into the text area, at its end.
    void typeText(const std::string& text) const;
    // Replaces the Speed and Space fields.
    void setSpeeds(int speed, int space) const;
    void tick(Box box) const;
    void chooseScreenSize() const;
    void pressStart() const;
    // The whole text of the text area, as a person copies it: select all, copy; read from the
    // clipboard (empty when nothing arrived there within five seconds).
    std::string copyText() const;

private:
    // The screen point of a point of the client area (below the menu bar).
    Point at(Point control) const;

    const XDisplay& display_;
    const Person& person_;
    WindowId window_;
};

// The network window of a running copy.
class NetworkWindow {
public:
    NetworkWindow(const XDisplay& display, const Person& person, WindowId window);

    WindowId window() const { return window_; }
    // Types the port into the receiver's field and presses its On/Off button.
    void switchReceiverOn(int port) const;
    // Fills in the remote address and port and types the message on the text area's first
    // line, above its stored empty line.
    void prepareMessage(const std::string& host, int port, const std::string& message) const;
    void pressSend() const;

private:
    Point at(Point control) const;

    const XDisplay& display_;
    const Person& person_;
    WindowId window_;
};

}  // namespace blinkora::e2e
