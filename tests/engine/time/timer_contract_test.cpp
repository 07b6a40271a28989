/*
 * Checks the Timer contract under SimClock's simulated time. A table gives enable, disable and
 * interval steps at set times and the ticks each must cause in the first 1000 ms. Separate tests
 * cover SimClock's own rules: tick order, a sleep inside a handler, destroying a timer and the
 * limit of runUntilIdle.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/time/timer.h"
#include "tests/support/sim_clock.h"

namespace blinkora {
namespace {

// Interval takes its new value from Step::value; Enable and Disable ignore it.
enum class Op { Enable, Disable, Interval };

struct Step {
    // This is an absolute time: the test advances by its difference from now, so rows list steps
    // in time order.
    std::int64_t atMs;
    Op op;
    int value = 0;
};

struct ContractCase {
    std::string name;
    bool oneShot;  // the tick handler disables its own timer
    std::vector<Step> steps;
    std::vector<std::int64_t> ticksMs;  // expected tick times within the first 1000 ms
};

// Failures name the row instead of dumping its bytes.
void PrintTo(const ContractCase& row, std::ostream* os) {
    *os << row.name;
}

// Every case starts from a disabled timer with interval 100.
const ContractCase kContractCases[] = {
    {"EnableStartsFullCountdown", true, {{0, Op::Enable}}, {100}},
    {"RepeatsWhileNotDisabled",
     false,
     {{0, Op::Enable}},
     {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
    {"EnableWhenEnabledDoesNotRestart", true, {{0, Op::Enable}, {60, Op::Enable}}, {100}},
    {"EnablingDisabledTimerRestarts",
     true,
     {{0, Op::Enable}, {60, Op::Disable}, {60, Op::Enable}},
     {160}},
    {"DisableCancels", true, {{0, Op::Enable}, {99, Op::Disable}}, {}},
    {"NewIntervalRestarts", true, {{0, Op::Enable}, {60, Op::Interval, 50}}, {110}},
    {"SameIntervalChangesNothing", true, {{0, Op::Enable}, {60, Op::Interval, 100}}, {100}},
    {"IntervalSetWhileDisabledUsedAtEnable", true, {{0, Op::Interval, 30}, {10, Op::Enable}}, {40}},
    {"IntervalZeroNeverTicks", false, {{0, Op::Interval, 0}, {0, Op::Enable}}, {}},
    {"NegativeIntervalNeverTicks", false, {{0, Op::Interval, -5}, {0, Op::Enable}}, {}},
    {"IntervalZeroStopsRunningCountdown",
     true,
     {{0, Op::Enable}, {60, Op::Interval, 0}, {200, Op::Interval, 100}},
     {300}},
    {"OneShotReenabledStartsAfresh", true, {{0, Op::Enable}, {150, Op::Enable}}, {100, 250}},
};

class TimerContractTest : public ::testing::TestWithParam<ContractCase> {};

// The interval of 100 is set before any step. The handler records the clock's time and, in
// one-shot rows, disables the timer from inside its own tick.
TEST_P(TimerContractTest, TicksAtExpectedTimes) {
    const ContractCase& c = GetParam();
    SimClock clock;
    std::unique_ptr<Timer> timer = clock.createTimer();
    timer->setInterval(100);
    std::vector<std::int64_t> ticks;
    timer->setOnTick([&] {
        ticks.push_back(clock.nowMs());
        if (c.oneShot) {
            timer->setEnabled(false);
        }
    });
    for (const Step& s : c.steps) {
        // This runs every tick due up to atMs before the step is applied, so two steps at the same
        // time have no tick between them.
        clock.advance(s.atMs - clock.nowMs());
        if (s.op == Op::Interval) {
            timer->setInterval(s.value);
        } else {
            timer->setEnabled(s.op == Op::Enable);
        }
    }
    // A tick due exactly at 1000 still counts; RepeatsWhileNotDisabled expects one there.
    clock.advance(1000 - clock.nowMs());
    EXPECT_EQ(ticks, c.ticksMs);
    // One pending entry exactly while the timer is enabled with a positive interval. One-shot rows
    // end with none, and so does an enabled timer whose interval is 0 or negative.
    EXPECT_EQ(clock.pendingCount(), timer->enabled() && timer->interval() > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Contract, TimerContractTest, ::testing::ValuesIn(kContractCases),
                         [](const auto& row) { return row.param.name; });

// b, due at 10, ticks first. a and c are both due at 30 and tick in the order they were enabled.
// The advance still ends at 100.
TEST(SimClockTest, TicksInDueOrderWithTiesInStartOrder) {
    SimClock clock;
    std::vector<std::string> order;
    auto a = clock.createTimer();
    auto b = clock.createTimer();
    auto c = clock.createTimer();
    // The handler holds t by reference; the timers are owned by unique_ptrs that outlive the
    // advance.
    const auto oneShot = [&](Timer& t, const char* name, int ms) {
        t.setInterval(ms);
        t.setOnTick([&t, &order, &clock, name] {
            order.push_back(name + std::string("@") + std::to_string(clock.nowMs()));
            t.setEnabled(false);
        });
        t.setEnabled(true);
    };
    oneShot(*a, "a", 30);
    oneShot(*b, "b", 10);
    oneShot(*c, "c", 30);
    clock.advance(100);
    EXPECT_EQ(order, (std::vector<std::string>{"b@10", "a@30", "c@30"}));
    EXPECT_EQ(clock.nowMs(), 100);
}

// The sleeper ticks at 100 and sleeps 50 inside its handler, moving time to 150. That is past the
// advance's end at 110, so the other timer, due at 120, waits for advance(0), which runs it late
// at 150.
TEST(SimClockTest, SleepInHandlerMakesLaterTicksLate) {
    SimClock clock;
    auto sleeper = clock.createTimer();
    auto other = clock.createTimer();
    std::vector<std::int64_t> otherTicks;
    sleeper->setInterval(100);
    sleeper->setOnTick([&] {
        sleeper->setEnabled(false);
        clock.sleep(50);
    });
    other->setInterval(120);
    other->setOnTick([&] {
        otherTicks.push_back(clock.nowMs());
        other->setEnabled(false);
    });
    sleeper->setEnabled(true);
    other->setEnabled(true);
    clock.advance(110);
    EXPECT_EQ(clock.nowMs(), 150);  // the sleep ran past the advance's end
    EXPECT_TRUE(otherTicks.empty());
    clock.advance(0);
    EXPECT_EQ(otherTicks, (std::vector<std::int64_t>{150}));
}

// Destroying the timer removes its pending entry, so runUntilIdle finds nothing to run and returns
// true.
TEST(SimClockTest, DestroyedTimerLeavesNothingPending) {
    SimClock clock;
    auto timer = clock.createTimer();
    timer->setInterval(10);
    timer->setEnabled(true);
    ASSERT_EQ(clock.pendingCount(), 1);
    timer.reset();
    EXPECT_EQ(clock.pendingCount(), 0);
    EXPECT_TRUE(clock.runUntilIdle());
}

// The clock is destroyed while the timer is still enabled; the calls made afterwards must leave
// the clock alone.
TEST(SimClockTest, TimerMayOutliveClock) {
    std::unique_ptr<Timer> timer;
    {
        SimClock clock;
        timer = clock.createTimer();
        timer->setEnabled(true);
    }
    timer->setInterval(5);  // must not reach the destroyed clock
    timer.reset();
}

// A repeating timer never goes idle: runUntilIdle(350) runs the ticks at 100, 200 and 300, stops
// at the limit and returns false. Once the timer is disabled, the unlimited call returns true.
TEST(SimClockTest, RunUntilIdleStopsAtLimitForRepeatingTimer) {
    SimClock clock;
    auto timer = clock.createTimer();
    int ticks = 0;
    timer->setInterval(100);
    timer->setOnTick([&] { ++ticks; });
    timer->setEnabled(true);
    EXPECT_FALSE(clock.runUntilIdle(350));
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(clock.nowMs(), 350);
    timer->setEnabled(false);
    EXPECT_TRUE(clock.runUntilIdle());
}

}  // namespace
}  // namespace blinkora
