#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/keying/tone_sound.h"

namespace blinkora {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kWhite{255, 255, 255};

// The colours the lamp lights in, one per colour choice of the control panel.
enum class LampColour { White, Yellow, Red, Lime };

// White (255, 255, 255), yellow (255, 255, 0), red (255, 0, 0), lime (0, 255, 0).
Rgb rgbOf(LampColour colour);

enum class FillStyle { Solid, HorizontalHatch };
enum class LockKey { CapsLock, NumLock };

// The lamp window as the outputs see it.
class LampSurface {
public:
    virtual ~LampSurface() = default;
    virtual void setLampFill(Rgb colour, FillStyle style) = 0;
    virtual void setBackground(Rgb colour) = 0;
};

// The control panel's output boxes, read afresh at every call.
class OutputOptions {
public:
    virtual ~OutputOptions() = default;
    virtual bool clickChecked() const = 0;
    virtual bool capsLockChecked() const = 0;
    virtual bool numLockChecked() const = 0;
    // "Voice (read first)": each character is spoken before it is flashed.
    virtual bool voiceChecked() const = 0;
};

// Starts the click and returns at once; a click still sounding is cut off. Never throws:
// without a sound server it is silent.
class ClickSound {
public:
    virtual ~ClickSound() = default;
    virtual void play() = 0;
};

// One press and release of a lock key, toggling that lock. scanCode is 1 when the lamp goes
// on and 0 when it goes off (kept so that the order of calls can be checked). Never throws.
class LockKeys {
public:
    virtual ~LockKeys() = default;
    virtual void pressAndRelease(LockKey key, int scanCode) = 0;
};

// Speaks one character and returns when it has been spoken. Throws Error when the speech
// service cannot be reached or fails.
class SpeechService {
public:
    virtual ~SpeechService() = default;
    virtual void speak(std::u32string_view character) = 0;
};

// Program-wide look of the lamp.
struct SignalState {
    LampColour lampColour = LampColour::Yellow;
    bool screenMode = false;
};

// Turns the sequencer's on and off steps into everything the user sees and hears.
class SignalOutputs {
public:
    SignalOutputs(SignalState& state, LampSurface& lamp, const OutputOptions& options,
                  ClickSound& click, LockKeys& locks, SpeechService& speech);

    void lampOn();
    void lampOff();
    // A tone that sounds while the lamp is lit, from the next lampOn(); null for none.
    void setTone(ToneSound* tone) { tone_ = tone; }
    // Speaks the character of one Windows-1252 code (blocking).
    void speakChar(std::uint8_t code);

private:
    SignalState& state_;
    LampSurface& lamp_;
    const OutputOptions& options_;
    ClickSound& click_;
    LockKeys& locks_;
    SpeechService& speech_;
    ToneSound* tone_ = nullptr;
};

}  // namespace blinkora
