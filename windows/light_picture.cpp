/*
 * Shows a picture scaled to fit the widget without distortion, centred on black, and outlines a
 * region of it: green and solid when found, yellow and dashed when not. A left click inside the
 * picture is mapped back to the picture's own pixel coordinates and emitted as lightPicked.
 * Painting and clicking both go through pictureRect, so the outline and the click use the same
 * mapping.
 */
#include "windows/light_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace blinkora {

LightPicture::LightPicture(QWidget* parent) : QWidget(parent) {
    setMinimumSize(160, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
}

void LightPicture::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void LightPicture::setRegion(PixelRect region, bool found) {
    // An unchanged region and flag skip the repaint.
    if (region == region_ && found == found_) {
        return;
    }
    region_ = region;
    found_ = found;
    update();
}

void LightPicture::clear() {
    picture_ = {};
    region_ = {};
    found_ = false;
    update();
}

QRect LightPicture::pictureRect() const {
    if (picture_.isNull()) {
        return {};
    }
    // Example: a 640 x 480 picture in a 320 x 300 widget fits as 320 x 240, placed at (0, 30).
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
    if (region_.empty()) {
        return;
    }
    // One ratio serves both axes because the fit keeps the picture's aspect ratio.
    const double scale = static_cast<double>(target.width()) / picture_.width();
    const QRectF outline(target.x() + region_.x * scale, target.y() + region_.y * scale,
                         region_.width * scale, region_.height * scale);
    QPen pen(found_ ? Qt::green : Qt::yellow, 2, found_ ? Qt::SolidLine : Qt::DashLine);
    painter.setPen(pen);
    // The rectangle is grown by 2 pixels on each side so the 2-pixel pen lies outside the region.
    painter.drawRect(outline.adjusted(-2, -2, 2, 2));
}

void LightPicture::mousePressEvent(QMouseEvent* event) {
    const QRect target = pictureRect();
    const QPoint at = event->position().toPoint();
    // A null picture gives an empty rectangle, which contains no point, so the division below
    // never sees a zero width.
    if (event->button() != Qt::LeftButton || !target.contains(at)) {
        return;
    }
    // This is the inverse of the paint scale. The clamp keeps the result inside the picture's
    // pixels.
    const double scale = static_cast<double>(picture_.width()) / target.width();
    const int x =
        std::clamp(static_cast<int>((at.x() - target.x()) * scale), 0, picture_.width() - 1);
    const int y =
        std::clamp(static_cast<int>((at.y() - target.y()) * scale), 0, picture_.height() - 1);
    Q_EMIT lightPicked(x, y);
}

}  // namespace blinkora
