#pragma once

#include <QFrame>

class QLabel;

namespace blinkora {

// The key of the key practice: held down by the space bar (reported through spacePressed() and
// spaceReleased()) or by a mouse button on it. It only reports, as pressed() when the first of
// the two goes down and released() when the last comes up; it shows itself down while
// setDown(true), and framed in the highlight colour while setArmed(true), that is while the
// space bar keys.
class KeyArea : public QFrame {
    Q_OBJECT

public:
    explicit KeyArea(QWidget* parent = nullptr);
    void setDown(bool down);
    void setArmed(bool armed);
    bool armed() const { return armed_; }
    // The line inside the key that says how to key.
    QString caption() const;

    void spacePressed();
    void spaceReleased();

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool keyDown_ = false;
    bool mouseDown_ = false;
    bool armed_ = false;
    QLabel* caption_ = nullptr;
};

}  // namespace blinkora
