// The timer contract on Qt's real event loop. These tests check what happens, never how long
// it takes: QTimer by itself breaks the contract (a repeated start or an unchanged interval
// restarts it, an interval of 0 fires at once), and only the adapter on top may hide that.
#include "platform/qt_clock.h"

#include <gtest/gtest.h>

#include <QTest>

#include "tests/eventually.h"

namespace blinkora {
namespace {

class QtTimerTest : public ::testing::Test {
protected:
    QtTimerTest() : timer_(clock_.createTimer()) {
        timer_->setOnTick([this] { ++ticks_; });
    }

    QtClock clock_;
    std::unique_ptr<Timer> timer_;
    int ticks_ = 0;
};

TEST_F(QtTimerTest, TicksRepeatedlyWhileEnabled) {
    timer_->setInterval(5);
    timer_->setEnabled(true);
    ASSERT_EVENTUALLY(ticks_ >= 3, 2000);
    EXPECT_TRUE(timer_->enabled());
}

TEST_F(QtTimerTest, HandlerThatDisablesItsTimerMakesAOneShot) {
    timer_->setOnTick([this] {
        ++ticks_;
        timer_->setEnabled(false);
    });
    timer_->setInterval(5);
    timer_->setEnabled(true);
    ASSERT_EVENTUALLY_EQ(ticks_, 1, 2000);
    QTest::qWait(60);
    EXPECT_EQ(ticks_, 1);
}

TEST_F(QtTimerTest, DisabledTimerNeverTicks) {
    timer_->setInterval(5);
    timer_->setEnabled(true);
    timer_->setEnabled(false);
    QTest::qWait(60);
    EXPECT_EQ(ticks_, 0);
}

TEST_F(QtTimerTest, IntervalOfZeroOrLessNeverTicks) {
    for (const int interval : {0, -5}) {
        timer_->setInterval(interval);
        timer_->setEnabled(true);
        QTest::qWait(30);
        EXPECT_EQ(ticks_, 0) << "interval " << interval;
        timer_->setEnabled(false);
    }
}

// Setting what the timer already has must not restart its countdown: poked more often than
// its interval, it still ticks.
TEST_F(QtTimerTest, UnchangedSettingsDoNotRestartTheCountdown) {
    timer_->setInterval(40);
    timer_->setEnabled(true);
    for (int i = 0; i < 15; ++i) {
        QTest::qWait(10);
        timer_->setInterval(40);
        timer_->setEnabled(true);
    }
    EXPECT_GE(ticks_, 1);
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
    ASSERT_EVENTUALLY_EQ(ticks_, 3, 2000);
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
