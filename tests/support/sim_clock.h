#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/time/countdown_queue.h"
#include "engine/time/timer.h"

namespace blinkora {

// Simulated time for tests and benchmarks: nothing happens until the test advances the clock.
// Countdowns fall due in order of their due time (ties in the order they were started); each
// tick runs with the clock at its due time, or later when an earlier handler slept past it,
// exactly as a late tick would arrive from a real event loop. Single-threaded; timers may
// outlive the clock (they then never tick again).
class SimClock : public Clock, private CountdownQueue::Schedule {
public:
    SimClock() = default;
    SimClock(const SimClock&) = delete;
    SimClock& operator=(const SimClock&) = delete;

    std::unique_ptr<Timer> createTimer() override { return queue_.createTimer(); }
    // Simulated blocking: moves the clock forward without running any tick.
    void sleep(int ms) override;
    std::int64_t nowUs() const override { return nowMs_ * 1000; }
    std::int64_t nowMs() const { return nowMs_; }

    // Runs every tick that falls due within the next ms milliseconds, then leaves the clock
    // at now + ms (or later if a handler slept past that point).
    void advance(std::int64_t ms);
    // Runs ticks until no countdown is pending or the clock would pass now + limitMs.
    // Returns true when it stopped because nothing was pending (the clock then stays at the
    // last tick); otherwise the clock is left at now + limitMs, as advance() would leave it.
    bool runUntilIdle(std::int64_t limitMs = 24 * 3600 * 1000);
    // Number of timers with a countdown pending.
    int pendingCount() const { return queue_.pendingCount(); }

private:
    std::int64_t dueUsAfter(int ms) override { return (nowMs_ + ms) * 1000; }
    std::optional<std::int64_t> nextDueMs() const;

    std::int64_t nowMs_ = 0;
    CountdownQueue queue_{*this};
};

}  // namespace blinkora
