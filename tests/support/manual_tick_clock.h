#pragma once

#include <cmath>
#include <cstdint>

#include "engine/time/tick_clock.h"

namespace blinkora::testing {

// A monotonic clock that moves only when the test moves it, in milliseconds with fractions (as
// generated keying gives its durations). SimClock is the one with timers.
class ManualTickClock : public TickClock {
public:
    std::int64_t nowUs() const override { return std::llround(now * 1000); }
    double now = 1000;  // ms
};

}  // namespace blinkora::testing
