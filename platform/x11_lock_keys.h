#pragma once

#include "engine/keying/signal_outputs.h"

namespace blinkora {

// Caps Lock and Num Lock presses through XTest on the application's X display, looked up once
// at construction (after the QGuiApplication has been created). Where the application does not
// run on X11 (offscreen, Wayland) or the server lacks XTest, every call does nothing.
class X11LockKeys : public LockKeys {
public:
    X11LockKeys();
    void pressAndRelease(LockKey key, int scanCode) override;

private:
    void* display_ = nullptr;  // Display*, owned by Qt
};

}  // namespace blinkora
