#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/time/tick_clock.h"

namespace blinkora {

// An interface timer with the behaviour the sequencer is written against:
// - while enabled it ticks every interval() milliseconds, one tick at a time, on the thread
//   that owns it; a tick handler that disables its own timer makes it a one-shot;
// - setEnabled(true) on a disabled timer starts a full new countdown; setting the value the
//   timer already has changes nothing;
// - setInterval() with a different value restarts the countdown of an enabled timer; the same
//   value changes nothing;
// - an interval of 0 or less never ticks.
// The contract lives here; a backend only starts and cancels countdowns.
class Timer {
public:
    virtual ~Timer() = default;

    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    void setInterval(int ms);
    int interval() const { return interval_; }
    void setOnTick(std::function<void()> handler) { onTick_ = std::move(handler); }

protected:
    // Start a countdown of ms (> 0) milliseconds, replacing any countdown already running.
    virtual void startCountdown(int ms) = 0;
    virtual void cancelCountdown() = 0;
    // The backend calls this when a countdown has run out: an enabled timer starts its next
    // countdown and then runs its tick handler.
    void countdownExpired();

private:
    void restart();

    bool enabled_ = false;
    int interval_ = 1000;
    std::function<void()> onTick_;
};

// The time services of the program: the monotonic clock to measure with, timers, and the
// blocking wait.
class Clock : public TickClock {
public:
    virtual std::unique_ptr<Timer> createTimer() = 0;
    // Blocks the calling (interface) thread for ms milliseconds; ms <= 0 returns at once.
    virtual void sleep(int ms) = 0;
};

}  // namespace blinkora
