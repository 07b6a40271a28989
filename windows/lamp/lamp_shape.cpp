#include "windows/lamp/lamp_shape.h"

#include <QPainter>
#include <algorithm>

#include "windows/look.h"

namespace blinkora {

LampShape::LampShape(QWidget* parent) : QWidget(parent) {}

void LampShape::setFill(Rgb colour, FillStyle style) {
    colour_ = colour;
    style_ = style;
    repaint();
}

void LampShape::paintEvent(QPaintEvent* /*event*/) {
    const int diameter = std::min(width(), height());
    if (diameter <= 0) {
        return;
    }
    // Without antialiasing the outline and the hatch lines stay crisp one-pixel lines; the hatch
    // leaves the window's background visible between them.
    QPainter painter(this);
    const QColor fill = toQColor(colour_);
    painter.setBrush(QBrush(fill, style_ == FillStyle::Solid ? Qt::SolidPattern : Qt::HorPattern));
    painter.setPen(QPen(Qt::black, 0));
    const QRect circle((width() - diameter) / 2, (height() - diameter) / 2, diameter - 1,
                       diameter - 1);
    painter.drawEllipse(circle);
    if (paintObserver_) {
        paintObserver_(colour_, style_);
    }
}

}  // namespace blinkora
