#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/keying/keyer_fixture.h"

namespace blinkora {
namespace {

struct TimingCase {
    std::string name;
    std::string text;
    std::string speed, space;
    std::vector<std::string> lamp;  // lamp changes, ms after Start
    std::int64_t idleAtMs;          // when the step reading past the end ends playback
};

// Failures name the row instead of dumping its bytes.
void PrintTo(const TimingCase& row, std::ostream* os) {
    *os << row.name;
}

// Speed 6 / Space 6: unit 118 ms, character step 266 ms, word pause 200 ms.
const TimingCase kTimingCases[] = {
    {"OneDot", "e", "6", "6", {"on@384", "off@620"}, 1004},
    // a: dot, 236 dark, dash; 236 + 266 dark; b: dash, 236 dark, three dots 118 apart.
    {"TwoLetters",
     "ab",
     "6",
     "6",
     {"on@384", "off@620", "on@856", "off@1564", "on@2066", "off@2774", "on@3010", "off@3246",
      "on@3364", "off@3600", "on@3718", "off@3954"},
     4338},
    // Between a's dash and b's first mark: 236 + 2 * 266 + 200 dark.
    {"WordPause",
     "a b",
     "6",
     "6",
     {"on@384", "off@620", "on@856", "off@1564", "on@2532", "off@3240", "on@3476", "off@3712",
      "on@3830", "off@4066", "on@4184", "off@4420"},
     4804},
    {"ErrorMarkIsTwelveUnits", ";", "6", "6", {"on@384", "off@1800"}, 2184},
    // Speed 12 / Space 8: unit 59 ms, character step 200 ms.
    {"Speed12Space8", "e", "12", "8", {"on@259", "off@377"}, 636},
    {"EmptyText", "", "6", "6", {}, 266},
};

class TimingTest : public KeyerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTest, LampTimeline) {
    const TimingCase& c = GetParam();
    panel.text = c.text;
    panel.space = c.space;
    start(c.speed, c.space);
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(timeline(), c.lamp);
    EXPECT_EQ(clock.nowMs(), c.idleAtMs);
    EXPECT_TRUE(idle());
}

INSTANTIATE_TEST_SUITE_P(Keyer, TimingTest, ::testing::ValuesIn(kTimingCases),
                         [](const auto& row) { return row.param.name; });

TEST_F(KeyerTest, OneDotEdgesExactToTheMillisecond) {
    panel.text = "e";
    start();
    expectNextAt(266, "show 101");
    expectNextAt(384, "fill #ffff00 solid");
    expectNextAt(620, "fill #000000 hatch");
    expectNextAt(1004, "show 0");
    EXPECT_TRUE(idle());
    EXPECT_EQ(state.charPos, 2);
}

TEST_F(KeyerTest, Speed12Space8GivesUnitAndStep) {
    start("12", "8");
    EXPECT_EQ(state.unitMs, 59);
    EXPECT_EQ(session.kjore().interval(), 200);
}

TEST_F(KeyerTest, LitExactlyWhileMarkTimerRuns) {
    panel.text = "ab";
    start();
    while (clock.pendingCount() > 0) {
        clock.advance(1);
        const int enabled =
            session.pa().enabled() + session.av().enabled() + session.kjore().enabled();
        ASSERT_LE(enabled, 1) << "at " << clock.nowMs();
        ASSERT_EQ(lamp.style == FillStyle::Solid, session.av().enabled()) << "at " << clock.nowMs();
    }
}

TEST_F(KeyerTest, SpeechTimeAddsToGapBeforeFirstMark) {
    panel.text = "e";
    options.voice = true;
    speech.durationMs = 300;
    start();
    expectNextAt(266, "show 101");
    EXPECT_EQ(log.calls().back(), "speak U+0065");
    expectNextAt(266 + 300 + 118, "fill #ffff00 solid");
    expectNextAt(266 + 300 + 118 + 236, "fill #000000 hatch");
}

TEST_F(KeyerTest, SpaceIsShownAndSpokenBeforeWordPause) {
    panel.text = "a b";
    options.voice = true;
    speech.durationMs = 100;
    start();
    ASSERT_TRUE(clock.runUntilIdle());
    // a's dash ends at 1664; the space is taken at 2048, spoken until 2148, paused until 2348;
    // b is taken at 2614 and spoken until 2714; its first mark follows one unit later. The
    // dark gap is 236 + 2 * 266 + 200 plus both speech times.
    const std::vector<std::string> edges = timeline();
    ASSERT_GE(edges.size(), 5u);
    EXPECT_EQ(edges[3], "off@1664");
    EXPECT_EQ(edges[4], "on@2832");
    std::vector<std::string> spaceSteps;
    for (const auto& e : log.entries()) {
        if (e.atMs == 2048) {
            spaceSteps.push_back(e.what);
        }
    }
    EXPECT_EQ(spaceSteps, (std::vector<std::string>{"show 32", "speak U+0020"}));
    EXPECT_EQ(speech.spoken, (std::vector<std::u32string>{U"a", U" ", U"b", std::u32string(1, 0)}));
}

}  // namespace
}  // namespace blinkora
