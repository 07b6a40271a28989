#pragma once

#include <QFrame>

namespace blinkora {

// The key of the key practice: held down by the space bar while it has the focus, or by a
// mouse button on it. Auto-repeated key presses are ignored, so a held space bar is one press
// and one release. It only reports; it shows itself down while setDown(true).
class KeyArea : public QFrame {
    Q_OBJECT

public:
    explicit KeyArea(QWidget* parent = nullptr);
    void setDown(bool down);

signals:
    void pressed();
    void released();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool keyDown_ = false;
    bool mouseDown_ = false;
};

}  // namespace blinkora
