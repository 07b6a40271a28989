#pragma once

namespace blinkora {

// The practice tone: sounds from keyDown() to keyUp(), as a practice run's lamp is lit or a
// hand key is held. Both return at once and never throw; without sound it is silent. A keyUp()
// while silent does nothing.
class ToneSound {
public:
    virtual ~ToneSound() = default;
    virtual void keyDown() = 0;
    virtual void keyUp() = 0;
    // A keyDown() is coming soon: what takes a while to set up is set up now, so that the first
    // mark is not cut short. Returns at once; a sound with nothing to set up ignores it.
    virtual void prepare() {}
};

// Where a tone is sounded: a sine at pitchHz (kMinTonePitchHz..kMaxTonePitchHz) and volume
// (0..1 of full scale) from start() until stop(), rising and falling over a few milliseconds so
// that it does not click. Both return at once and never throw; without sound it is silent.
class ToneGenerator {
public:
    virtual ~ToneGenerator() = default;
    virtual void start(int pitchHz, double volume) = 0;
    virtual void stop() = 0;
    // A start() is coming within a few seconds: be ready to sound at once. Returns at once.
    virtual void prepare() {}
};

inline constexpr int kMinTonePitchHz = 300;
inline constexpr int kMaxTonePitchHz = 1200;

}  // namespace blinkora
