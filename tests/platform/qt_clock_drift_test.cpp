// Where the real clock puts its deadlines. The clock reads a fake time source, so each test
// decides how late every tick runs and how long every wait lasts, and checks the due times the
// clock computed; no test depends on the machine's real timing.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt_clock.h"
#include "tests/platform/qt_clock_fake_time.h"

namespace blinkora {
namespace {

using blinkora::testing::FakeTime;
constexpr std::int64_t kStartUs = FakeTime::kStartUs;

class QtClockDriftTest : public ::testing::Test {
protected:
    // Runs the earliest countdown lateUs after its due time; returns that due time in us
    // relative to the start, or -1 when nothing was pending.
    std::int64_t runNext(std::int64_t lateUs = 0) {
        const std::optional<std::int64_t> due = clock.nextDueUs();
        if (!due) {
            return -1;
        }
        time.now = std::max(time.now, *due + lateUs);
        EXPECT_TRUE(clock.runDueCountdown());
        return *due - kStartUs;
    }
    std::int64_t nextDue() const { return clock.nextDueUs().value_or(kStartUs - 1) - kStartUs; }

    FakeTime time;
    QtClock clock{time};
};

struct LatenessCase {
    std::string name;
    bool oneShot;  // the handler disables its timer and enables it again, as the sequencer does
    std::vector<std::int64_t> lateUs;  // how late each tick runs
    std::vector<std::int64_t> dueUs;   // the due times the clock gives, from the start
};

void PrintTo(const LatenessCase& row, std::ostream* out) {
    *out << row.name;
}

class LatenessTest : public QtClockDriftTest, public ::testing::WithParamInterface<LatenessCase> {};

// A 10 ms timer whose ticks run late: its rhythm stays on the multiples of 10 ms, so that late
// ticks do not add up; only a stall of more than 50 ms moves the rhythm.
TEST_P(LatenessTest, LateTicksDoNotMoveLaterDueTimes) {
    const LatenessCase& row = GetParam();
    std::unique_ptr<Timer> timer = clock.createTimer();
    timer->setInterval(10);
    timer->setOnTick([&] {
        if (row.oneShot) {
            timer->setEnabled(false);
            timer->setEnabled(true);
        }
    });
    timer->setEnabled(true);
    std::vector<std::int64_t> dues;
    for (const std::int64_t late : row.lateUs) {
        dues.push_back(runNext(late));
    }
    EXPECT_EQ(dues, row.dueUs);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, LatenessTest,
    ::testing::Values(
        LatenessCase{"OneShotChain", true, {3000, 3000, 3000, 3000}, {10000, 20000, 30000, 40000}},
        LatenessCase{
            "RepeatingTimer", false, {3000, 3000, 3000, 3000}, {10000, 20000, 30000, 40000}},
        LatenessCase{"UnevenLateness", true, {0, 9900, 200, 2000}, {10000, 20000, 30000, 40000}},
        // Later than the interval: the next tick is overdue when armed and runs at once.
        LatenessCase{"LaterThanTheInterval", true, {13000, 13000, 13000}, {10000, 20000, 30000}},
        // A 60 ms stall is made up for 50 ms only: the rhythm goes on 10 ms later, and the
        // ticks overdue in it (due at 30 and 40 ms) run at once.
        LatenessCase{"StallIsCaughtUpFor50ms", true, {60000, 0, 0}, {10000, 30000, 40000}}),
    [](const auto& row) { return row.param.name; });

TEST_F(QtClockDriftTest, TimerArmedInAnotherTimersTickCountsFromThatTicksDueTime) {
    std::unique_ptr<Timer> first = clock.createTimer();
    std::unique_ptr<Timer> second = clock.createTimer();
    first->setInterval(10);
    second->setInterval(5);
    first->setOnTick([&] {
        first->setEnabled(false);
        second->setEnabled(true);
    });
    first->setEnabled(true);

    EXPECT_EQ(runNext(2000), 10000);
    EXPECT_EQ(nextDue(), 15000);  // not 2 ms later, at 17 ms
}

TEST_F(QtClockDriftTest, OutsideATickCountdownsCountFromNow) {
    std::unique_ptr<Timer> timer = clock.createTimer();
    timer->setInterval(10);
    timer->setOnTick([&] { timer->setEnabled(false); });
    timer->setEnabled(true);
    EXPECT_EQ(runNext(3000), 10000);

    // A user event 7 ms after that late tick ran: the tick's due time no longer counts.
    time.now += 7000;
    timer->setEnabled(true);
    EXPECT_EQ(nextDue(), 30000);
}

// While a tick blocks, the countdowns it armed fall due. They run at once after it, in the
// order of their due times, and each counts its own followers from its own due time.
TEST_F(QtClockDriftTest, CountdownsOverdueAfterABlockRunAtOnceInOrder) {
    std::unique_ptr<Timer> blocker = clock.createTimer();
    std::unique_ptr<Timer> late = clock.createTimer();
    std::unique_ptr<Timer> early = clock.createTimer();
    std::vector<std::string> ran;
    blocker->setOnTick([&] {
        blocker->setEnabled(false);
        late->setInterval(12);
        late->setEnabled(true);
        early->setInterval(11);
        early->setEnabled(true);
        time.now += 30'000;  // a handler that takes 30 ms
    });
    late->setOnTick([&] {
        ran.push_back("late");
        late->setEnabled(false);
    });
    early->setOnTick([&] {
        ran.push_back("early");
        early->setEnabled(false);
    });
    blocker->setInterval(10);
    blocker->setEnabled(true);

    EXPECT_EQ(runNext(), 10000);
    EXPECT_TRUE(clock.runDueCountdown());
    EXPECT_TRUE(clock.runDueCountdown());
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
    EXPECT_FALSE(clock.nextDueUs());
}

TEST_F(QtClockDriftTest, WithEveryTimerStoppedNothingIsPendingAndNoWakeUpArmed) {
    std::unique_ptr<Timer> a = clock.createTimer();
    std::unique_ptr<Timer> b = clock.createTimer();
    a->setInterval(10);
    b->setInterval(20);
    a->setEnabled(true);
    b->setEnabled(true);
    EXPECT_TRUE(clock.wakeUpArmed());

    a->setEnabled(false);
    EXPECT_EQ(nextDue(), 20000);
    EXPECT_TRUE(clock.wakeUpArmed());
    b->setInterval(0);  // an interval of 0 stops the countdown too
    EXPECT_FALSE(clock.nextDueUs());
    EXPECT_FALSE(clock.wakeUpArmed());
    EXPECT_FALSE(clock.runDueCountdown());
}

TEST_F(QtClockDriftTest, TimersOutlivingTheClockNeverTick) {
    auto shortLived = std::make_unique<QtClock>(time);
    std::unique_ptr<Timer> timer = shortLived->createTimer();
    timer->setInterval(10);
    timer->setEnabled(true);
    shortLived.reset();
    timer->setEnabled(false);
    timer->setEnabled(true);  // no clock left to schedule on: nothing happens
    EXPECT_TRUE(timer->enabled());
}

struct PauseCase {
    std::string name;
    std::int64_t lateUs;       // how late the tick runs
    std::int64_t overshootUs;  // how late the pause's wake-up comes
    std::int64_t pauseEndUs;   // where the clock asks the pause to end, from the start
    std::int64_t nextDueUs;    // the due time of the countdown armed after the pause
};

void PrintTo(const PauseCase& row, std::ostream* out) {
    *out << row.name;
}

class PauseTest : public QtClockDriftTest, public ::testing::WithParamInterface<PauseCase> {};

// A 100 ms tick pauses for 50 ms, as a word pause does, then arms a 20 ms countdown: the pause
// ends at its ideal time and what follows counts from that planned end, not from the wake-up.
TEST_P(PauseTest, PauseInATickEndsAtItsIdealTime) {
    const PauseCase& row = GetParam();
    time.overshootUs = row.overshootUs;
    std::unique_ptr<Timer> timer = clock.createTimer();
    timer->setInterval(100);
    timer->setOnTick([&] {
        timer->setEnabled(false);
        clock.sleep(50);
        timer->setInterval(20);
        timer->setEnabled(true);
    });
    timer->setEnabled(true);

    EXPECT_EQ(runNext(row.lateUs), 100000);
    EXPECT_EQ(time.sleeps, (std::vector<std::int64_t>{row.pauseEndUs}));
    EXPECT_EQ(nextDue(), row.nextDueUs);
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, PauseTest,
    ::testing::Values(PauseCase{"TickLateWakeUpLate", 3000, 200, 150000, 170000},
                      // 60 ms late, the pause is over before it starts: it returns at once, and the
                      // rhythm goes on from then.
                      PauseCase{"TickLaterThanThePause", 60000, 0, 160000, 180000}),
    [](const auto& row) { return row.param.name; });

TEST_F(QtClockDriftTest, SleepOutsideATickCountsFromNow) {
    time.now += 7000;
    clock.sleep(50);
    clock.sleep(0);
    clock.sleep(-5);
    EXPECT_EQ(time.sleeps, (std::vector<std::int64_t>{57000}));
}

// Speech blocks for as long as it speaks; the gap after it is counted from its end, also when
// it fails.
class TimedSpeech : public SpeechService {
public:
    explicit TimedSpeech(FakeTime& time) : time_(time) {}
    void speak(std::u32string_view character) override {
        spoken += character;
        time_.now += 300'000;
        if (fail) {
            throw std::runtime_error("speech failed");
        }
    }

