// The usual words-per-minute figure of the panel's Speed and Space, checked against what the
// keying session really plays on simulated time.

#include "engine/practice/playback_speed.h"

#include <gtest/gtest.h>

#include "tests/engine/keying/keyer_fixture.h"

namespace blinkora {
namespace {

TEST(PlaybackSpeed, ParisFiguresOfSpeedAndSpace) {
    const struct {
        const char* name;
        int speed, space, unitMs, dotMs;
        double paris;
    } cases[] = {
        // 68 units of the word's marks and gaps, six character steps and one word pause.
        {"Speed 6, Space 6: 68 x 118 + 6 x 266 + 200 ms", 6, 6, 118, 236, 60'000.0 / 9820},
        {"Speed 12, Space 12", 12, 12, 59, 118, 60'000.0 / (68 * 59 + 6 * 133 + 100)},
        {"Speed 20, Space 10: the Space slows the words", 20, 10, 35, 70,
         60'000.0 / (68 * 35 + 6 * 160 + 120)},
        {"Speed 99, Space 99", 99, 99, 7, 14, 60'000.0 / (68 * 7 + 6 * 16 + 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto figures = playbackSpeed(c.speed, c.space);
        ASSERT_TRUE(figures.has_value());
        EXPECT_EQ(figures->unitMs, c.unitMs);
        EXPECT_EQ(figures->dotMs, c.dotMs);
        EXPECT_DOUBLE_EQ(figures->parisWordsPerMinute, c.paris);
    }
    EXPECT_FALSE(playbackSpeed(0, 12).has_value());
    EXPECT_FALSE(playbackSpeed(12, -1).has_value());
}

class PlayingTimeTest : public KeyerTest {};

// From the first mark of one "paris" to the first mark of the next is one "paris " as counted.
TEST_F(PlayingTimeTest, MatchesTheSessionsOwnTiming) {
    for (const auto& [speed, space] : {std::pair{6, 6}, {12, 12}, {20, 10}, {25, 40}}) {
        SCOPED_TRACE(std::to_string(speed) + "/" + std::to_string(space));
        panel.text = "paris paris";
        panel.space = std::to_string(space);  // read again at the word pause
        log.clear();
        session.stop();
        start(std::to_string(speed), std::to_string(space));
        ASSERT_TRUE(clock.runUntilIdle());
        std::vector<std::int64_t> lit;
        for (const fakes::CallLog::Entry& e : log.entries()) {
            if (e.what.starts_with("fill ") && e.what.ends_with(" solid")) {
                lit.push_back(e.atMs);
            }
        }
        ASSERT_EQ(lit.size(), 28u);  // p 4, a 2, r 3, i 2, s 3 marks, twice
        EXPECT_EQ(lit[14] - lit[0], playingMs("paris ", speed, space));
    }
}

}  // namespace
}  // namespace blinkora
