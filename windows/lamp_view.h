#pragma once

#include <QRect>

#include "engine/keying/signal_outputs.h"

namespace blinkora {

// The lamp window as the control panel drives it: the lamp's size and visibility, the letter
// display's visibility and the window's place on screen, besides the fills and background
// every LampSurface takes. Interface thread only.
class LampView : public LampSurface {
public:
    // The fill the lamp was last told (dark and hatched until the first change).
    virtual Rgb lampFillColour() const = 0;
    virtual FillStyle lampFillStyle() const = 0;
    // Gives the lamp a width and height of `pixels`, keeping its top-left corner, and shows it.
    virtual void showLamp(int pixels) = 0;
    virtual void hideLamp() = 0;
    virtual void setLetterVisible(bool visible) = 0;
    // The window's frame on screen, for centring another window on it.
    virtual QRect windowFrame() const = 0;
};

}  // namespace blinkora
