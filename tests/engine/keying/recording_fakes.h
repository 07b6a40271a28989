#pragma once

// Fakes of the devices and windows the keying engine talks to. Each records what it was told
// into one shared CallLog, so that tests can check the order of calls across devices and the
// simulated time at which each happened.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/keying/keyer.h"
#include "engine/keying/signal_outputs.h"
#include "engine/text/errors.h"
#include "engine/time/timer.h"

namespace blinkora::fakes {

class CallLog {
public:
    struct Entry {
        std::int64_t atMs;
        std::string what;
    };

    // Entries are stamped with the clock's time; without a clock every stamp is 0.
    explicit CallLog(const Clock* clock = nullptr) : clock_(clock) {}

    void add(std::string what) {
        entries_.push_back({clock_ != nullptr ? clock_->nowUs() / 1000 : 0, std::move(what)});
    }
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> calls() const {
        std::vector<std::string> whats;
        for (const Entry& e : entries_) {
            whats.push_back(e.what);
        }
        return whats;
    }
    void clear() { entries_.clear(); }

private:
    const Clock* clock_;
    std::vector<Entry> entries_;
};

// "#rrggbb", as colours appear in the log.
inline std::string hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Logs "fill #rrggbb solid|hatch" and "background #rrggbb"; keeps the current look.
class RecordingLamp : public LampSurface {
public:
    explicit RecordingLamp(CallLog& log) : log_(log) {}
    void setLampFill(Rgb colour, FillStyle fillStyle) override {
        fill = colour;
        style = fillStyle;
        log_.add("fill " + hex(colour) + (fillStyle == FillStyle::Solid ? " solid" : " hatch"));
    }
    void setBackground(Rgb colour) override {
        background = colour;
        log_.add("background " + hex(colour));
    }

    Rgb fill = kBlack;
    FillStyle style = FillStyle::HorizontalHatch;
    Rgb background = kNavy;

private:
    CallLog& log_;
};

// The control panel's output boxes, all unchecked unless a test checks them.
struct FakeOptions : OutputOptions {
    bool clickChecked() const override { return click; }
    bool capsLockChecked() const override { return capsLock; }
    bool numLockChecked() const override { return numLock; }
    bool voiceChecked() const override { return voice; }

    bool click = false;
    bool capsLock = false;
    bool numLock = false;
    bool voice = false;
};

// Logs "click".
class RecordingClick : public ClickSound {
public:
    explicit RecordingClick(CallLog& log) : log_(log) {}
    void play() override { log_.add("click"); }

private:
    CallLog& log_;
};

// Logs "caps <scan code>" and "num <scan code>" and keeps each lock's state, toggled by every
// press and release as a real keyboard's would be.
class RecordingLocks : public LockKeys {
public:
    explicit RecordingLocks(CallLog& log) : log_(log) {}
    void pressAndRelease(LockKey key, int scanCode) override {
        const bool caps = key == LockKey::CapsLock;
        (caps ? capsOn : numOn) = !(caps ? capsOn : numOn);
        log_.add((caps ? "caps " : "num ") + std::to_string(scanCode));
    }

    bool capsOn = false;
    bool numOn = false;

private:
    CallLog& log_;
};

// Logs "speak U+XXXX" (one entry per code point). Speaking takes durationMs of the clock's
// time; with failure set it throws Error(*failure) instead, after logging the call.
class RecordingSpeech : public SpeechService {
public:
    RecordingSpeech(CallLog& log, Clock& clock) : log_(log), clock_(clock) {}
    void speak(std::u32string_view character) override {
        std::string entry = "speak";
        for (char32_t c : character) {
            char code[12];
            std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
            entry += code;
        }
        log_.add(entry);
        spoken.emplace_back(character);
        if (failure) {
            throw Error(*failure);
        }
        clock_.sleep(durationMs);
    }

    std::vector<std::u32string> spoken;
    int durationMs = 0;
    std::optional<std::string> failure;

private:
    CallLog& log_;
    Clock& clock_;
};

// The control panel's text as Windows-1252 bytes and its Space field. Reading
// a position outside the text throws std::out_of_range, which no caller should ever cause.
struct FakePanel : PanelText {
    std::int32_t textLength() const override { return static_cast<std::int32_t>(text.size()); }
    std::uint8_t codeAt(std::int32_t pos) const override {
        return static_cast<std::uint8_t>(text.at(static_cast<std::size_t>(pos) - 1));
    }
    std::string spaceText() const override { return space; }

    std::string text;
    std::string space = "6";
};

// Logs "show <code>" and collects the shown codes as bytes.
class RecordingLetter : public LetterDisplay {
public:
    explicit RecordingLetter(CallLog& log) : log_(log) {}
    void showLetter(std::uint8_t code) override {
        shown.push_back(static_cast<char>(code));
        log_.add("show " + std::to_string(code));
    }

    std::string shown;

private:
    CallLog& log_;
};

}  // namespace blinkora::fakes
