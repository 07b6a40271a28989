#include "engine/reading/morse_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/keying_timings.h"

namespace blinkora {
namespace {

using testing::characterErrors;
using testing::CollectedText;
using testing::expectedReading;
using testing::feedReader;
using testing::KeyingPlan;
using testing::keyingTimings;
using testing::LightSpan;
using testing::programPlan;
using testing::TimingStyle;
using testing::usualPlan;

constexpr char kPangrams[] =
    "the quick brown fox jumps over the lazy dog 0123456789 "
    "pack my box with five dozen liquor jugs. sphinx of black quartz, judge my vow? "
    "how vexingly quick daft zebras jump/ 73 = 88 + 'q' \"cq\" (de) @ x_y: 1-2 $5 ";

// A reader that saw the light dark before the first mark, fed the spans.
std::string readSpans(const std::vector<LightSpan>& spans) {
    CollectedText read;
    MorseReader reader(read.sink());
    reader.idle(0);
    feedReader(reader, spans, 10000, 10);
    return read.text;
}

std::string readKeyed(std::string_view text, const KeyingPlan& plan) {
    return readSpans(keyingTimings(text, plan));
}

struct ReadingCase {
    const char* name;
    KeyingPlan plan;
};

class ReadsWithoutError : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadsWithoutError, EveryCharacterAndWordSpace) {
    EXPECT_EQ(readKeyed(kPangrams, GetParam().plan), expectedReading(kPangrams));
}

INSTANTIATE_TEST_SUITE_P(
    StylesAndSpeeds, ReadsWithoutError,
    ::testing::Values(ReadingCase{"Usual5Wpm", usualPlan(5)},
                      ReadingCase{"Usual13Wpm", usualPlan(13)},
                      ReadingCase{"Usual25Wpm", usualPlan(25)},
                      ReadingCase{"Usual40Wpm", usualPlan(40)},
                      ReadingCase{"ProgramSpeed3", programPlan(3, 3)},
                      ReadingCase{"ProgramSpeed6", programPlan(6, 6)},
                      ReadingCase{"ProgramSpeed20", programPlan(20, 20)},
                      ReadingCase{"ProgramSpeed41", programPlan(41, 41)},
                      ReadingCase{"ProgramSpeed60", programPlan(60, 60)},
                      ReadingCase{"ProgramWideCharacterGaps", programPlan(20, 8)},
                      ReadingCase{"ProgramNarrowCharacterGaps", programPlan(10, 14)}),
    [](const auto& row) { return std::string(row.param.name); });

struct JitterCase {
    const char* name;
    KeyingPlan plan;
};

class ReadsAHandsTiming : public ::testing::TestWithParam<JitterCase> {};

// Every duration a quarter off at random: at most 1 % of the characters may be misread.
TEST_P(ReadsAHandsTiming, AtMostOneCharacterInAHundredWrong) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        text += kPangrams;
    }
    KeyingPlan plan = GetParam().plan;
    plan.jitter = 0.25;
    const std::string expected = expectedReading(text);
    EXPECT_LE(characterErrors(readKeyed(text, plan), expected), expected.size() / 100);
}

INSTANTIATE_TEST_SUITE_P(StylesAndSpeeds, ReadsAHandsTiming,
                         ::testing::Values(JitterCase{"Usual5Wpm", usualPlan(5)},
                                           JitterCase{"Usual18Wpm", usualPlan(18)},
                                           JitterCase{"Usual40Wpm", usualPlan(40)},
                                           JitterCase{"ProgramSpeed3", programPlan(3, 3)},
                                           JitterCase{"ProgramSpeed12", programPlan(12, 12)},
                                           JitterCase{"ProgramSpeed60", programPlan(60, 60)}),
                         [](const auto& row) { return std::string(row.param.name); });

// The speed steps at the dark before a known character; only that character's word and the
// next three characters may be misread.
TEST(MorseReader, FollowsASpeedChangeWithinThreeCharacters) {
    const std::string text = "paris paris paris paris paris paris paris paris";
    for (const double factor : {0.6, 1.6}) {
        KeyingPlan plan = usualPlan(20, 0.1);
        plan.tempo = [factor](std::size_t index) { return index < 18 ? 1.0 : factor; };
        const std::string read = readKeyed(text, plan);
        const std::string expected = expectedReading(text);
        ASSERT_GE(read.size(), 21u) << "factor " << factor;
        EXPECT_EQ(read.substr(0, 17), expected.substr(0, 17)) << "factor " << factor;
        EXPECT_EQ(read.substr(read.size() - 24), expected.substr(expected.size() - 24))
            << "factor " << factor << ": " << read;
    }
}

// A flicker of 3 ms inside marks and inside gaps is neither a mark nor a gap.
TEST(MorseReader, IgnoresFlickers) {
    const std::string text = "morse code by light";
    std::vector<LightSpan> spans;
    for (const LightSpan& span : keyingTimings(text, usualPlan(15))) {
        spans.push_back({span.lit, span.durationMs / 2});
        spans.push_back({!span.lit, 3});
        spans.push_back({span.lit, span.durationMs / 2 - 3});
    }
    EXPECT_EQ(readSpans(spans), expectedReading(text));
}

