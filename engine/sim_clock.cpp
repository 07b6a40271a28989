/*
 * Simulated time for tests: each timer the clock makes registers itself, and starting its
 * countdown queues a due time plus a sequence number. advance fires due countdowns earliest first,
 * setting the time to each due time before firing. sleep moves time without firing anything. A
 * destroyed timer removes itself, and a destroyed clock detaches all timers so they no longer
 * reach it.
 */
#include "engine/sim_clock.h"

#include <algorithm>

namespace blinkora {

class SimClock::SimTimer : public Timer {
public:
    explicit SimTimer(SimClock& clock) : clock_(&clock) {}
    ~SimTimer() override {
        if (clock_ != nullptr) {
            clock_->forget(this);
        }
    }
    SimTimer(const SimTimer&) = delete;
    SimTimer& operator=(const SimTimer&) = delete;

    void fire() { countdownExpired(); }
    void detach() { clock_ = nullptr; }

protected:
    void startCountdown(int ms) override {
        if (clock_ != nullptr) {
            clock_->schedule(this, ms);
        }
    }
    void cancelCountdown() override {
        if (clock_ != nullptr) {
            clock_->cancel(this);
        }
    }

private:
    SimClock* clock_;
};

SimClock::SimClock() = default;

// Timers that outlive the clock then start and cancel nothing.
SimClock::~SimClock() {
    for (SimTimer* timer : timers_) {
        timer->detach();
    }
}

std::unique_ptr<Timer> SimClock::createTimer() {
    auto timer = std::make_unique<SimTimer>(*this);
    timers_.push_back(timer.get());
    return timer;
}

void SimClock::sleep(int ms) {
    if (ms > 0) {
        nowMs_ += ms;
    }
}

void SimClock::advance(std::int64_t ms) {
    const std::int64_t target = nowMs_ + ms;
    // next() is asked again after every firing, since a fired timer may schedule or cancel
    // countdowns.
    for (const Countdown* due = next(); due != nullptr && due->dueMs <= target; due = next()) {
        // Copied because cancel erases the entry the pointer refers to; cancelling first lets the
        // timer restart itself while firing.
        const Countdown tick = *due;
        cancel(tick.timer);
        // A countdown already past its due time does not move time back.
        nowMs_ = std::max(nowMs_, tick.dueMs);
        tick.timer->fire();
    }
    nowMs_ = std::max(nowMs_, target);
}

bool SimClock::runUntilIdle(std::int64_t limitMs) {
    const std::int64_t limit = nowMs_ + limitMs;
    for (const Countdown* due = next(); due != nullptr; due = next()) {
        // A timer that keeps restarting stops the run here, with time left at the limit.
        if (due->dueMs > limit) {
            nowMs_ = std::max(nowMs_, limit);
            return false;
        }
        advance(std::max<std::int64_t>(due->dueMs - nowMs_, 0));
    }
    return true;
}

int SimClock::pendingCount() const {
    return static_cast<int>(pending_.size());
}

const SimClock::Countdown* SimClock::next() const {
    const auto earlier = [](const Countdown& a, const Countdown& b) {
        // Countdowns due at the same time fire in the order they were scheduled.
        return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
    };
    const auto it = std::min_element(pending_.begin(), pending_.end(), earlier);
    return it == pending_.end() ? nullptr : &*it;
}

void SimClock::schedule(SimTimer* timer, int ms) {
    // Each timer has at most one countdown, so restarting replaces the old one.
    cancel(timer);
    pending_.push_back(Countdown{timer, nowMs_ + ms, nextOrder_++});
}

void SimClock::cancel(SimTimer* timer) {
    std::erase_if(pending_, [timer](const Countdown& c) { return c.timer == timer; });
}

void SimClock::forget(SimTimer* timer) {
    cancel(timer);
    std::erase(timers_, timer);
}

}  // namespace blinkora
