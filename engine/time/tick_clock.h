#pragma once

#include <cstdint>

namespace blinkora {

// The one monotonic clock every part of the program measures time with: microseconds since an
// origin of the clock's own choosing, never going back, unaffected by changes of the wall
// clock. Differences of two readings are durations; a reading alone means nothing. A clock
// with timers (Clock, engine/time/timer.h) is one too. Which threads may read it is the
// implementation's contract.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::int64_t nowUs() const = 0;
};

// The clock's time in milliseconds with their fractions, for code that counts in them.
inline double nowMs(const TickClock& clock) {
    return static_cast<double>(clock.nowUs()) / 1000.0;
}

}  // namespace blinkora
