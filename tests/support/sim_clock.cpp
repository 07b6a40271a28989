/*
 * Drives a CountdownQueue on simulated milliseconds: advance and runUntilIdle take the earliest
 * due countdown, move the clock to its due time and run its tick.
 */
#include "tests/support/sim_clock.h"

#include <algorithm>

namespace blinkora {

void SimClock::sleep(int ms) {
    if (ms > 0) {
        nowMs_ += ms;
    }
}

void SimClock::advance(std::int64_t ms) {
    const std::int64_t target = nowMs_ + ms;
    // The due time is read again after each tick, so countdowns a handler starts inside the window
    // also run; max keeps time from going back after a handler's sleep.
    for (auto due = nextDueMs(); due && *due <= target; due = nextDueMs()) {
        const auto tick = queue_.takeEarliest();
        nowMs_ = std::max(nowMs_, *due);
        tick->tick();
    }
    nowMs_ = std::max(nowMs_, target);
}

bool SimClock::runUntilIdle(std::int64_t limitMs) {
    const std::int64_t limit = nowMs_ + limitMs;
    for (auto due = nextDueMs(); due; due = nextDueMs()) {
        if (*due > limit) {
            nowMs_ = std::max(nowMs_, limit);
            return false;
        }
        // Clamped to 0 when a handler already slept past the due time.
        advance(std::max<std::int64_t>(*due - nowMs_, 0));
    }
    return true;
}

std::optional<std::int64_t> SimClock::nextDueMs() const {
    const auto dueUs = queue_.nextDueUs();
    // Microseconds truncate to whole milliseconds.
    return dueUs ? std::optional(*dueUs / 1000) : std::nullopt;
}

}  // namespace blinkora
