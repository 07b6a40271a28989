/*
 * Paints the readings it was last given as two lines on a dark background, the dashed threshold
 * beneath the brightness. setReadings stores a copy of them and asks for a repaint.
 */
#include "windows/read_light/brightness_plot.h"

#include <QPainter>
#include <QPolygonF>

namespace blinkora {

BrightnessPlot::BrightnessPlot(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BrightnessPlot::setReadings(const std::deque<FrameReading>& readings, double spanMs) {
    readings_ = readings;
    spanMs_ = spanMs;
    update();
}

void BrightnessPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x20, 0x20, 0x30));
    // With no readings or no span there is nothing to place, and the x mapping would divide by
    // zero.
    if (readings_.empty() || spanMs_ <= 0) {
        return;
    }
    const double endMs = readings_.back().timeMs;
    // The latest reading sits at the right edge and one spanMs older at the left. With a span of
    // 10 000 ms and a width of 480, a reading 2 500 ms before the end lands at 360. Older readings
    // fall left of 0 and are clipped.
    const auto x = [&](double timeMs) { return width() * (1 - (endMs - timeMs) / spanMs_); };
    // 255 maps to the top row and 0 to the bottom row.
    const auto y = [&](double luma) { return (height() - 1) * (1 - luma / 255); };
    QPolygonF brightness, threshold;
    for (const FrameReading& r : readings_) {
        brightness << QPointF(x(r.timeMs), y(r.brightness));
        threshold << QPointF(x(r.timeMs), y(r.threshold));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xE0, 0x40, 0x40), 1, Qt::DashLine));
    painter.drawPolyline(threshold);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawPolyline(brightness);
}

}  // namespace blinkora
