#include "engine/light/edge_timer.h"

#include <algorithm>
#include <utility>

namespace blinkora {

namespace {

// The light was lit at the moment between two frames when their lit shares add up to more
// than a whole frame (one exactly, coming from dark): the lit part of the first then lies at its
// end and that of the second at its start. Two partial frames of at least kShortMark each also
// join into one mark (or gap) shorter than a frame rather than counting as two.
constexpr double kWholeFrame = 1.0;
// A frame dark at both ends with at least this share lit holds a whole short mark (and, lit at
// both ends, one with at least this share dark holds a short gap), where it is brighter (darker)
// than the frame before it: a slow lamp's light dies away over several frames after a mark, each
// dimmer than the one before, and none of them holds a mark of its own.
constexpr double kShortMark = 0.3;
// How fast the levels follow the scene: a share of the way per clearly dark or lit frame.
constexpr double kFollowRate = 0.03;

}  // namespace

EdgeTimer::EdgeTimer(Sink sink) : sink_(std::move(sink)) {}

void EdgeTimer::start(double darkLevel, double litLevel) {
    dark_ = darkLevel;
    lit_ = litLevel;
    started_ = true;
    havePending_ = false;
    boundaryLit_ = false;
    emittedLit_ = false;
    endedLit_ = false;
    lastInterval_ = 0;
    beforeShare_ = 0;
}

void EdgeTimer::setLevels(double darkLevel, double litLevel) {
    dark_ = darkLevel;
    lit_ = litLevel;
}

double EdgeTimer::shareOf(double level) const {
    return lit_ > dark_ ? (level - dark_) / (lit_ - dark_) : 0.0;
}

void EdgeTimer::followLevels(double level, double share) {
    if (share > 0.8) {
        lit_ += kFollowRate * (level - lit_);
    } else if (share < 0.2) {
        dark_ += kFollowRate * (level - dark_);
    }
}

void EdgeTimer::add(double timeMs, double level) {
    if (!started_ || (havePending_ && timeMs <= pendingTime_)) {
        return;
    }
    const double share = shareOf(level);
    if (havePending_) {
        lastInterval_ = timeMs - pendingTime_;
        decidePending(share, lastInterval_);
        beforeShare_ = pendingShare_;
    } else {
        lastEmitted_ = timeMs;
    }
    followLevels(level, share);
    havePending_ = true;
    pendingTime_ = timeMs;
    pendingShare_ = share;
}

void EdgeTimer::finish() {
    if (!started_ || !havePending_) {
        return;
    }
    const double interval = lastInterval_ > 0 ? lastInterval_ : 1.0;
    decidePending(pendingShare_, interval);
    pendingTime_ += interval;
    havePending_ = false;
    endedLit_ = emittedLit_;
    if (emittedLit_) {
        report(false, pendingTime_);
    }
}

void EdgeTimer::decidePending(double nextShare, double intervalMs) {
    const bool litBefore = boundaryLit_;
    const double pair = pendingShare_ + nextShare;
    const bool bothPartlyLit = std::min(pendingShare_, nextShare) >= kShortMark;
    const bool bothPartlyDark = 1 - std::max(pendingShare_, nextShare) >= kShortMark;
    const bool litAfter =
        litBefore ? pair > kWholeFrame && !bothPartlyDark : pair >= kWholeFrame || bothPartlyLit;
    const double share = std::clamp(pendingShare_, 0.0, 1.0);
    const double t = pendingTime_;
    if (!litBefore && litAfter) {
        report(true, t + (1 - share) * intervalMs);
    } else if (litBefore && !litAfter) {
        report(false, t + share * intervalMs);
    } else if (!litBefore && share >= kShortMark && pendingShare_ > beforeShare_) {
        const double on = t + (1 - share) / 2 * intervalMs;
        report(true, on);
        report(false, on + share * intervalMs);
    } else if (litBefore && 1 - share >= kShortMark && pendingShare_ < beforeShare_) {
        const double off = t + share / 2 * intervalMs;
        report(false, off);
        report(true, off + (1 - share) * intervalMs);
    }
    boundaryLit_ = litAfter;
}

void EdgeTimer::report(bool lit, double timeMs) {
    if (lit == emittedLit_) {
        return;
    }
    lastEmitted_ = std::max(lastEmitted_, timeMs);
    emittedLit_ = lit;
    sink_(LightChange{lit, lastEmitted_});
}

}  // namespace blinkora