// Input that begins inside a character skips the rest of it instead of misreading it.
TEST(MorseReader, StartsReadingAtTheFirstWholeCharacter) {
    const std::string text = "qrst uvw";
    const std::vector<LightSpan> spans = keyingTimings(text, usualPlan(20));
    for (const std::size_t skipped : {1u, 2u, 3u, 4u}) {  // q's marks and gaps
        const std::vector<LightSpan> rest(spans.begin() + static_cast<std::ptrdiff_t>(skipped),
                                          spans.end());
        CollectedText read;
        MorseReader reader(read.sink());
        feedReader(reader, rest, 0, 10);
        EXPECT_EQ(read.text, "rst uvw") << skipped << " spans skipped";
    }
}

// The first marks, read before the speed is known, are split afresh once it is: a word gap
// found among them after a skipped start gives no word space ahead of the first character.
TEST(MorseReader, GivesNoWordSpaceBeforeTheFirstCharacter) {
    CollectedText read;
    MorseReader reader(read.sink());
    reader.light(true, 0);  // lit already: the start of a character was not seen
    reader.light(false, 300);
    reader.light(true, 750);  // too short to end a character after a 300 ms mark
    reader.light(false, 810);
    reader.light(true, 870);
    reader.light(false, 930);
    reader.finish(2000);
    EXPECT_EQ(read.text, "i");
}

// A key that is up is known to be dark: its first mark starts a character at once.
TEST(MorseReader, ReadsTheFirstMarkAfterStartDark) {
    CollectedText read;
    MorseReader reader(read.sink());
    reader.startDark(0);
    feedReader(reader, keyingTimings("qrst", usualPlan(20)), 0, 10);
    EXPECT_EQ(read.text, "qrst");
}

TEST(MorseReader, ReadsErrorMarksAndUnknownPatternsAsThePlaceholder) {
    EXPECT_EQ(readKeyed("ab;cd", programPlan(8, 8)), "ab*cd");
    std::vector<LightSpan> spans = keyingTimings("ee", usualPlan(20));
    const std::vector<LightSpan> eightDots = keyingTimings("hh", usualPlan(20));
    spans.push_back({false, 180});
    for (std::size_t i = 0; i < eightDots.size(); ++i) {
        spans.push_back(i == 7 ? LightSpan{false, 60} : eightDots[i]);  // "hh" without the gap
    }
    EXPECT_EQ(readSpans(spans), "ee*");
}

// Characters and word spaces come out while the light stays dark, not only at the next mark.
TEST(MorseReader, CompletesCharactersAndWordsDuringTheDark) {
    CollectedText read;
    MorseReader reader(read.sink());
    reader.idle(0);
    const double end = feedReader(reader, keyingTimings("paris paris", usualPlan(20)), 10000, 0);
    read.text.clear();
    const std::vector<LightSpan> a = keyingTimings("a", usualPlan(20));
    double now = end + 2000;
    reader.idle(now);
    reader.light(true, now);
    reader.light(false, now += a[0].durationMs);
    reader.light(true, now += a[1].durationMs);
    reader.light(false, now += a[2].durationMs);
    reader.idle(now + 60);  // a gap inside a character
    EXPECT_EQ(read.text, "");
    reader.idle(now + 180);  // a character gap
    EXPECT_EQ(read.text, "a");
    reader.idle(now + 240);
    EXPECT_EQ(read.text, "a");
    reader.idle(now + 420);  // a word gap
    EXPECT_EQ(read.text, "a ");
}

// A lamp bright enough to saturate a camera looks fully lit in frames it was partly lit in:
// each edge of a mark comes through up to about half a frame early (a start) or late (an end),
// so a mark is lengthened and a dark shortened by up to most of a frame (the program's 47 ms
// darks at Speed 15 at about 20 ms). Those darks are not flickers, and the speed shown is the
// one keyed: the usual speed, and for the program's timing about its Speed.
struct SaturatedCase {
    const char* name;
    KeyingPlan plan;
    double wordsPerMinute;
    friend void PrintTo(const SaturatedCase& c, std::ostream* os) { *os << c.name; }
};

// Each edge moved outwards from the mark by 0 to 16 ms, varying from edge to edge.
std::vector<LightSpan> saturated(const std::vector<LightSpan>& spans) {
    std::vector<LightSpan> moved = spans;
    for (std::size_t i = 0; i + 1 < moved.size(); ++i) {
        const double shift = 16.0 * static_cast<double>((i * 37) % 11) / 10;
        const double grow = moved[i].lit ? shift : -shift;
        moved[i].durationMs += grow;
        moved[i + 1].durationMs -= grow;
    }
    return moved;
}

class ReadsASaturatedLamp : public ::testing::TestWithParam<SaturatedCase> {};

TEST_P(ReadsASaturatedLamp, AndShowsTheSpeedKeyed) {
    const std::string text = "paris 73 de sos cq";
    CollectedText read;
    MorseReader reader(read.sink());
    reader.idle(0);
    feedReader(reader, saturated(keyingTimings(text, GetParam().plan)), 10000, 10);
    EXPECT_EQ(read.text, expectedReading(text));
    EXPECT_NEAR(reader.timing().wordsPerMinute, GetParam().wordsPerMinute,
                GetParam().wordsPerMinute * 0.05);
}

