#include "windows/key_practice/key_area.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace blinkora {

KeyArea::KeyArea(QWidget* parent) : QFrame(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setMinimumSize(240, 80);
    setAutoFillBackground(true);
}

void KeyArea::setDown(bool down) {
    setFrameShadow(down ? QFrame::Sunken : QFrame::Raised);
    QPalette look = palette();
    look.setColor(QPalette::Window,
                  down ? QColor(255, 236, 140) : palette().color(QPalette::Button));
    setPalette(look);
}

void KeyArea::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QFrame::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat() && !keyDown_) {
        keyDown_ = true;
        if (!mouseDown_) {
            emit pressed();
        }
    }
}

void KeyArea::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QFrame::keyReleaseEvent(event);
        return;
    }
    if (!event->isAutoRepeat() && keyDown_) {
        keyDown_ = false;
        if (!mouseDown_) {
            emit released();
        }
    }
}

void KeyArea::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!mouseDown_) {
        mouseDown_ = true;
        if (!keyDown_) {
            emit pressed();
        }
    }
}

void KeyArea::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (mouseDown_ && event->buttons() == Qt::NoButton) {
        mouseDown_ = false;
        if (!keyDown_) {
            emit released();
        }
    }
}

// A key released while another window had the focus never reaches this one: lift it here.
void KeyArea::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    if (keyDown_) {
        keyDown_ = false;
        if (!mouseDown_) {
            emit released();
        }
    }
}

}  // namespace blinkora
