#pragma once

// A time source for QtClock that stands still until a test moves it, so that tests can check
// the due times the clock computes without depending on the machine's real timing.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/qt_clock.h"

namespace blinkora::testing {

class FakeTime : public TimeSource {
public:
    static constexpr std::int64_t kStartUs = 5'000'000;

    std::int64_t nowUs() const override { return now; }
    // A wait ends overshootUs after its deadline; the deadline is recorded relative to the start.
    void sleepUntilUs(std::int64_t deadlineUs) override {
        sleeps.push_back(deadlineUs - kStartUs);
        now = std::max(now, deadlineUs) + overshootUs;
    }

    std::int64_t now = kStartUs;
    std::int64_t overshootUs = 0;
    std::vector<std::int64_t> sleeps;
};

// Runs the clock's countdowns one after the other, each at its due time, until none is
// pending; false when more than maxTicks would run.
inline bool runUntilIdle(QtClock& clock, FakeTime& time, int maxTicks = 100'000) {
    for (int tick = 0; tick < maxTicks; ++tick) {
        const auto due = clock.nextDueUs();
        if (!due) {
            return true;
        }
        time.now = std::max(time.now, *due);
        clock.runDueCountdown();
    }
    return false;
}

}  // namespace blinkora::testing
