#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/signal_outputs.h"
#include "engine/timer.h"

namespace blinkora {

// The sequencer's program-wide state.
struct KeyingState {
    std::int32_t unitMs = 50;    // keying time unit in milliseconds
    std::int32_t markCount = 0;  // marks of the current run lit so far
    std::int32_t runLength = 0;  // repeat count of the current run
    std::int32_t slotIndex = 0;  // run slot being played, 0..6
    std::array<std::int32_t, 6> markUnits{};
    std::array<std::int32_t, 6> repeats{};
    std::int32_t charPos = 0;      // 1-based position of the character last taken; 0 = start
    std::uint8_t currentCode = 0;  // the code taken at charPos (only ever read in its own step)
    bool loopOn = false;
};

// A text the sequencer plays: the control panel's, or another window's.
class PanelText {
public:
    virtual ~PanelText() = default;
    // Length of the text in characters (UTF-16 units of the text area).
    virtual std::int32_t textLength() const = 0;
    // Windows-1252 code of the character at 1-based position pos (1..textLength()).
    virtual std::uint8_t codeAt(std::int32_t pos) const = 0;
    // The Space field (words per minute) as typed, read at every word pause.
    virtual std::string spaceText() const = 0;
};

// The lamp window's letter display.
class LetterDisplay {
public:
    virtual ~LetterDisplay() = default;
    // Shows the character of a Windows-1252 code; code 0 and line-break codes show nothing.
    virtual void showLetter(std::uint8_t code) = 0;
};

struct KeyingTimers {
    Timer& pa;     // pause before each mark, and the step between runs
    Timer& av;     // mark duration
    Timer& kjore;  // step to the next character
};

// Loop: the text starts over when fewer than this many characters follow the one just taken.
inline constexpr std::int32_t kLoopLookahead = 3;

// Plays a text as timed lamp flashes. All calls on the interface thread. Errors (speech, an
// unreadable Space field) propagate as Error and end playback at that step. KeyingSession
// wires it; nothing else should.
class Sequencer {
public:
    // options supplies the Voice box; text starts empty until setText().
    Sequencer(KeyingState& state, KeyingTimers timers, SignalOutputs& outputs,
              const OutputOptions& options, LetterDisplay& letter, Clock& clock);

    // The text read at every later character and word pause; it must outlive its playback.
    void setText(const PanelText& text) { text_ = &text; }

    // The lamp window's creation: unitMs 50, kjore interval 50, clearRuns, charPos 0.
    void initialise();

    void clearRuns();
    void startRun(int k);
    void paTimer();
    void avTimer();
    void kjoreTimer();
    void playChar();

    // Playback start, the engine's steps: enable kjore; unitMs := 710 div Speed;
    // kjore interval := 1600 div Space (each throws Error on a bad or non-positive field).
    void enableCharacterTimer();
    void setSpeed(std::string_view speedText);
    void setSpace(std::string_view spaceText);
    // Stop: clearRuns, charPos := 0, kjore disabled, slotIndex := 0. (loopOn is cleared by
    // the Loop box's handler.)
    void stop();

    const KeyingState& state() const { return state_; }

private:
    KeyingState& state_;
    KeyingTimers timers_;
    SignalOutputs& outputs_;
    const OutputOptions& options_;
    const PanelText* text_;
    LetterDisplay& letter_;
    Clock& clock_;
};

}  // namespace blinkora
