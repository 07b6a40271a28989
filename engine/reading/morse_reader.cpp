#include "engine/reading/morse_reader.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/morse/marks_to_code.h"

namespace blinkora {

MorseReader::MorseReader(Sink sink) : sink_(std::move(sink)) {}

void MorseReader::light(bool lit, double timeMs) {
    const Input wanted = lit ? Input::Lit : Input::Dark;
    if (input_ == Input::Unknown) {
        input_ = wanted;
        stateSinceMs_ = timeMs;
        stateWhole_ = true;  // a light that was lit before went unseen: no mark is read for it
        return;
    }
    const Input shown = changePending_ ? (input_ == Input::Lit ? Input::Dark : Input::Lit) : input_;
    if (wanted == shown) {
        return;
    }
    if (changePending_) {
        if (timeMs - changeMs_ < flickerMs()) {
            changePending_ = false;  // the change before was a flicker: undo it
            return;
        }
        confirmChange();
    }
    changePending_ = true;
    changeMs_ = timeMs;
}

void MorseReader::startDark(double nowMs) {
    input_ = Input::Dark;
    stateSinceMs_ = nowMs;
    stateWhole_ = true;
    started_ = true;
}

void MorseReader::idle(double nowMs) {
    if (input_ == Input::Unknown) {
        input_ = Input::Dark;
        stateSinceMs_ = nowMs;
        stateWhole_ = true;
        return;
    }
    if (changePending_ && nowMs - changeMs_ >= flickerMs()) {
        confirmChange();
    }
    if (input_ == Input::Dark && !changePending_ && stateWhole_) {
        darkLasts(nowMs - stateSinceMs_);
    }
}

void MorseReader::finish(double nowMs) {
    if (changePending_) {
        if (nowMs - changeMs_ >= flickerMs()) {
            confirmChange();
        } else {
            changePending_ = false;
        }
    }
    if (input_ == Input::Lit && stateWhole_) {
        markEnded(nowMs - stateSinceMs_);
    }
    if (markCount_ > 0 || tooManyMarks_) {
        completeCharacter();
    }
    input_ = Input::Dark;
    stateSinceMs_ = nowMs;
    stateWhole_ = true;
    afterCharacter_ = false;
}

void MorseReader::finishInsideMark(double nowMs) {
    changePending_ = false;
    markCount_ = 0;
    tooManyMarks_ = false;
    input_ = Input::Dark;
    stateSinceMs_ = nowMs;
    stateWhole_ = true;
    afterCharacter_ = false;
}

void MorseReader::reset() {
    Sink sink = std::move(sink_);
    *this = MorseReader(std::move(sink));
}

ReaderTiming MorseReader::timing() const {
    ReaderTiming timing;
    timing.dotMs = sender_.dotMs();
    timing.dashMs = sender_.dashMs();
    timing.markGapMs = sender_.markGapMs();
    timing.charGapMs = sender_.charGapMs();
    timing.wordGapMs = sender_.wordGapMs();
    timing.lengthBiasMs = bias_.ms();
    timing.wordsPerMinute = sender_.known() ? 1200 / sender_.periodDotMs() : 0;
    return timing;
}

void MorseReader::confirmChange() {
    changePending_ = false;
    const double lengthMs = changeMs_ - stateSinceMs_;
    const bool whole = stateWhole_;
    const Input ended = input_;
    input_ = ended == Input::Lit ? Input::Dark : Input::Lit;
    stateSinceMs_ = changeMs_;
    stateWhole_ = true;
    if (ended == Input::Lit && whole) {
        markEnded(lengthMs);
    } else if (ended == Input::Dark && whole) {
        darkEnded(lengthMs);
    }
}

void MorseReader::markEnded(double lengthMs) {
    if (markCount_ == marksMs_.size()) {
        tooManyMarks_ = true;
        return;
    }
    marksMs_[markCount_++] = lengthMs;
}

void MorseReader::darkLasts(double lengthMs) {
    const double keyedMs = keyedDarkMs(lengthMs);
    if ((markCount_ > 0 || tooManyMarks_) && !afterCharacter_) {
        const auto keyed = keyedMarks();
        const std::span<const double> marks(keyed.data(), markCount_);
        if (keyedMs < sender_.slowMarksScale(marks) * sender_.charThresholdMs(dotGuessMs())) {
            return;
        }
        completeCharacter();
    }
    if (afterCharacter_ && !wordSpaceGiven_ && wordOpen_ &&
        keyedMs >= sender_.wordThresholdMs(sender_.dotMs())) {
        wordSpaceGiven_ = true;
        deliver(ReadSymbol::Kind::WordSpace, 0);
    }
}

void MorseReader::darkEnded(double lengthMs) {
    if (markCount_ == 0 && !tooManyMarks_ && !afterCharacter_) {
        darkBeforeFirstMs_ = lengthMs;  // the dark the input began with
        return;
    }
    darkLasts(lengthMs);
    if (afterCharacter_) {
        // A pause much longer than a word gap says nothing about the sender's timing.
        const double keyedMs = keyedDarkMs(lengthMs);
        if (sender_.known() && keyedMs < 2 * sender_.wordThresholdMs(sender_.dotMs())) {
            sender_.learnGapBetweenCharacters(keyedMs);
        }
        afterCharacter_ = false;
        wordSpaceGiven_ = false;
        return;
    }
    gapsMs_[markCount_ - 1] = lengthMs;
}

void MorseReader::completeCharacter() {
    const auto keyed = keyedMarks();
    const auto keyedGaps = keyedMarkGaps();
    const bool overlong = markCount_ == 1 && sender_.isOverlongMark(keyed[0]);
    if (tooManyMarks_) {
        startIfAfterCharacterGap();
        deliver(ReadSymbol::Kind::Character, kUnreadable);
    } else {
        std::array<bool, kMaxCharacterMarks> isDash{};
        const std::span<const double> marks(keyed.data(), markCount_);
        const std::span<const double> gaps(keyedGaps.data(), markCount_ - 1);
        const double shortestGap = gaps.empty() ? 0 : *std::min_element(gaps.begin(), gaps.end());
        sender_.readMarks(marks, std::span<bool>(isDash.data(), markCount_), shortestGap);
        bias_.learnMarks(std::span<const double>(marksMs_.data(), markCount_),
                         std::span<const bool>(isDash.data(), markCount_));
        startIfAfterCharacterGap();
        if (overlong) {
            // Learnt as a dash all the same: a sender who slowed down sends dashes this long.
            deliver(ReadSymbol::Kind::Character, kUnreadable);
        } else {
            emitSplit(std::span<const bool>(isDash.data(), markCount_), gaps);
        }
    }
    started_ = true;
    markCount_ = 0;
    tooManyMarks_ = false;
    afterCharacter_ = true;
    wordSpaceGiven_ = false;
}

// The dark the input began with is judged once the first marks have been read: the dot they
// show is a better measure than the shortest of them, which may be a mark the picture caught
// only the end of.
void MorseReader::startIfAfterCharacterGap() {
    if (!started_) {
        started_ = darkBeforeFirstMs_ >= sender_.charThresholdMs(dotGuessMs());
    }
}

// Gaps that were too short to end a character at the speed believed then may be long enough
// at the speed learned from the marks themselves (the first characters, a sudden speed-up):
// the marks are read as several characters.
void MorseReader::emitSplit(std::span<const bool> isDash, std::span<const double> keyedGaps) {
    const double scale = sender_.lastCharacterScale();
    const double charThreshold = scale * sender_.charThresholdMs(sender_.dotMs());
    const double wordThreshold = scale * sender_.wordThresholdMs(sender_.dotMs());
    std::array<char, kMaxCharacterMarks> marks{};
    std::size_t length = 0;
    for (std::size_t i = 0; i < markCount_; ++i) {
        marks[length++] = isDash[i] ? '-' : '.';
        const bool last = i + 1 == markCount_;
        if (!last && keyedGaps[i] < charThreshold) {
            sender_.learnMarkGap(keyedGaps[i]);
            bias_.learnMarkGap(gapsMs_[i]);
            continue;
        }
        deliver(ReadSymbol::Kind::Character, codeForMarks(std::string_view(marks.data(), length)));
        started_ = true;
        length = 0;
        if (!last && keyedGaps[i] >= wordThreshold) {
            deliver(ReadSymbol::Kind::WordSpace, 0);
        }
    }
}

void MorseReader::deliver(ReadSymbol::Kind kind, std::uint8_t code) {
    if (!started_) {
        return;  // the rest of a character whose beginning was not seen
    }
    const bool character = kind == ReadSymbol::Kind::Character;
    if (!character && !wordOpen_) {
        return;  // a word space only ever follows a character
    }
    wordOpen_ = character;
    sink_(ReadSymbol{kind, code});
}

// Before the speed is known, a dark that ends within a small share of the mark it cut short,
// and of the dot this character's marks say, is a flicker too: a lamp that dips for part of a
// frame inside a dash (a camera caught it dimmer) does not cut the dash into marks while
// nothing tells the reader how long a dot is. Both shares stay below what a camera leaves of
// the shortest darks: a saturated lamp's dark after a dash comes through at a tenth of it, and a
// slow lamp's (a filament dying away for 200 ms) at a seventh of the dot its dash and that dark
// say, while no dot has been seen to say better.
double MorseReader::flickerMs() const {
    constexpr double kShareOfMark = 0.15;
    constexpr double kShareOfDot = 0.1;
    if (sender_.known() || !changePending_ || !stateWhole_ || input_ != Input::Lit) {
        return sender_.flickerMs();
    }
    const double share =
        std::min(kShareOfMark * (changeMs_ - stateSinceMs_), kShareOfDot * dotGuessMs(true));
    return std::max(sender_.flickerMs(), share);
}

// The shortest mark, or half of a mark and the dark after it where that is shorter: a camera's
// frames lengthen a saturated lamp's marks and shorten its darks by as much, which leaves the
// period from one mark's start to the next as it was.
double MorseReader::dotGuessMs(bool lastDarkEnded) const {
    if (markCount_ == 0) {
        return sender_.dotMs();
    }
    const std::size_t periods = lastDarkEnded ? markCount_ : markCount_ - 1;
    double guess = keyedMarkMs(marksMs_[markCount_ - 1]);
    for (std::size_t i = 0; i < periods; ++i) {
        const double mark = keyedMarkMs(marksMs_[i]);
        guess = std::min({guess, mark, (mark + keyedDarkMs(gapsMs_[i])) / 2});
    }
    return guess;
}

// A mark is never taken as less than half of what came through: some of it was keyed.
double MorseReader::keyedMarkMs(double ms) const {
    return std::max(ms - bias_.ms(), ms / 2);
}

double MorseReader::keyedDarkMs(double ms) const {
    return std::max(ms + bias_.ms(), ms / 2);
}

std::array<double, kMaxCharacterMarks> MorseReader::keyedMarks() const {
    std::array<double, kMaxCharacterMarks> keyed{};
    for (std::size_t i = 0; i < markCount_; ++i) {
        keyed[i] = keyedMarkMs(marksMs_[i]);
    }
    return keyed;
}

std::array<double, kMaxCharacterMarks> MorseReader::keyedMarkGaps() const {
    std::array<double, kMaxCharacterMarks> keyed{};
    for (std::size_t i = 0; i < markCount_; ++i) {
        keyed[i] = keyedDarkMs(gapsMs_[i]);
    }
    return keyed;
}

}  // namespace blinkora
