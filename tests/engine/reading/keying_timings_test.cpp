// The test keyer itself: the readers' tests trust it to key as a person at a given speed keys,
// or as the program's sequencer does.
#include "tests/support/keying_timings.h"

#include <gtest/gtest.h>

#include <vector>

namespace blinkora::testing {
namespace {

void expectSpans(const std::vector<LitSpan>& spans, const std::vector<LitSpan>& expected) {
    ASSERT_EQ(spans.size(), expected.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(spans[i].startMs, expected[i].startMs);
        EXPECT_DOUBLE_EQ(spans[i].endMs, expected[i].endMs);
    }
}

// At 12 wpm a dot is 100 ms: one dot dark inside a character, three between characters,
// seven across a space.
TEST(TestKeyer, KeysTheUsualTimingByThePARISWord) {
    std::vector<double> ends;
    const auto spans = litSpans("ie t", usualPlan(12), 1000, &ends);
    expectSpans(spans, {{1000, 1100}, {1200, 1300}, {1600, 1700}, {2400, 2700}});
    EXPECT_EQ(ends, (std::vector<double>{1300, 1700, 2700}));
}

// At Speed 6 and Space 6 the unit is 118 ms: a dot lit 236, a dash 708, one unit dark between
// equal marks and two where a dot meets a dash, 502 between characters and 968 across a space.
TEST(TestKeyer, KeysTheProgramsTimingAtSpeedAndSpace) {
    const auto spans = litSpans("ai e", programPlan(6, 6), 0);
    expectSpans(spans, {{0, 236}, {472, 1180}, {1682, 1918}, {2036, 2272}, {3240, 3476}});
}

// The same keying either way: the steady states add up to the time line.
TEST(TestKeyer, StatesAndTimeLineAgree) {
    const KeyingPlan plan = programPlan(15, 10);
    const auto states = keyingTimings("paris 73", plan);
    const auto spans = litSpans("paris 73", plan, 0);
    double t = 0;
    std::size_t lit = 0;
    for (const LightSpan& state : states) {
        if (state.lit) {
            ASSERT_LT(lit, spans.size());
            EXPECT_DOUBLE_EQ(spans[lit].startMs, t);
            ++lit;
        }
        t += state.durationMs;
    }
    EXPECT_EQ(lit, spans.size());
    EXPECT_DOUBLE_EQ(spans.back().endMs, t);
}

}  // namespace
}  // namespace blinkora::testing
