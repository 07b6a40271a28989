#include "engine/light/edge_timer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace blinkora {
namespace {

// Frames 10 ms apart from time 0, levels dark 0 and lit 1, so each value is the share of its
// frame the light was lit.
struct SharesCase {
    const char* name;
    std::vector<double> shares;
    std::vector<LightChange> expected;
    friend void PrintTo(const SharesCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<LightChange> timeShares(const std::vector<double>& shares) {
    std::vector<LightChange> changes;
    EdgeTimer timer([&](LightChange c) { changes.push_back(c); });
    timer.start(0, 1);
    for (std::size_t i = 0; i < shares.size(); ++i) {
        timer.add(10.0 * static_cast<double>(i), shares[i]);
    }
    timer.finish();
    return changes;
}

class EdgeTimerShares : public ::testing::TestWithParam<SharesCase> {};

TEST_P(EdgeTimerShares, PlacesEachChangeInsideItsFrame) {
    const SharesCase& c = GetParam();
    const std::vector<LightChange> got = timeShares(c.shares);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].lit, c.expected[i].lit) << "change " << i;
        EXPECT_NEAR(got[i].timeMs, c.expected[i].timeMs, 0.05) << "change " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeTimerShares,
    ::testing::Values(
        SharesCase{"WholeFrames", {0, 1, 1, 0, 0}, {{true, 10}, {false, 30}}},
        SharesCase{"PartialEdges", {0, 0.25, 1, 0.5, 0}, {{true, 17.5}, {false, 35}}},
        SharesCase{"MarkOfUnderTwoFramesInTwoHalves", {0, 0.9, 0.9, 0}, {{true, 11}, {false, 29}}},
        SharesCase{"MarkOfOneFrameAcrossTwo", {0, 0.4, 0.6, 0}, {{true, 16}, {false, 26}}},
        SharesCase{"ShortMarkAcrossTwoFrames", {0, 0.4, 0.3, 0}, {{true, 16}, {false, 23}}},
        SharesCase{"ShortMarkInsideOneFrame", {0, 0, 0.5, 0, 0}, {{true, 22.5}, {false, 27.5}}},
        SharesCase{"ShortGapInsideOneFrame",
                   {0, 1, 1, 0.5, 1, 1, 0},
                   {{true, 10}, {false, 32.5}, {true, 37.5}, {false, 60}}},
        SharesCase{
            "GapOfOneFrame", {0, 1, 0, 1, 0}, {{true, 10}, {false, 20}, {true, 30}, {false, 40}}},
        SharesCase{"NoiseAroundBothLevels",
                   {0.1, -0.1, 0.15, 1.1, 0.85, 0.9, -0.05, 0.12},
                   {{true, 28.5}, {false, 59}}},
        SharesCase{"LitAtTheEndIsEndedWithTheLastFrame", {0, 1, 1}, {{true, 10}, {false, 30}}},
        // A slow lamp dies away over several frames after the mark, each dimmer than the last:
        // none of them holds a short mark of its own.
        SharesCase{
            "SlowLampDyingAway", {0, 1, 1, 0.7, 0.35, 0.18, 0.09, 0}, {{true, 10}, {false, 37}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(EdgeTimer, VariableFrameIntervalsScaleThePlacement) {
    std::vector<LightChange> changes;
    EdgeTimer timer([&](LightChange c) { changes.push_back(c); });
    timer.start(10, 30);  // levels in any unit: 20 is half lit
    const double times[] = {0, 40, 50, 70, 100};
    const double levels[] = {10, 20, 30, 20, 10};
    for (int i = 0; i < 5; ++i) {
        timer.add(times[i], levels[i]);
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_DOUBLE_EQ(changes[0].timeMs, 45);  // the second half of the 40..50 frame
    EXPECT_DOUBLE_EQ(changes[1].timeMs, 85);  // the first half of the 70..100 frame
}

TEST(EdgeTimer, IgnoresAFrameThatIsNotLater) {
    std::vector<LightChange> changes;
    EdgeTimer timer([&](LightChange c) { changes.push_back(c); });
    timer.start(0, 1);
    for (double t : {0.0, 10.0, 10.0, 5.0, 20.0}) {
        timer.add(t, t >= 10 && t < 20 ? 1.0 : 0.0);
    }
    timer.finish();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_DOUBLE_EQ(changes[0].timeMs, 10);
    EXPECT_DOUBLE_EQ(changes[1].timeMs, 20);
}

}  // namespace
}  // namespace blinkora
