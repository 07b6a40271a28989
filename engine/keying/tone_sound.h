#pragma once

namespace blinkora {

// The practice tone: sounds from keyDown() to keyUp(), as a practice run's lamp is lit or a
// hand key is held. Both return at once and never throw; without sound it is silent.
class ToneSound {
public:
    virtual ~ToneSound() = default;
    virtual void keyDown() = 0;
    virtual void keyUp() = 0;
};

}  // namespace blinkora
