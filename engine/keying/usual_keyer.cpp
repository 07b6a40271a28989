/*
 * Plays a text as a chain of one-shot timer steps: start() takes the first character and arms one
 * character gap ahead, and each tick() lights or darkens the lamp, then arms the next edge or
 * leaves the timer off, which ends the playback.
 */
#include "engine/keying/usual_keyer.h"

#include <algorithm>
#include <cmath>

#include "engine/morse/pattern_table.h"

namespace blinkora {
namespace {

// Expands the runs from firstSlot to the sixth slot into one length in dots per mark.
std::vector<std::int32_t> marksOf(const Lookup& found) {
    std::vector<std::int32_t> marks;
    for (std::int32_t slot = found.pattern.firstSlot; slot < 6; ++slot) {
        const RunSlot& run = found.pattern.slots[static_cast<std::size_t>(slot)];
        marks.insert(marks.end(), static_cast<std::size_t>(run.repeats), run.markUnits);
    }
    return marks;
}

}  // namespace

UsualKeyer::UsualKeyer(Timer& timer, SignalOutputs& outputs) : timer_(timer), outputs_(outputs) {}

void UsualKeyer::start(const PanelText& text, UsualSpeed speed) {
    stop();
    text_ = &text;
    lengths_ = usualLengths(speed);
    charPos_ = 0;
    idealMs_ = 0;
    armedAtMs_ = 0;
    marks_.clear();
    // An empty text still ends one gap later, never inside start().
    if (!takeNextCharacter()) {
        marks_.clear();
    }
    armAfter(lengths_.charGapMs);
}

void UsualKeyer::stop() {
    timer_.setEnabled(false);
    lit_ = false;
    marks_.clear();
    nextMark_ = 0;
}

void UsualKeyer::tick() {
    // Disarmed first: the timer stays off unless an edge is armed below.
    timer_.setEnabled(false);
    if (!lit_) {
        if (nextMark_ >= marks_.size()) {
            return;  // nothing left: the playback is over
        }
        lit_ = true;
        outputs_.lampOn();
        armAfter(lengths_.dotMs * marks_[nextMark_++]);
        return;
    }
    lit_ = false;
    outputs_.lampOff();
    if (nextMark_ < marks_.size()) {
        armAfter(lengths_.markGapMs);
    } else if (takeNextCharacter()) {
        armAfter(lengths_.charGapMs);
    }
}

bool UsualKeyer::takeNextCharacter() {
    marks_.clear();
    nextMark_ = 0;
    for (;;) {
        ++charPos_;
        const std::uint8_t code =
            charPos_ <= text_->textLength() ? text_->codeAt(charPos_) : std::uint8_t{0};
        const Lookup found = lookup(code);
        switch (found.kind) {
            case LookupKind::WordPause:
                // Only the extra is added; the caller adds the character gap. With gaps of 300 and
                // 700 ms, two spaces give 2 × 400 + 300 = 1100 ms of dark.
                idealMs_ += lengths_.wordGapMs - lengths_.charGapMs;
                continue;
            case LookupKind::Pattern:
            case LookupKind::ErrorMark:
                marks_ = marksOf(found);
                return true;
            case LookupKind::EndOfPlayback:
                return false;
        }
    }
}

void UsualKeyer::armAfter(double ms) {
    idealMs_ += ms;
    // Intervals run from the last rounded due time: edges every 33.4 ms fall due at 33, 67 and 100
    // ms, armed as 33, 34 and 33.
    const auto dueMs = std::llround(idealMs_);
    // A tick never comes from an interval of zero; at 60 wpm every length is 20 ms or more.
    timer_.setInterval(static_cast<int>(std::max<std::int64_t>(1, dueMs - armedAtMs_)));
    armedAtMs_ = dueMs;
    timer_.setEnabled(true);
}

}  // namespace blinkora
