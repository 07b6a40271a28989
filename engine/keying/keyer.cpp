#include "engine/keying/keyer.h"

#include <cstddef>

#include "engine/keying/lamp_timing.h"
#include "engine/morse/pattern_table.h"
#include "engine/text/errors.h"
#include "engine/text/integer_parse.h"

namespace blinkora {

namespace {

constexpr int kLastSlot = 5;
constexpr int kCharacterDone = 6;

// The Speed and Space fields as divisors. A negative value would give a negative interval or
// word pause, so it is refused like any other unreadable field; zero is left to divide().
int positiveField(std::string_view text) {
    const int value = parseInteger(text);
    if (value < 0) {
        throw Error("'" + std::string(text) + "' is not a positive number");
    }
    return value;
}

std::size_t slot(int k) {
    return static_cast<std::size_t>(k);
}

// The text before any setText(): empty, so a character step takes code 0 and ends playback.
class NoText final : public PanelText {
public:
    std::int32_t textLength() const override { return 0; }
    std::uint8_t codeAt(std::int32_t) const override { return 0; }
    std::string spaceText() const override { return {}; }
};

const NoText kNoText;

}  // namespace

Sequencer::Sequencer(KeyingState& state, KeyingTimers timers, SignalOutputs& outputs,
                     const OutputOptions& options, LetterDisplay& letter, Clock& clock)
    : state_(state),
      timers_(timers),
      outputs_(outputs),
      options_(options),
      text_(&kNoText),
      letter_(letter),
      clock_(clock) {}

void Sequencer::initialise() {
    state_.unitMs = 50;
    timers_.kjore.setInterval(50);
    clearRuns();
    state_.charPos = 0;
}

void Sequencer::clearRuns() {
    state_.markCount = 0;
    state_.runLength = 0;
    timers_.pa.setEnabled(false);
    timers_.av.setEnabled(false);
    state_.slotIndex = 0;
    state_.markUnits.fill(0);
    state_.repeats.fill(0);
}

void Sequencer::startRun(int k) {
    if (k >= 0 && k <= kLastSlot) {
        timers_.pa.setInterval(state_.unitMs);
        timers_.av.setInterval(kUnitsPerDot * state_.unitMs * state_.markUnits[slot(k)]);
        timers_.pa.setEnabled(true);
        state_.markCount = 0;
        state_.runLength = state_.repeats[slot(k)];
    } else if (k == kCharacterDone) {
        timers_.kjore.setEnabled(true);
    }
}

void Sequencer::paTimer() {
    if (state_.markCount < state_.runLength) {
        outputs_.lampOn();
        timers_.av.setEnabled(true);
        timers_.pa.setEnabled(false);
        ++state_.markCount;
    } else {
        timers_.pa.setEnabled(false);
        ++state_.slotIndex;
        startRun(state_.slotIndex);
    }
}

void Sequencer::avTimer() {
    outputs_.lampOff();
    timers_.av.setEnabled(false);
    timers_.pa.setEnabled(true);
}

void Sequencer::kjoreTimer() {
    timers_.kjore.setEnabled(false);
    ++state_.charPos;
    // Only the code at the current position is ever needed, so no history of taken codes is
    // kept and a text of any length plays on.
    state_.currentCode =
        state_.charPos <= text_->textLength() ? text_->codeAt(state_.charPos) : std::uint8_t{0};
    playChar();
    // The text may have changed while the character was shown or spoken: read its length now.
    if (text_->textLength() < state_.charPos + kLoopLookahead && state_.loopOn) {
        state_.charPos = 0;
    }
}

void Sequencer::playChar() {
    const std::uint8_t code = state_.currentCode;
    letter_.showLetter(code);
    if (options_.voiceChecked()) {
        outputs_.speakChar(code);
    }
    const Lookup found = lookup(code);
    switch (found.kind) {
        case LookupKind::WordPause:
            clearRuns();
            clock_.sleep(divide(kWordPauseDividend, positiveField(text_->spaceText())));
            startRun(kCharacterDone);
            break;
        case LookupKind::Pattern:
        case LookupKind::ErrorMark:
            // The table gives the error mark as a pattern too: one 6-unit mark in slot 5.
            clearRuns();
            for (int k = found.pattern.firstSlot; k <= kLastSlot; ++k) {
                state_.markUnits[slot(k)] = found.pattern.slots[slot(k)].markUnits;
                state_.repeats[slot(k)] = found.pattern.slots[slot(k)].repeats;
            }
            state_.slotIndex = found.pattern.firstSlot;
            startRun(found.pattern.firstSlot);
            break;
        case LookupKind::EndOfPlayback:
            break;
    }
}

void Sequencer::enableCharacterTimer() {
    timers_.kjore.setEnabled(true);
}

void Sequencer::setSpeed(std::string_view speedText) {
    state_.unitMs = divide(kUnitDividend, positiveField(speedText));
}

void Sequencer::setSpace(std::string_view spaceText) {
    timers_.kjore.setInterval(divide(kStepDividend, positiveField(spaceText)));
}

void Sequencer::stop() {
    clearRuns();
    state_.charPos = 0;
    timers_.kjore.setEnabled(false);
    state_.slotIndex = 0;
}

}  // namespace blinkora
