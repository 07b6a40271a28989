/*
 * ControlPanel and NetworkWindow work a running copy's windows as a person would, through fixed
 * points of their client areas. Each action turns such a point into a screen point from the
 * window's geometry, read anew on every call, and hands it to Person to click, fill a field or
 * type. Neither class keeps state beyond its references and window id, so calls may come in any
 * order the program's windows allow.
 */
#include "panels.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include "poll.h"

namespace blinkora::e2e {
namespace {

// Height of the control panel's client area; whatever the window is taller by lies above it, as
// the menu bar.
constexpr int kPanelClientHeight = 435;

// Places of the controls in their windows' client areas: a group's place plus the control's
// place in the group plus a point inside the control.
constexpr Point kMemo{2 + 300, 3 + 100};
constexpr Point kScreen{2 + 75 + 8, 233 + 88 + 8};
constexpr Point kSpeed{283 + 55 + 13, 357 + 22 + 10};
constexpr Point kSpace{283 + 169 + 12, 357 + 22 + 10};
constexpr Point kStart{544 + 18 + 37, 233 + 24 + 12};
// Indexed by ControlPanel::Box, so this order must stay that of the enum: Loop, Click, Voice, Show
// letter.
constexpr Point kBoxes[] = {
    {278 + 8 + 6, 233 + 15 + 8},    // "Loop"
    {278 + 8 + 6, 233 + 85 + 8},    // "Click"
    {278 + 96 + 6, 233 + 85 + 8},   // "Voice (read first)"
    {278 + 180 + 6, 233 + 15 + 8},  // "Show letter"
};

constexpr Point kReceiverPort{17 + 12 + 230 + 18, 8 + 15 + 26 + 10};
constexpr Point kReceiverButton{17 + 12 + 296 + 28, 8 + 15 + 26 + 12};
constexpr Point kRemoteHost{17 + 12 + 97 + 48, 8 + 168 + 22 + 10};
constexpr Point kRemotePort{17 + 12 + 230 + 18, 8 + 168 + 22 + 10};
constexpr Point kSend{17 + 12 + 296 + 28, 8 + 168 + 23 + 12};
constexpr Point kMessage{17 + 12 + 20 + 160, 8 + 168 + 72 + 100};

}  // namespace

ControlPanel::ControlPanel(const XDisplay& display, const Person& person, WindowId window)
    : display_(display), person_(person), window_(window) {}

Point ControlPanel::at(Point control) const {
    const Rect window = display_.geometry(window_);
    // Panel points count from the client area's top, found from the bottom: a 460-pixel-high
    // window puts kMemo's y of 103 at 460 - 435 + 103 = 128.
    return window.at(control.x, window.height - kPanelClientHeight + control.y);
}

void ControlPanel::typeText(const std::string& text) const {
    person_.clickInto(window_, at(kMemo));
    // Moves the caret to the end, so the typed text is added after what the area holds.
    person_.press("ctrl+End");
    person_.type(text);
}

void ControlPanel::setSpeeds(int speed, int space) const {
    person_.fillField(window_, at(kSpeed), std::to_string(speed));
    person_.fillField(window_, at(kSpace), std::to_string(space));
}

void ControlPanel::tick(Box box) const {
    person_.click(at(kBoxes[box]));
}

void ControlPanel::chooseScreenSize() const {
    person_.click(at(kScreen));
}

void ControlPanel::pressStart() const {
    person_.click(at(kStart));
}

std::string ControlPanel::copyText() const {
    person_.clickInto(window_, at(kMemo));
    // The text held before the copy tells a newly copied text from the old one.
    const QString before = QGuiApplication::clipboard()->text();
    person_.press("ctrl+a ctrl+c");
    // The clipboard changes hands through X events, which this process must take in.
    QString text;
    pollUntil(
        [&] {
            QCoreApplication::processEvents();
            text = QGuiApplication::clipboard()->text();
            return !text.isEmpty() && text != before;
        },
        std::chrono::seconds(5));
    return text.toStdString();
}

NetworkWindow::NetworkWindow(const XDisplay& display, const Person& person, WindowId window)
    : display_(display), person_(person), window_(window) {}

Point NetworkWindow::at(Point control) const {
    return display_.geometry(window_).at(control.x, control.y);
}

void NetworkWindow::switchReceiverOn(int port) const {
    person_.fillField(window_, at(kReceiverPort), std::to_string(port));
    person_.click(at(kReceiverButton));
}

void NetworkWindow::prepareMessage(const std::string& host, int port,
                                   const std::string& message) const {
    person_.fillField(window_, at(kRemoteHost), host);
    person_.fillField(window_, at(kRemotePort), std::to_string(port));
    person_.clickInto(window_, at(kMessage));
    // To the first line, so the message goes above the area's stored empty line.
    person_.press("ctrl+Home");
    person_.type(message);
}

void NetworkWindow::pressSend() const {
    person_.click(at(kSend));
}

}  // namespace blinkora::e2e
