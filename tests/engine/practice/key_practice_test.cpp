/*
 * Drives KeyPractice as a hand key would: press and release at given times, with tick called
 * between them while time passes. KeyPractice lights and darkens the lamp through FakeHandKey,
 * whose calls log a D for each lighting and a U for each darkening. It reads the marks into text,
 * keeps the marks of the most recent characters and learns the keyer's timing. KeyingReport turns
 * that timing into figures.
 */
#include "engine/practice/key_practice.h"

#include <gtest/gtest.h>

#include "engine/practice/keying_report.h"
#include "tests/support/fake_hand_key.h"
#include "tests/support/keying_timings.h"

namespace blinkora {
namespace {

using testing::FakeHandKey;

// Keys text at 20 wpm with the usual timing from startMs, ticking every 10 ms; returns the end.
double keyText(KeyPractice& practice, std::string_view text, double startMs) {
    double now = startMs;
    for (const testing::LightSpan& span : testing::keyingTimings(text, testing::KeyingPlan{})) {
        // A lit span starts with a press and a dark span with a release; ticks every 10 ms then
        // run to the span's end.
        span.lit ? practice.press(now) : practice.release(now);
        const double end = now + span.durationMs;
        for (; now < end; now += 10) {
            practice.tick(now);
        }
        now = end;
    }
    practice.release(now);
    return now;
}

TEST(KeyPractice, LightsTheLampWhileHeldAndReadsTheKeying) {
    FakeHandKey key;
    KeyPractice practice(key, 0);
    const double end = keyText(practice, "paris paris", 1000);
    EXPECT_EQ(practice.text(), "paris pari");  // the last s waits for its character gap
    practice.tick(end + 400);
    EXPECT_EQ(practice.text(), "paris paris ");
    std::string alternating;
    // paris has 14 marks, so two of them light and darken the lamp 28 times.
    for (int i = 0; i < 28; ++i) {
        alternating += "DU";
    }
    EXPECT_EQ(key.calls, alternating);
    EXPECT_NEAR(practice.timing().dotMs, 60, 2);
}

TEST(KeyPractice, KeepsTheMarksOfTheLastCharacters) {
    FakeHandKey key;
    KeyPractice practice(key, 0);
    practice.tick(keyText(practice, "abcdefg", 1000) + 400);
    // After abcdefg, the kept characters run from c to g: c with four marks and g with three, the
    // last a dot of one 60 ms unit.
    ASSERT_EQ(practice.recent().size(), KeyPractice::kRecentCharacters);
    EXPECT_EQ(practice.recent().front().code, 'c');
    EXPECT_EQ(practice.recent().front().marks.size(), 4u);
    EXPECT_EQ(practice.recent().back().code, 'g');
    ASSERT_EQ(practice.recent().back().marks.size(), 3u);
    EXPECT_NEAR(practice.recent().back().marks[2].lengthMs, 60, 0.01);
}

TEST(KeyPractice, AKeyHeldPastFiveSecondsIsStuckNotAMark) {
    FakeHandKey key;
    KeyPractice practice(key, 0);
    const double end = keyText(practice, "ee", 1000);
    // Pressed and held: at exactly kStuckKeyMs the key is not yet stuck. A millisecond later it is
    // stuck and the lamp goes dark.
    practice.press(end + 1000);
    practice.tick(end + 1000 + KeyPractice::kStuckKeyMs);
    EXPECT_FALSE(practice.stuck());
    EXPECT_EQ(key.calls, "DUDUD");
    practice.tick(end + 1001 + KeyPractice::kStuckKeyMs);
    EXPECT_TRUE(practice.stuck());
    EXPECT_EQ(key.calls, "DUDUDU");  // darkened once, not again at the release
    practice.press(end + 2000 + KeyPractice::kStuckKeyMs);  // still down: ignored
    practice.release(end + 9000);
    EXPECT_EQ(key.calls, "DUDUDU");
    practice.tick(end + 12000);
    // The held press left no mark, so only the two e's are read.
    EXPECT_EQ(practice.text(), "ee ");
    practice.press(end + 13000);
    EXPECT_FALSE(practice.stuck());
}

TEST(KeyPractice, ClearDarkensTheLampAndForgetsEverything) {
    FakeHandKey key;
    KeyPractice practice(key, 0);
    keyText(practice, "ab", 1000);
    practice.press(5000);
    practice.clear(5100);
    EXPECT_EQ(key.calls.back(), 'U');
    EXPECT_EQ(practice.text(), "");
    EXPECT_TRUE(practice.recent().empty());
    EXPECT_EQ(practice.timing().dotMs, 0);
}

TEST(KeyingReport, JudgesAgainstTheUnitOfTheWholeRhythm) {
    ReaderTiming timing;
    timing.dotMs = 50;
    timing.dashMs = 210;
    timing.markGapMs = 60;
    const KeyingReport report = reportOf(timing);
    // A 60 ms unit is 20 wpm by the usual 1200 / unit rule, and 210 / 50 gives the dash-to-dot
    // ratio of 4.2.
    EXPECT_DOUBLE_EQ(report.unitMs, 60);
    EXPECT_DOUBLE_EQ(report.wordsPerMinute, 20);
    EXPECT_DOUBLE_EQ(report.dashToDot, 4.2);
    EXPECT_EQ(reportOf(ReaderTiming{}).unitMs, 0);
}

TEST(KeyingReport, IdealMarksFollowThePatternTable) {
    // a is a dot then a dash: the dash starts one unit after the dot ends, at 100 + 50 + 50, and
    // lasts three units.
    const std::vector<KeyedMark> a = idealMarks('a', 100, 50);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_DOUBLE_EQ(a[0].startMs, 100);
    EXPECT_DOUBLE_EQ(a[0].lengthMs, 50);
    EXPECT_DOUBLE_EQ(a[1].startMs, 200);
    EXPECT_DOUBLE_EQ(a[1].lengthMs, 150);
    EXPECT_TRUE(idealMarks(kUnreadable, 0, 50).empty());
}

}  // namespace
}  // namespace blinkora