    std::u32string spoken;
    bool fail = false;

private:
    FakeTime& time_;
};

TEST_F(QtClockDriftTest, SpeechInATickIsCountedFromItsEnd) {
    TimedSpeech speech(time);
    ClockedSpeech clocked(speech, clock);
    std::unique_ptr<Timer> timer = clock.createTimer();
    timer->setInterval(100);
    timer->setOnTick([&] {
        timer->setEnabled(false);
        try {
            clocked.speak(U"a");
        } catch (const std::runtime_error&) {
        }
        timer->setInterval(20);
        timer->setEnabled(true);
    });
    timer->setEnabled(true);

    EXPECT_EQ(runNext(1000), 100000);
    EXPECT_EQ(speech.spoken, U"a");
    EXPECT_EQ(nextDue(), 100000 + 1000 + 300000 + 20000);

    speech.fail = true;
    EXPECT_EQ(runNext(), 421000);
    EXPECT_EQ(nextDue(), 421000 + 300000 + 20000);
}

// A tick handler that runs a nested event loop (an error box): an event handled inside that
// loop is no part of the tick, and what it arms counts from when it happens.
TEST_F(QtClockDriftTest, EventsInANestedLoopOfATickCountFromNow) {
    std::unique_ptr<Timer> ticking = clock.createTimer();
    std::unique_ptr<Timer> other = clock.createTimer();
    other->setInterval(10);
    ticking->setInterval(100);
    ticking->setOnTick([&] {
        ticking->setEnabled(false);
        QEventLoop box;
        QTimer::singleShot(0, &box, [&] {
            time.now += 400'000;  // the box stays open for 400 ms
            other->setEnabled(true);
            box.quit();
        });
        box.exec();
    });
    ticking->setEnabled(true);

    EXPECT_EQ(runNext(), 100000);
    EXPECT_EQ(nextDue(), 510000);
}

}  // namespace
}  // namespace blinkora
