#pragma once

#include <QWidget>
#include <deque>

#include "engine/light/light_types.h"

namespace blinkora {

// A running plot of the light's brightness (white) and the threshold between lit and dark
// (red), both 0..255, over a span of time that ends at the latest reading: the newest at the
// right edge. Draws what it is told and nothing else.
class BrightnessPlot : public QWidget {
    Q_OBJECT

public:
    explicit BrightnessPlot(QWidget* parent = nullptr);

    // readings: oldest first; spanMs: the width of the plot in milliseconds of their time.
    void setReadings(const std::deque<FrameReading>& readings, double spanMs);

    QSize sizeHint() const override { return {480, 100}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::deque<FrameReading> readings_;
    double spanMs_ = 10'000;
};

}  // namespace blinkora
