#pragma once

#include <QWidget>
#include <functional>

#include "engine/keying/signal_outputs.h"

namespace blinkora {

// The signal lamp: a circle with a one-pixel solid black outline, filled either solid in its
// fill colour or with horizontal lines of the fill colour over whatever lies behind it (the
// widget paints no background of its own). The circle's diameter is the smaller side of the
// widget, centred in it. The widget only draws the fill it is told.
class LampShape : public QWidget {
    Q_OBJECT

public:
    explicit LampShape(QWidget* parent = nullptr);

    // Changes the fill and paints it at once (within the caller's event-loop turn), so that a
    // lamp change is on screen before the next timer tick is handled.
    void setFill(Rgb colour, FillStyle style);
    Rgb fillColour() const { return colour_; }
    FillStyle fillStyle() const { return style_; }

    // Called after each paint of the lamp with the fill it drew, so that a measurement can see
    // when a change reached the window. None by default.
    using PaintObserver = std::function<void(Rgb colour, FillStyle style)>;
    void setPaintObserver(PaintObserver observer) { paintObserver_ = std::move(observer); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rgb colour_ = kBlack;
    FillStyle style_ = FillStyle::HorizontalHatch;
    PaintObserver paintObserver_;
};

}  // namespace blinkora
