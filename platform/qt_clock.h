#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/keying/signal_outputs.h"
#include "engine/time/countdown_queue.h"
#include "engine/time/tick_clock.h"
#include "engine/time/timer.h"

namespace blinkora {

// Where the real clock takes its time from: a monotonic clock and a blocking wait until a time
// of it. The program uses the system's steady clock; tests use a fake.
class TimeSource : public TickClock {
public:
    // Blocks the calling thread until nowUs() >= deadlineUs; returns at once if it already is.
    virtual void sleepUntilUs(std::int64_t deadlineUs) = 0;
};

// The system's steady clock (CLOCK_MONOTONIC). Its waits ask the kernel for microsecond
// precision rather than the default 50 us timer slack.
TimeSource& steadyTimeSource();

// Real time on the Qt event loop, without drift: every countdown has an absolute due time,
// counted from the ideal time of the event that armed it rather than from the moment the
// arming code happened to run:
// - inside a tick handler, from the due time of the tick being handled (so a tick that runs
//   late does not push back every later one);
// - after sleep() inside a tick handler, from the planned end of the sleep (which itself
//   counts from the ideal time), so that word pauses add no wake-up delays to the rhythm;
// - after a blocking call of unknown length inside a tick handler (runBlocking(), such as
//   speech), from the moment it really ended;
// - anywhere else (user events, a nested event loop such as a modal box), from now.
// A countdown whose due time has already passed when it is armed falls due at once, after
// every countdown due earlier, and its followers still count from its due time. Catching up
// is limited to 50 ms: after a longer stall the rhythm goes on later by the excess instead of
// flashing every missed mark in one burst.
//
// The timers keep the contract of engine/timer.h. All due countdowns are served by one precise
// single-shot QTimer, armed only while a countdown is pending: with no timer enabled the clock
// causes no wake-ups. The QTimer is armed a little early (it counts in whole milliseconds) and
// the last fraction of a millisecond is waited out precisely (blocking for at most 1.5 ms), so
// a tick runs a fraction of a millisecond after its due time on an idle machine.
//
// Interface thread only. The clock must be created and used on the thread of its event loop;
// timers may outlive it (they then never tick again).
class QtClock : public Clock, private CountdownQueue::Schedule {
public:
    explicit QtClock(TimeSource& time = steadyTimeSource());
    ~QtClock() override;
    QtClock(const QtClock&) = delete;
    QtClock& operator=(const QtClock&) = delete;

    std::unique_ptr<Timer> createTimer() override { return queue_.createTimer(); }
    // Blocks until ms milliseconds after the ideal time of the event being handled (see above);
    // ms <= 0 returns at once.
    void sleep(int ms) override;
    std::int64_t nowUs() const override;

    // Runs a blocking call that belongs to the timing, such as speaking a character: countdowns
    // armed after it in the same tick handler count from when it returned (or threw).
    void runBlocking(const std::function<void()>& call);

    // Due time (time source microseconds) of the earliest pending countdown; nullopt when no
    // countdown is pending, and then the clock's QTimer is stopped too.
    std::optional<std::int64_t> nextDueUs() const { return queue_.nextDueUs(); }
    bool wakeUpArmed() const { return wakeUp_.isActive(); }
    // Runs the tick of the earliest countdown if it is due by the time source, and returns
    // whether it did. The clock's QTimer calls this; a test that moves a fake time source may
    // call it directly.
    bool runDueCountdown();

private:
    // The ideal time of the tick being handled, valid in the event loop level that runs it.
    struct Reference {
        std::int64_t us;
        int loopLevel;
    };
    class TickScope;

    std::int64_t dueUsAfter(int ms) override;
    void pendingChanged() override { armWakeUp(); }
    // Whether a tick runs and this code belongs to it (not to an event of a nested loop).
    bool inTickHere() const;
    std::int64_t originUs() const;
    void waitEnded();
    void armWakeUp();
    void wakeUp();

    TimeSource& time_;
    QTimer wakeUp_;
    std::optional<Reference> reference_;
    CountdownQueue queue_{*this};
};

// Speech as a blocking wait of the clock: the gap after a spoken character is counted from the
// end of the speech.
class ClockedSpeech : public SpeechService {
public:
    // Both must outlive this object.
    ClockedSpeech(SpeechService& speech, QtClock& clock) : speech_(speech), clock_(clock) {}
    void speak(std::u32string_view character) override;

private:
    SpeechService& speech_;
    QtClock& clock_;
};

}  // namespace blinkora
