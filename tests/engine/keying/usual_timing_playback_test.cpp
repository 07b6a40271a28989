// A practice run's playback in the usual Morse timing on simulated time: the exact lamp edges,
// with and without Farnsworth spacing, and how it shares the session with the lamp's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/keying/keyer_fixture.h"

namespace blinkora {
namespace {

struct UsualCase {
    std::string name;
    std::string text;
    UsualSpeed speed;
    std::vector<std::string> lamp;  // lamp changes, ms after the start
    std::int64_t endMs;             // when the playback has ended
};

void PrintTo(const UsualCase& row, std::ostream* os) {
    *os << row.name;
}

// 24 wpm: a dot of 50 ms. 24/5 wpm: gaps of 1650 and 3850 ms, as 60 000 / 5 ms a word asks.
// 18 wpm: a dot of 66 2/3 ms, each edge on the millisecond nearest its exact time.
const UsualCase kUsualCases[] = {
    {"OneDot", "e", {24, 24}, {"on@150", "off@200"}, 200},
    {"DotDashThenDashDots",
     "ab",
     {24, 24},
     {"on@150", "off@200", "on@250", "off@400", "on@550", "off@700", "on@750", "off@800", "on@850",
      "off@900", "on@950", "off@1000"},
     1000},
    {"WordGapIsSevenDots", "e e", {24, 24}, {"on@150", "off@200", "on@550", "off@600"}, 600},
    {"TwoSpacesAddAWordGapsExtra",
     "e  e",
     {24, 24},
     {"on@150", "off@200", "on@750", "off@800"},
     800},
    {"ErrorMarkIsSixDots", ";", {24, 24}, {"on@150", "off@450"}, 450},
    {"LineBreakEnds", "e\ne", {24, 24}, {"on@150", "off@200"}, 200},
    {"EmptyTextEndsAfterAGap", "", {24, 24}, {}, 150},
    {"FarnsworthCharacterGap",
     "ab",
     {24, 5},
     {"on@1650", "off@1700", "on@1750", "off@1900", "on@3550", "off@3700", "on@3750", "off@3800",
      "on@3850", "off@3900", "on@3950", "off@4000"},
     4000},
    {"FarnsworthWordGap", "e e", {24, 5}, {"on@1650", "off@1700", "on@5550", "off@5600"}, 5600},
    {"ThirdsOfAMillisecond",
     "is",
     {18, 18},
     {"on@200", "off@267", "on@333", "off@400", "on@600", "off@667", "on@733", "off@800", "on@867",
      "off@933"},
     933},
};

class UsualPlaybackTest : public KeyerTest, public ::testing::WithParamInterface<UsualCase> {};

TEST_P(UsualPlaybackTest, LampTimeline) {
    const UsualCase& c = GetParam();
    panel.text = c.text;
    session.startUsual(panel, c.speed, nullptr);
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(timeline(), c.lamp);
    EXPECT_EQ(clock.nowMs(), c.endMs);
    EXPECT_FALSE(session.playing());
    EXPECT_TRUE(idle());
}

INSTANTIATE_TEST_SUITE_P(UsualKeyer, UsualPlaybackTest, ::testing::ValuesIn(kUsualCases),
                         [](const auto& row) { return row.param.name; });

// The start of each "paris" in a row of them, ms.
std::vector<std::int64_t> wordStarts(const std::vector<std::string>& timeline) {
    std::vector<std::int64_t> starts;
    constexpr std::size_t kParisMarks = 14;  // .--. .- .-. .. ...
    for (std::size_t i = 0; i < timeline.size(); i += 2 * kParisMarks) {
        starts.push_back(std::stoll(timeline[i].substr(3)));
    }
    return starts;
}

// The definition of the speed itself: one PARIS and its word gap last 60 000 / M ms.
TEST_F(KeyerTest, ParisTakesAMinuteOverTheOverallSpeed) {
    for (const UsualSpeed speed : {UsualSpeed{15, 10}, UsualSpeed{20, 20}, UsualSpeed{13, 7}}) {
        SCOPED_TRACE(std::to_string(speed.characterWpm) + "/" + std::to_string(speed.overallWpm));
        log.clear();
        panel.text = "paris paris paris";
        session.startUsual(panel, speed, nullptr);
        const std::int64_t startMs = clock.nowMs();
        ASSERT_TRUE(clock.runUntilIdle());
        const std::vector<std::int64_t> starts = wordStarts(timeline());
        ASSERT_EQ(starts.size(), 3u);
        const double wordMs = 60'000.0 / speed.overallWpm;
        EXPECT_NEAR(static_cast<double>(starts[2] - starts[0]), 2 * wordMs, 1.0);
        EXPECT_GE(starts[0], startMs);
    }
}

TEST_F(KeyerTest, PanelStartReplacesAUsualRunAndDarkensItsLamp) {
    struct Listener : PlaybackListener {
        void playbackEnded(PlaybackEnd how) override { ends.push_back(how); }
        std::vector<PlaybackEnd> ends;
    } listener;
    panel.text = "t";
    session.startUsual(panel, {24, 24}, &listener);
    clock.advance(160);  // the dash is lit
    ASSERT_TRUE(session.markLit());
    fakes::FakePanel other;
    other.text = "e";
    session.start(other, "6", "6");
    EXPECT_EQ(listener.ends, std::vector<PlaybackEnd>{PlaybackEnd::Replaced});
    EXPECT_EQ(timeline().back(), "off@160");
    ASSERT_TRUE(clock.runUntilIdle());
    // The panel's text plays in the lamp's timing from its start: Speed 6 lights 384 ms later.
    EXPECT_EQ(timeline().back(), "off@780");
}

TEST_F(KeyerTest, StopEndsAUsualRunAtOnce) {
    panel.text = "eeee";
    session.startUsual(panel, {24, 24}, nullptr);
    clock.advance(170);
    session.stop();
    EXPECT_FALSE(session.playing());
    EXPECT_TRUE(idle());
}

class RecordingTone : public ToneSound {
public:
    explicit RecordingTone(fakes::CallLog& log) : log_(log) {}
    void keyDown() override { log_.add("tone down"); }
    void keyUp() override { log_.add("tone up"); }

private:
    fakes::CallLog& log_;
};

// The tone follows the lamp of the playback it was given to, and is silenced when that ends.
TEST_F(KeyerTest, PlaybackToneSoundsWhileTheLampIsLit) {
    RecordingTone tone{log};
    panel.text = "ee";
    session.startUsual(panel, {24, 24}, nullptr);
    session.setPlaybackTone(&tone);
    clock.advance(380);  // the second dot is lit
    session.stop();
    std::vector<std::string> toneEdges;
    for (const fakes::CallLog::Entry& e : log.entries()) {
        if (e.what.starts_with("tone")) {
            toneEdges.push_back(e.what + "@" + std::to_string(e.atMs));
        }
    }
    EXPECT_EQ(toneEdges, (std::vector<std::string>{"tone down@150", "tone up@200", "tone down@350",
                                                   "tone up@380"}));
    // The panel's own playback after it has no tone.
    log.clear();
    session.start(panel, "6", "6");
    ASSERT_TRUE(clock.runUntilIdle());
    for (const fakes::CallLog::Entry& e : log.entries()) {
        EXPECT_FALSE(e.what.starts_with("tone")) << e.what << "@" << e.atMs;
    }
}

}  // namespace
}  // namespace blinkora
