// The reader on real senders: the light's changes saved from camera recordings of real lamps
// (real_flashes/, with their sources in real_flashes/README.md), the light detector's changes on
// rendered clips of a slow lamp (slow_lamp/), and keying whose letter and word gaps are the
// sender's own rather than the usual 3 and 7 dots.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/reading/morse_reader.h"
#include "engine/reading/read_text.h"
#include "tests/support/keying_timings.h"

namespace blinkora {
namespace {

using testing::characterErrors;
using testing::expectedReading;
using testing::KeyingPlan;
using testing::keyingTimings;
using testing::LightSpan;
using testing::usualPlan;

struct Recording {
    std::string text;
    std::vector<LightSpan> spans;  // from the first frame to the last
};

// "# text: <truth>", then one "<1 lit | 0 dark> <ms>" line per steady state of the light.
Recording load(const std::string& directory, const std::string& name) {
    std::ifstream in(directory + "/" + name);
    Recording r;
    std::string line;
    if (std::getline(in, line) && line.rfind("# text: ", 0) == 0) {
        r.text = line.substr(8);
    }
    int lit = 0;
    double ms = 0;
    while (in >> lit >> ms) {
        r.spans.push_back({lit != 0, ms});
    }
    return r;
}

// Read as the light reader reads a clip: a recording that begins lit begins inside a mark, one
// that ends lit ends inside one; the reader's time moves on every frame's worth of dark.
std::string readRecording(const std::vector<LightSpan>& spans) {
    constexpr double kFrameMs = 1000.0 / 30;
    blinkora::ReadText read;  // as shown: a word space only once a character follows it
    MorseReader reader([&read](ReadSymbol symbol) { read.add(symbol); });
    double now = 0;
    for (const LightSpan& span : spans) {
        reader.light(span.lit, now);
        for (double t = now + kFrameMs; !span.lit && t < now + span.durationMs; t += kFrameMs) {
            reader.idle(t);
        }
        now += span.durationMs;
    }
    if (!spans.empty() && spans.back().lit) {
        reader.finishInsideMark(now);
    } else {
        reader.finish(now);
    }
    return read.cp1252();
}

struct FlashesCase {
    const char* name;
    const char* file;
    // Characters wrong (word spaces counted) that are in the recording itself, not the reader.
    std::size_t wrongInRecording;
    friend void PrintTo(const FlashesCase& c, std::ostream* os) { *os << c.name; }
};

class ReadsRealFlashes : public ::testing::TestWithParam<FlashesCase> {};

TEST_P(ReadsRealFlashes, AsSent) {
    const Recording r = load(REAL_FLASHES_DIR, GetParam().file);
    ASSERT_FALSE(r.spans.empty()) << GetParam().file;
    const std::string read = readRecording(r.spans);
    if (GetParam().wrongInRecording == 0) {
        EXPECT_EQ(read, r.text);
    } else {
        EXPECT_LE(characterErrors(read, r.text), GetParam().wrongInRecording) << read;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ReadsRealFlashes,
    ::testing::Values(
        // Letter gaps of 4.6 to 6.7 dots and none longer; one dark of 1.7 dots inside the o.
        FlashesCase{"DeskLampWithLongLetterGaps", "desk_lamp_masato.txt", 0},
        FlashesCase{"PhoneTorchHandHeld", "phone_torch_sos.txt", 0},
        FlashesCase{"PhoneTorchCrop", "phone_torch_crop_sos.txt", 0},
        FlashesCase{"PhoneTorchCropThreeWords", "phone_torch_crop_hack_the_planet.txt", 0},
        // Begins in the middle of a dash and ends in one; an h whose second dot lasts 13 frames
        // reads l, and a w whose first dark is a letter gap reads e m.
        FlashesCase{"SignalTowerElevenMinutes", "signal_tower_what_hath_god_wrought.txt", 3}),
    [](const auto& row) { return std::string(row.param.name); });

// A slow lamp's light dies away for up to 200 ms after each mark: every mark comes through about
// 100 ms long, every dark as much short (at 8 wpm a dark inside a character at 40 ms instead of
// 150, a dot at 250 ms: the dash is then only 2.2 dots). Only the first characters, read before
// the reader has seen both a dot and a dash, may be misread.
struct SlowLampCase {
    const char* name;
    const char* file;
    std::size_t wrongAtMost;
    friend void PrintTo(const SlowLampCase& c, std::ostream* os) { *os << c.name; }
};

class ReadsASlowLamp : public ::testing::TestWithParam<SlowLampCase> {};

TEST_P(ReadsASlowLamp, AsSent) {
    const Recording r = load(SLOW_LAMP_DIR, GetParam().file);
    ASSERT_FALSE(r.spans.empty()) << GetParam().file;
    const std::string read = readRecording(r.spans);
    EXPECT_LE(characterErrors(read, r.text), GetParam().wrongAtMost) << read;
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ReadsASlowLamp,
    ::testing::Values(SlowLampCase{"Usual8WpmFade200", "usual_8wpm_fade200.txt", 0},
                      // o (three dashes) first: o9i run together into one unreadable character
                      // while no dot has been seen.
                      SlowLampCase{"Usual8WpmFade200DashesFirst",
                                   "usual_8wpm_fade200_dashes_first.txt", 3},
                      SlowLampCase{"Usual5WpmFade200", "usual_5wpm_fade200.txt", 0},
                      SlowLampCase{"Usual12WpmFade100", "usual_12wpm_fade100.txt", 0},
                      SlowLampCase{"ProgramSpeed6Fade100", "program_speed6_fade100.txt", 0}),
    [](const auto& row) { return std::string(row.param.name); });

struct SpacingCase {
    const char* name;
    double wpm;
    double charGapDots;
    double wordGapDots;
    friend void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }
};

class ReadsASendersOwnSpacing : public ::testing::TestWithParam<SpacingCase> {};

// Every duration a sixth off at random: at most 1 % of the characters may be misread. Where the
// word gaps are no longer than the letter gaps, the text reads as one word.
TEST_P(ReadsASendersOwnSpacing, AtMostOneCharacterInAHundredWrong) {
    const std::string text =
        "the quick brown fox jumps over the lazy dog pack my box with five dozen liquor jugs "
        "sphinx of black quartz judge my vow how vexingly quick daft zebras jump 0123456789";
    KeyingPlan plan = usualPlan(GetParam().wpm, 1.0 / 6);
    plan.charGapDots = GetParam().charGapDots;
    plan.wordGapDots = GetParam().wordGapDots;
    std::string expected = expectedReading(text);
    if (GetParam().wordGapDots <= GetParam().charGapDots) {
        std::erase(expected, ' ');
    }
    std::vector<LightSpan> spans{{false, 2000}};
    for (const LightSpan& span : keyingTimings(text, plan)) {
        spans.push_back(span);
    }
    spans.push_back({false, 2000});
    const std::string read = readRecording(spans);
    EXPECT_LE(characterErrors(read, expected), expected.size() / 100) << read;
}

INSTANTIATE_TEST_SUITE_P(Spacings, ReadsASendersOwnSpacing,
                         ::testing::Values(SpacingCase{"LongLetterGapsNoWordGaps", 12, 5.5, 5.5},
                                           SpacingCase{"LongLetterGapsLongerWordGaps", 10, 5, 12},
                                           SpacingCase{"FarnsworthSpacing", 18, 9, 21},
                                           SpacingCase{"ShortWordGaps", 15, 3, 5.5}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace blinkora
