/*
 * Draws and drives the key of key practice. One flag for the space bar and one for the mouse are
 * merged, so pressed() fires when the first goes down and released() when the last comes up.
 * setArmed switches the caption and the highlight frame; setDown changes only the look.
 */
#include "windows/key_practice/key_area.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace blinkora {
namespace {

const QString kArmedCaption = QStringLiteral("Space bar or mouse: key");
const QString kMouseOnlyCaption =
    QStringLiteral("Mouse: key (the space bar types; Enter or Escape gives it back to the key)");

}  // namespace

KeyArea::KeyArea(QWidget* parent) : QFrame(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setMinimumSize(240, 80);
    setAutoFillBackground(true);
    // The key starts unarmed, matching armed_'s initial false, so a first setArmed(false) changes
    // nothing.
    caption_ = new QLabel(kMouseOnlyCaption, this);
    caption_->setObjectName(QStringLiteral("keyCaption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setWordWrap(true);
    (new QVBoxLayout(this))->addWidget(caption_);
    // The caption is copied into both accessible texts, here and in setArmed, so a screen reader
    // says how to key.
    caption_->setAccessibleName(caption_->text());
    setAccessibleDescription(caption_->text());
}

void KeyArea::setDown(bool down) {
    setFrameShadow(down ? QFrame::Sunken : QFrame::Raised);
    QPalette look = palette();
    look.setColor(QPalette::Window,
                  down ? QColor(255, 236, 140) : palette().color(QPalette::Button));
    setPalette(look);
}

void KeyArea::setArmed(bool armed) {
    // An unchanged state is skipped, which avoids a needless relabel and repaint.
    if (armed == armed_) {
        return;
    }
    armed_ = armed;
    caption_->setText(armed ? kArmedCaption : kMouseOnlyCaption);
    caption_->setAccessibleName(caption_->text());
    setAccessibleDescription(caption_->text());
    update();
}

QString KeyArea::caption() const {
    return caption_->text();
}

void KeyArea::spacePressed() {
    // Auto-repeated presses while the bar is held are absorbed by keyDown_. For example, space
    // down, mouse down, space up, mouse up gives one pressed() and one released(), the release
    // coming with the mouse.
    if (!keyDown_) {
        keyDown_ = true;
        if (!mouseDown_) {
            emit pressed();
        }
    }
}

void KeyArea::spaceReleased() {
    if (keyDown_) {
        keyDown_ = false;
        if (!mouseDown_) {
            emit released();
        }
    }
}

void KeyArea::mousePressEvent(QMouseEvent* event) {
    // Accepted so that the press does not go on to the parent.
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
    // The key stays down until every mouse button is up, so releasing one of two held buttons
    // emits nothing.
    if (mouseDown_ && event->buttons() == Qt::NoButton) {
        mouseDown_ = false;
        if (!keyDown_) {
            emit released();
        }
    }
}

// The frame of where the space bar goes: drawn inside the panel, wide enough to see at a glance.
void KeyArea::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!armed_) {
        return;
    }
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(3);
    painter.setPen(pen);
    // Inset by the frame's line width plus one pixel at the top-left and two at the bottom-right,
    // so the 3-pixel pen is drawn inside the raised panel.
    painter.drawRect(
        rect().adjusted(lineWidth() + 1, lineWidth() + 1, -lineWidth() - 2, -lineWidth() - 2));
}

}  // namespace blinkora
