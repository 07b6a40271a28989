#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/keying/keying_session.h"
#include "tests/support/sim_clock.h"

namespace blinkora::fuzz {

// The control panel's state for one playback.
struct Settings {
    bool loop = false;
    bool voice = false;
    bool click = false;
    bool capsLock = false;
    bool numLock = false;
    bool screen = false;
    bool speechFails = false;  // speaking a code from 0x80 up throws, as a lost service would
    std::string speed;
    std::string space;
    std::string text;  // Windows-1252 bytes
};

// The keying session on a simulated clock, with devices that check every call against the
// keying rules the moment it is made (FUZZ_CHECK aborts).
class SequencerHarness : LampSurface,
                         OutputOptions,
                         ClickSound,
                         LockKeys,
                         SpeechService,
                         PanelText,
                         LetterDisplay {
public:
    // After takeLimit characters the next step of `kjore` presses Stop instead.
    SequencerHarness(const Settings& settings, std::size_t takeLimit);

    // Start's engine steps, then simulated time until nothing is pending.
    void run();

    // The codes taken, in order, and the length of each mark shown, in dot lengths.
    const std::string& taken() const { return taken_; }
    const std::vector<int>& markUnits() const { return markUnits_; }

private:
    void setLampFill(Rgb colour, FillStyle style) override;
    void setBackground(Rgb colour) override;
    bool clickChecked() const override { return settings_.click; }
    bool capsLockChecked() const override { return settings_.capsLock; }
    bool numLockChecked() const override { return settings_.numLock; }
    bool voiceChecked() const override { return settings_.voice; }
    void play() override;
    void pressAndRelease(LockKey key, int scanCode) override;
    void speak(std::u32string_view character) override;
    std::int32_t textLength() const override;
    std::uint8_t codeAt(std::int32_t pos) const override;
    std::string spaceText() const override { return settings_.space; }
    void showLetter(std::uint8_t code) override;

    void lampOn(Rgb colour);
    void lampOff();
    // One handler as the window's guard runs it: an Error ends it, then the state is checked.
    void handle(const std::function<void()>& step);
    void checkBetweenHandlers() const;

    const Settings& settings_;
    const std::size_t takeLimit_;
    SimClock clock_;
    KeyingSession session_;

    bool lit_ = false;
    bool capsOn_ = false;
    bool numOn_ = false;
    Rgb background_ = kNavy;
    std::int64_t litSinceMs_ = 0;
    std::int64_t darkSinceMs_ = 0;  // last lamp off, or the last character taken
    std::int64_t takenAtMs_ = 0;
    std::int64_t gapBeforeMs_ = 0;  // dark time before the mark now lit
    int previousUnits_ = 0;
    bool firstMarkOfCharacter_ = true;
    std::string taken_;
    std::vector<int> markUnits_;
};

}  // namespace blinkora::fuzz
