/*
 * Queues countdowns for the timers of one clock: each QueuedTimer is a Timer whose start and
 * cancel calls land in its queue, which keeps them in an unsorted vector and finds the earliest by
 * a linear scan. The clock asks for the next due time, takes the earliest countdown and calls
 * tick, which reaches the timer's countdownExpired. Either side may be destroyed first: a dying
 * timer drops its countdown and entry, and a dying queue detaches every live timer so later calls
 * on it do nothing.
 */
#include "engine/time/countdown_queue.h"

#include <algorithm>

namespace blinkora {

class CountdownQueue::Due::QueuedTimer : public Timer {
public:
    explicit QueuedTimer(CountdownQueue& queue) : queue_(&queue) {}
    // Removes any pending countdown, so the queue never keeps a pointer to a destroyed timer.
    ~QueuedTimer() override {
        if (queue_ != nullptr) {
            queue_->forget(this);
        }
    }
    QueuedTimer(const QueuedTimer&) = delete;
    QueuedTimer& operator=(const QueuedTimer&) = delete;

    void fire() { countdownExpired(); }
    void detach() { queue_ = nullptr; }

protected:
    void startCountdown(int ms) override {
        if (queue_ != nullptr) {
            queue_->schedule(this, ms);
        }
    }
    void cancelCountdown() override {
        if (queue_ != nullptr) {
            queue_->cancel(this);
        }
    }

private:
    CountdownQueue* queue_;
};

void CountdownQueue::Due::tick() const {
    // countdownExpired restarts the timer first, so this may push a new countdown for the same
    // timer.
    timer_->fire();
}

CountdownQueue::~CountdownQueue() {
    for (QueuedTimer* timer : timers_) {
        timer->detach();
    }
}

std::unique_ptr<Timer> CountdownQueue::createTimer() {
    auto timer = std::make_unique<QueuedTimer>(*this);
    timers_.push_back(timer.get());
    return timer;
}

std::optional<std::int64_t> CountdownQueue::nextDueUs() const {
    const auto due = earliest();
    return due == pending_.end() ? std::nullopt : std::optional(due->dueUs);
}

std::optional<CountdownQueue::Due> CountdownQueue::takeEarliest() {
    const auto due = earliest();
    if (due == pending_.end()) {
        return std::nullopt;
    }
    // Copied out before erase, which invalidates the iterator.
    const Due taken(due->timer, due->dueUs);
    pending_.erase(due);
    return taken;
}

std::vector<CountdownQueue::Countdown>::const_iterator CountdownQueue::earliest() const {
    return std::min_element(pending_.begin(), pending_.end(),
                            [](const Countdown& a, const Countdown& b) {
                                // Equal due times fall back to the start order, so the countdown
                                // started first runs first.
                                return a.dueUs != b.dueUs ? a.dueUs < b.dueUs : a.order < b.order;
                            });
}

void CountdownQueue::schedule(QueuedTimer* timer, int ms) {
    // Dropping the timer's old countdown keeps at most one pending per timer; a restart replaces
    // it.
    std::erase_if(pending_, [timer](const Countdown& c) { return c.timer == timer; });
    pending_.push_back(Countdown{timer, schedule_.dueUsAfter(ms), nextOrder_++});
    schedule_.pendingChanged();
}

void CountdownQueue::cancel(QueuedTimer* timer) {
    std::erase_if(pending_, [timer](const Countdown& c) { return c.timer == timer; });
    schedule_.pendingChanged();
}

void CountdownQueue::forget(QueuedTimer* timer) {
    cancel(timer);
    std::erase(timers_, timer);
}

}  // namespace blinkora
