/*
 * Drives StartCountdown with a simulated clock and logs each callback as text with the clock time.
 * The tests check when it announces the seconds left and when it goes, and that cancel and restart
 * silence a count.
 */
#include "engine/practice/start_countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sim_clock.h"

namespace blinkora {
namespace {

class StartCountdownTest : public ::testing::Test {
protected:
    StartCountdown::Listener listener() {
        // Both callbacks log the simulated time, so each expectation pins when a call came, as in
        // 1@1000.
        return {[this](int left) {
                    told.push_back(std::to_string(left) + "@" + std::to_string(clock.nowMs()));
                },
                [this] { told.push_back("go@" + std::to_string(clock.nowMs())); }};
    }

    SimClock clock;
    StartCountdown countdown{clock.createTimer()};
    std::vector<std::string> told;
};

TEST_F(StartCountdownTest, TellsEachSecondLeftThenGoesAtTheEnd) {
    countdown.start(2, listener());
    EXPECT_EQ(told, std::vector<std::string>{"2@0"});
    clock.advance(999);
    EXPECT_EQ(told.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(told.back(), "1@1000");
    clock.advance(999);
    EXPECT_EQ(told.size(), 2u) << "not before the whole delay";
    clock.advance(1);
    EXPECT_EQ(told, (std::vector<std::string>{"2@0", "1@1000", "go@2000"}));
    EXPECT_FALSE(countdown.running());
    // Running the clock until idle adds nothing after go, so no tick is left queued.
    EXPECT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(StartCountdownTest, NoDelayGoesAtOnce) {
    countdown.start(0, listener());
    EXPECT_EQ(told, std::vector<std::string>{"go@0"});
    EXPECT_FALSE(countdown.running());
}

TEST_F(StartCountdownTest, ACancelledOrRestartedCountTellsNothingMore) {
    countdown.start(3, listener());
    clock.advance(1500);
    countdown.cancel();
    EXPECT_FALSE(countdown.running());
    clock.advance(5000);
    EXPECT_EQ(told, (std::vector<std::string>{"3@0", "2@1000"}));
    told.clear();
    // After the cancel at 1500 and 5000 ms more, this restart begins at 6500. Restarting again at
    // 7000 drops the old count, whose 1 would have come at 7500.
    countdown.start(2, listener());
    clock.advance(500);
    countdown.start(1, listener());
    clock.advance(1000);
    EXPECT_EQ(told, (std::vector<std::string>{"2@6500", "1@7000", "go@8000"}));
}

}  // namespace
}  // namespace blinkora
