#pragma once

namespace blinkora {

// The network window's "AutoPlay:" box as the control panel reads it: with it checked, every
// change a text makes restarts playback one second later. Interface thread only.
class AutoPlaySwitch {
public:
    virtual ~AutoPlaySwitch() = default;
    virtual bool autoPlayChecked() const = 0;
};

}  // namespace blinkora
