#pragma once

#include <QObject>

class QWidget;

namespace blinkora {

// The space bar as the key of one window. While that window is active, a space pressed in it
// is the key going down and its release the key coming up, wherever the focus is, except in a
// field that takes typed text, where the space bar types. The repeats of a held key are
// ignored whichever way they come: as presses alone (XKB's detectable auto-repeat) or as
// release and press pairs marked as repeats. The key comes up when the window stops being
// active, as its release may then go elsewhere. Interface thread only.
class SpaceBarKey : public QObject {
    Q_OBJECT

public:
    // Watches the application's key events for window, which owns this object.
    explicit SpaceBarKey(QWidget* window);

    bool down() const { return down_; }
    // True while a space pressed now would key: the window is active and its focus is not in a
    // field that takes typed text.
    bool keys() const;
    // Lets the key come up now if it is down.
    void lift();

    // True for widgets the space bar types into.
    static bool takesText(const QWidget* widget);

signals:
    void pressed();
    void released();
    // keys() may have changed.
    void keysChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isSpaceInWindow(QObject* watched, QEvent* event) const;

    QWidget* window_;
    bool down_ = false;
};

}  // namespace blinkora
