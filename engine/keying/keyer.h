#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/keying/signal_outputs.h"
#include "engine/time/timer.h"

namespace blinkora {

// A dot length is two keying units: a mark of markUnits dot lengths stays lit for
// kUnitsPerDot * markUnits * unitMs milliseconds, while the gaps between marks are one unit.
inline constexpr std::int32_t kUnitsPerDot = 2;

// The sequencer's program-wide state.
struct KeyingState {
    std::int32_t unitMs = 50;    // keying time unit in milliseconds
    std::int32_t markCount = 0;  // marks of the current run lit so far
    std::int32_t runLength = 0;  // repeat count of the current run
    std::int32_t slotIndex = 0;  // run slot being played, 0..6 (6: the character is done)
    std::array<std::int32_t, 6> markUnits{};  // per slot: each mark's length in dot lengths
    std::array<std::int32_t, 6> repeats{};    // per slot: how many marks the run has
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

    // Leaves the state of a freshly created lamp window: unitMs 50 ms, a kjore interval of
    // 50 ms, no runs, charPos 0. Timers are not enabled or disabled beyond clearRuns().
    void initialise();

    // Leaves no runs: pa and av disabled, every slot empty, slotIndex 0. kjore and charPos are
    // left as they are.
    void clearRuns();
    // Arms slot k (0..5): pa fires after one unit, each mark of the slot then lasts av's
    // interval. k == 6 enables kjore for the next character; any other k does nothing.
    void startRun(int k);
    // The tick handlers. pa lights the next mark of the run (and arms av), or moves to the next
    // slot when the run is complete; av darkens the lamp and re-arms pa; kjore takes the next
    // character, shows and (with Voice) speaks it, and arms its first run or its word pause. At
    // most one of the three timers is enabled after any of them returns.
    void paTimer();
    void avTimer();
    void kjoreTimer();
    // Plays state.currentCode as kjoreTimer does after taking it. A word pause blocks the
    // calling thread for 1200 div Space milliseconds through the clock; the end of the text
    // (code 0) and a line break arm nothing, which ends playback.
    void playChar();

    // The parts of a start, each on its own so that an Error in one leaves the ones before it
    // done. enableCharacterTimer enables kjore. setSpeed leaves unitMs = 710 div Speed and
    // setSpace a kjore interval of 1600 div Space milliseconds; each throws Error, changing
    // nothing, for a field that is not a number, is negative or is zero.
    void enableCharacterTimer();
    void setSpeed(std::string_view speedText);
    void setSpace(std::string_view spaceText);
    // Leaves no runs, charPos 0 (the next start plays from the first character) and every timer
    // disabled. loopOn is kept.
    void stop();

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
