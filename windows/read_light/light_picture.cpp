/*
 * Shows a picture scaled into the widget and lets the user pick one of its pixels with the mouse
 * or the keyboard. Painting, clicks and the cross all map through pictureRect, the scaled and
 * centred area, with one scale for both axes. The cross is kept in picture pixels and goes back to
 * the centre only when a picture of another size arrives. A click and Enter or Space both emit
 * lightPicked with a pixel clamped inside the picture.
 */
#include "windows/read_light/light_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace blinkora {

LightPicture::LightPicture(QWidget* parent) : QWidget(parent) {
    setMinimumSize(160, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
    // Strong focus lets both Tab and a click give the widget the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
}

void LightPicture::setPicture(const QImage& picture) {
    // A picture cleared for a new reading of the same source keeps the cross where it was.
    if (picture.size() != crossArea_) {
        cross_ = {picture.width() / 2, picture.height() / 2};
        crossArea_ = picture.size();
    }
    picture_ = picture;
    update();
}

void LightPicture::setRegion(PixelRect region, bool found) {
    // When nothing has changed, no repaint is asked for.
    if (region == region_ && found == found_) {
        return;
    }
    region_ = region;
    found_ = found;
    update();
}

void LightPicture::clear() {
    // The cross and crossArea_ are kept, so the next picture of the same size finds the cross
    // where it was.
    picture_ = {};
    region_ = {};
    found_ = false;
    update();
}

QRect LightPicture::pictureRect() const {
    if (picture_.isNull()) {
        return {};
    }
    // A 640×480 picture in an 800×400 widget is scaled to about 533×400 and placed about 133
    // pixels from the left.
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    return {QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void LightPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRect target = pictureRect();
    if (target.isEmpty()) {
        return;
    }
    painter.drawImage(target, picture_);
    // One scale serves both axes, since the picture's proportions are kept.
    const double scale = static_cast<double>(target.width()) / picture_.width();
    // The cross is drawn only while the keyboard can move it.
    if (hasFocus()) {
        // Adding 0.5 puts the cross on the middle of its pixel.
        const QPointF at(target.x() + (cross_.x() + 0.5) * scale,
                         target.y() + (cross_.y() + 0.5) * scale);
        painter.setPen(QPen(Qt::cyan, 1));
        painter.drawLine(at - QPointF(8, 0), at + QPointF(8, 0));
        painter.drawLine(at - QPointF(0, 8), at + QPointF(0, 8));
    }
    if (region_.empty()) {
        return;
    }
    const QRectF outline(target.x() + region_.x * scale, target.y() + region_.y * scale,
                         region_.width * scale, region_.height * scale);
    QPen pen(found_ ? Qt::green : Qt::yellow, 2, found_ ? Qt::SolidLine : Qt::DashLine);
    painter.setPen(pen);
    // Drawn two pixels outside the region, so the line leaves the region's own pixels in view.
    painter.drawRect(outline.adjusted(-2, -2, 2, 2));
}

void LightPicture::mousePressEvent(QMouseEvent* event) {
    const QRect target = pictureRect();
    const QPoint at = event->position().toPoint();
    // Presses in the black margins are ignored, and so are presses with no picture, since an empty
    // rect contains no point.
    if (event->button() != Qt::LeftButton || !target.contains(at)) {
        return;
    }
    const double scale = static_cast<double>(picture_.width()) / target.width();
    const int x =
        std::clamp(static_cast<int>((at.x() - target.x()) * scale), 0, picture_.width() - 1);
    const int y =
        std::clamp(static_cast<int>((at.y() - target.y()) * scale), 0, picture_.height() - 1);
    cross_ = {x, y};  // the keyboard goes on from the light the mouse picked
    update();
    Q_EMIT lightPicked(x, y);
}

void LightPicture::keyPressEvent(QKeyEvent* event) {
    // Without a picture there is nothing to move over, so the keys go on to the base class.
    if (picture_.isNull()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool fine = event->modifiers().testFlag(Qt::ShiftModifier);
    // A twentieth of the picture, but at least one pixel: 32 pixels for a picture 640 wide.
    const int stepX = fine ? 1 : std::max(1, picture_.width() / 20);
    const int stepY = fine ? 1 : std::max(1, picture_.height() / 20);
    QPoint move;
    switch (event->key()) {
        case Qt::Key_Left:
            move = {-stepX, 0};
            break;
        case Qt::Key_Right:
            move = {stepX, 0};
            break;
        case Qt::Key_Up:
            move = {0, -stepY};
            break;
        case Qt::Key_Down:
            move = {0, stepY};
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Picks the pixel under the cross without moving it.
            Q_EMIT lightPicked(cross_.x(), cross_.y());
            return;
        default:
            // Other keys, Tab among them, go on to QWidget.
            QWidget::keyPressEvent(event);
            return;
    }
    cross_ = {std::clamp(cross_.x() + move.x(), 0, picture_.width() - 1),
              std::clamp(cross_.y() + move.y(), 0, picture_.height() - 1)};
    update();
}

}  // namespace blinkora
