#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/time/timer.h"

namespace blinkora {

// The timers of one clock and their pending countdowns. The clock decides when a countdown
// falls due and when it runs it; the queue keeps the bookkeeping every clock needs: at most one
// countdown per timer, the earliest first with ties in the order they were started, and timers
// that outlive their clock (they then never tick again).
class CountdownQueue {
public:
    // The clock's side of the queue.
    class Schedule {
    public:
        // When a countdown of ms (> 0) milliseconds, started now, falls due.
        virtual std::int64_t dueUsAfter(int ms) = 0;
        // The earliest due time may have changed (a countdown was started or cancelled).
        virtual void pendingChanged() {}

    protected:
        ~Schedule() = default;
    };

    // A countdown taken off the queue to be run.
    class Due {
    public:
        std::int64_t dueUs() const { return dueUs_; }
        // Runs the timer's tick (which may start its next countdown).
        void tick() const;

    private:
        friend class CountdownQueue;
        class QueuedTimer;
        Due(QueuedTimer* timer, std::int64_t dueUs) : timer_(timer), dueUs_(dueUs) {}
        QueuedTimer* timer_;
        std::int64_t dueUs_;
    };

    // The schedule must outlive the queue.
    explicit CountdownQueue(Schedule& schedule) : schedule_(schedule) {}
    ~CountdownQueue();
    CountdownQueue(const CountdownQueue&) = delete;
    CountdownQueue& operator=(const CountdownQueue&) = delete;

    std::unique_ptr<Timer> createTimer();
    // Due time of the earliest pending countdown; nullopt when none is pending.
    std::optional<std::int64_t> nextDueUs() const;
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    // Takes the earliest countdown off the queue, whether or not it is due yet; its tick must
    // run before anything else can destroy a timer. nullopt when none is pending.
    std::optional<Due> takeEarliest();

private:
    using QueuedTimer = Due::QueuedTimer;
    struct Countdown {
        QueuedTimer* timer;
        std::int64_t dueUs;
        std::uint64_t order;
    };
    std::vector<Countdown>::const_iterator earliest() const;
    void schedule(QueuedTimer* timer, int ms);
    void cancel(QueuedTimer* timer);
    void forget(QueuedTimer* timer);

    Schedule& schedule_;
    std::vector<Countdown> pending_;
    std::uint64_t nextOrder_ = 0;
    // Timers created here and still alive; they are detached when the queue goes first.
    std::vector<QueuedTimer*> timers_;
};

}  // namespace blinkora
