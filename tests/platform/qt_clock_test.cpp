// The timer contract on Qt's real event loop. These tests check what happens, never how long
// it takes: QTimer by itself breaks the contract (a repeated start or an unchanged interval
// restarts it, an interval of 0 fires at once), and only the adapter on top may hide that.
#include "platform/qt_clock.h"

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "tests/support/eventually.h"

namespace blinkora {
namespace {

class QtTimerTest : public ::testing::Test {
protected:
    QtTimerTest() : timer_(clock_.createTimer()), witness_(clock_.createTimer()) {
        timer_->setOnTick([this] { ++ticks_; });
        witness_->setOnTick([this] {
            witnessed_ = true;
            witness_->setEnabled(false);
        });
    }

    // Serves the event loop until a countdown of ms milliseconds, armed now, has run out. The
    // clock runs countdowns in the order of their due times, so afterwards every tick due
    // earlier has run: what has not happened by then never happens earlier.
    void runFor(int ms) {
        witnessed_ = false;
        witness_->setInterval(ms);
        witness_->setEnabled(true);
        ASSERT_EVENTUALLY(witnessed_, kHangMs);
    }

    static constexpr int kHangMs = 15000;

    QtClock clock_;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<Timer> witness_;
    bool witnessed_ = false;
    int ticks_ = 0;
};

TEST_F(QtTimerTest, TicksRepeatedlyWhileEnabled) {
    timer_->setInterval(5);
    timer_->setEnabled(true);
    ASSERT_EVENTUALLY(ticks_ >= 3, kHangMs);
    EXPECT_TRUE(timer_->enabled());
}

TEST_F(QtTimerTest, HandlerThatDisablesItsTimerMakesAOneShot) {
    timer_->setOnTick([this] {
        ++ticks_;
        timer_->setEnabled(false);
    });
    timer_->setInterval(5);
    timer_->setEnabled(true);
    ASSERT_EVENTUALLY_EQ(ticks_, 1, kHangMs);
    runFor(60);
    EXPECT_EQ(ticks_, 1);
}

TEST_F(QtTimerTest, DisabledTimerNeverTicks) {
    timer_->setInterval(5);
    timer_->setEnabled(true);
    timer_->setEnabled(false);
    runFor(60);
    EXPECT_EQ(ticks_, 0);
}

TEST_F(QtTimerTest, IntervalOfZeroOrLessNeverTicks) {
    for (const int interval : {0, -5}) {
        timer_->setInterval(interval);
        timer_->setEnabled(true);
        runFor(30);
        EXPECT_EQ(ticks_, 0) << "interval " << interval;
        timer_->setEnabled(false);
    }
}

// Setting what the timer already has must not restart its countdown: poked every 10 ms of the
// clock's own time, it still ticks while the pokes go on (restarted, it would always be 35 ms
// ahead of the next poke).
TEST_F(QtTimerTest, UnchangedSettingsDoNotRestartTheCountdown) {
    int pokes = 0;
    int pokesBeforeTheTick = -1;
    timer_->setOnTick([&] {
        ++ticks_;
        pokesBeforeTheTick = pokes;
    });
    witness_->setOnTick([&] {
        ++pokes;
        timer_->setInterval(35);
        timer_->setEnabled(true);
        if (pokes == 6) {
            witness_->setEnabled(false);
        }
    });
    timer_->setInterval(35);
    witness_->setInterval(10);
    timer_->setEnabled(true);
    witness_->setEnabled(true);
    ASSERT_EVENTUALLY(pokes == 6 && ticks_ >= 1, kHangMs);
    EXPECT_LT(pokesBeforeTheTick, 6) << "the pokes restarted the countdown";
}

TEST_F(QtTimerTest, ReEnabledInItsHandlerItTicksAgain) {
    timer_->setOnTick([this] {
        ++ticks_;
        timer_->setEnabled(false);
        if (ticks_ < 3) {
            timer_->setEnabled(true);
        }
    });
    timer_->setInterval(5);
    timer_->setEnabled(true);
    ASSERT_EVENTUALLY_EQ(ticks_, 3, kHangMs);
    EXPECT_FALSE(timer_->enabled());
}

TEST(QtClockTest, SleepBlocksAndTheClockMovesOn) {
    QtClock clock;
    const std::int64_t before = clock.nowUs();
    clock.sleep(20);
    EXPECT_GE(clock.nowUs() - before, 20'000);
}

}  // namespace
}  // namespace blinkora
