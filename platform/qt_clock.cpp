#include "platform/qt_clock.h"

#include <sys/prctl.h>

#include <QThread>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

namespace blinkora {
namespace {

// A wake-up of the QTimer this close to the due time is finished with a precise wait rather
// than another round through the event loop, whose timers count in whole milliseconds.
constexpr std::int64_t kFinalWaitUs = 1500;
// A tick later than this is not timer jitter but a stall of the whole desktop (swapping, a
// stopped process). Catching all of it up would flash every mark due meanwhile in one burst,
// so only this much is made up and the rhythm goes on later by the rest.
constexpr std::int64_t kMaxCatchUpUs = 50'000;
constexpr std::int64_t kUsPerMs = 1000;

class SteadyTimeSource : public TimeSource {
public:
    std::int64_t nowUs() const override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return std::int64_t{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000;
    }

    void sleepUntilUs(std::int64_t deadlineUs) override {
        const timespec deadline{static_cast<time_t>(deadlineUs / 1'000'000),
                                static_cast<long>(deadlineUs % 1'000'000) * 1000};
        // The kernel may end a sleep as late as the thread's timer slack (50 us by default);
        // every word pause would add that to the rhythm, so this wait asks for 1 us.
        const int slack = prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
        prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
        if (slack > 0) {
            prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack), 0UL, 0UL, 0UL);
        }
    }
};

int currentLoopLevel() {
    return QThread::currentThread()->loopLevel();
}

}  // namespace

TimeSource& steadyTimeSource() {
    static SteadyTimeSource source;
    return source;
}

// While a tick runs, its due time is the reference of everything it arms. Ticks nest when a
// handler runs a modal loop, so the reference in force before is restored afterwards.
class QtClock::TickScope {
public:
    TickScope(QtClock& clock, std::int64_t dueUs) : clock_(clock), saved_(clock.reference_) {
        clock_.reference_ = Reference{dueUs, currentLoopLevel()};
    }
    ~TickScope() {
        clock_.reference_ = saved_;
        clock_.armWakeUp();
    }
    TickScope(const TickScope&) = delete;
    TickScope& operator=(const TickScope&) = delete;

private:
    QtClock& clock_;
    std::optional<Reference> saved_;
};

QtClock::QtClock(TimeSource& time) : time_(time) {
    wakeUp_.setSingleShot(true);
    wakeUp_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wakeUp_, &QTimer::timeout, &wakeUp_, [this] { wakeUp(); });
}

QtClock::~QtClock() = default;

void QtClock::sleep(int ms) {
    if (ms <= 0) {
        return;
    }
    const std::int64_t lengthUs = std::int64_t{ms} * kUsPerMs;
    const std::int64_t endUs = originUs() + lengthUs;
    time_.sleepUntilUs(endUs);
    // The wait has a planned end, like a countdown's due time: waking up a little after it is
    // lateness, which the following countdowns make up for as they do after a late tick.
    // Counting from the real end instead would add every word pause's wake-up delay to the
    // rhythm for good.
    if (inTickHere()) {
        reference_->us = endUs;
    }
}

std::int64_t QtClock::nowUs() const {
    return time_.nowUs();
}

void QtClock::runBlocking(const std::function<void()>& call) {
    struct EndOfWait {
        QtClock& clock;
        ~EndOfWait() { clock.waitEnded(); }
    } endOfWait{*this};
    call();
}

bool QtClock::runDueCountdown() {
    const auto dueUs = queue_.nextDueUs();
    if (!dueUs || *dueUs > time_.nowUs()) {
        return false;
    }
    const auto tick = queue_.takeEarliest();
    const TickScope scope(*this, tick->dueUs());
    tick->tick();
    return true;
}

bool QtClock::inTickHere() const {
    return reference_ && reference_->loopLevel == currentLoopLevel();
}

std::int64_t QtClock::originUs() const {
    const std::int64_t nowUs = time_.nowUs();
    return inTickHere() ? std::max(reference_->us, nowUs - kMaxCatchUpUs) : nowUs;
}

void QtClock::waitEnded() {
    if (inTickHere()) {
        reference_->us = time_.nowUs();
    }
}

std::int64_t QtClock::dueUsAfter(int ms) {
    return originUs() + std::int64_t{ms} * kUsPerMs;
}

void QtClock::armWakeUp() {
    const auto dueUs = queue_.nextDueUs();
    if (!dueUs) {
        wakeUp_.stop();
        return;
    }
    // The QTimer counts whole milliseconds and may add part of one; armed on the millisecond
    // at or before the due time it wakes at most about a millisecond early, and wakeUp() waits
    // out the rest.
    const std::int64_t leftMs = (*dueUs - time_.nowUs()) / kUsPerMs;
    wakeUp_.start(static_cast<int>(std::clamp<std::int64_t>(leftMs, 0, INT_MAX)));
}

void QtClock::wakeUp() {
    const auto dueUs = queue_.nextDueUs();
    if (!dueUs) {
        return;
    }
    const std::int64_t leftUs = *dueUs - time_.nowUs();
    if (leftUs > kFinalWaitUs) {
        armWakeUp();
        return;
    }
    if (leftUs > 0) {
        time_.sleepUntilUs(*dueUs);
    }
    runDueCountdown();
}

void ClockedSpeech::speak(std::u32string_view character) {
    clock_.runBlocking([this, character] { speech_.speak(character); });
}

}  // namespace blinkora