INSTANTIATE_TEST_SUITE_P(StylesAndSpeeds, ReadsASaturatedLamp,
                         ::testing::Values(SaturatedCase{"Usual15Wpm", usualPlan(15), 15},
                                           SaturatedCase{"Usual20Wpm", usualPlan(20), 20},
                                           SaturatedCase{"ProgramSpeed15", programPlan(15, 15), 15},
                                           SaturatedCase{"ProgramSpeed6", programPlan(6, 6), 6}),
                         [](const auto& row) { return std::string(row.param.name); });

// A lamp whose light dies away after each mark (a filament, a distant lamp) lengthens every mark
// and shortens every dark by the same time; one slow to light does the opposite. The reader
// measures that time and reads the text as keyed: at 8 wpm a 100 ms fade leaves a dot of 250 ms,
// a dash of 2.2 dots and a dark inside a character of a fifth of a dot.
struct BiasCase {
    const char* name;
    KeyingPlan plan;
    double biasMs;  // marks this much longer, darks this much shorter
    friend void PrintTo(const BiasCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<LightSpan> lengthened(const std::vector<LightSpan>& spans, double biasMs) {
    std::vector<LightSpan> moved = spans;
    for (std::size_t i = 0; i < moved.size(); ++i) {
        if (moved[i].lit) {
            moved[i].durationMs += biasMs;
            if (i + 1 < moved.size()) {
                moved[i + 1].durationMs -= biasMs;
            }
        }
    }
    return moved;
}

class ReadsALampThatLengthensMarks : public ::testing::TestWithParam<BiasCase> {};

TEST_P(ReadsALampThatLengthensMarks, AsKeyedAndMeasuresBy) {
    CollectedText read;
    MorseReader reader(read.sink());
    reader.idle(0);
    feedReader(reader, lengthened(keyingTimings(kPangrams, GetParam().plan), GetParam().biasMs),
               10000, 10);
    const std::string expected = expectedReading(kPangrams);
    EXPECT_LE(characterErrors(read.text, expected), 2u) << read.text;  // the first characters
    // A bias under a tenth of a dot is left, as the jitter of a hand would leave it.
    const ReaderTiming timing = reader.timing();
    EXPECT_NEAR(timing.lengthBiasMs, GetParam().biasMs, 0.15 * timing.dotMs + 1);
}

INSTANTIATE_TEST_SUITE_P(
    StylesAndSpeeds, ReadsALampThatLengthensMarks,
    ::testing::Values(BiasCase{"Usual8WpmFadingFor100Ms", usualPlan(8), 100},
                      BiasCase{"Usual15WpmFadingFor40Ms", usualPlan(15), 40},
                      BiasCase{"Usual25WpmFadingFor20Ms", usualPlan(25), 20},
                      BiasCase{"Usual12WpmSlowToLight", usualPlan(12), -20},
                      BiasCase{"ProgramSpeed6FadingFor50Ms", programPlan(6, 6), 50},
                      BiasCase{"ProgramSpeed15FadingFor20Ms", programPlan(15, 15), 20},
                      BiasCase{"Usual20WpmSharp", usualPlan(20), 0},
                      BiasCase{"ProgramSpeed20Sharp", programPlan(20, 20), 0}),
    [](const auto& row) { return std::string(row.param.name); });

// A hand whose dashes are three and a half dots long is not taken for a lamp that lengthens
// marks: its darks inside a character say otherwise.
TEST(MorseReader, TakesNoBiasFromAHandsLongDashes) {
    std::vector<LightSpan> spans = keyingTimings(kPangrams, usualPlan(12));
    for (LightSpan& span : spans) {
        if (span.lit && span.durationMs > 200) {
            span.durationMs += 50;  // 300 ms dashes to 100 ms dots
        }
    }
    CollectedText read;
    MorseReader reader(read.sink());
    reader.idle(0);
    feedReader(reader, spans, 10000, 10);
    EXPECT_EQ(read.text, expectedReading(kPangrams));
    EXPECT_EQ(reader.timing().lengthBiasMs, 0);
}

TEST(MorseReader, MeasuresTheSendersTimingAndForgetsItOnReset) {
    MorseReader reader([](ReadSymbol) {});
    reader.idle(0);
    feedReader(reader, keyingTimings("paris paris paris", usualPlan(20)), 10000, 10);
    const ReaderTiming timing = reader.timing();
    EXPECT_NEAR(timing.dotMs, 60, 1);
    EXPECT_NEAR(timing.dashMs, 180, 3);
    EXPECT_NEAR(timing.markGapMs, 60, 1);
    EXPECT_NEAR(timing.charGapMs, 180, 3);
    EXPECT_NEAR(timing.wordGapMs, 420, 7);
    EXPECT_NEAR(timing.wordsPerMinute, 20, 0.4);
    reader.reset();
    EXPECT_EQ(reader.timing().dotMs, 0);
}

}  // namespace
}  // namespace blinkora
