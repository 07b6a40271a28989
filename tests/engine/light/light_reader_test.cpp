#include "engine/light/light_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/keying_timings.h"
#include "tests/support/light_scene.h"

namespace blinkora {
namespace {

using testing::KeyingPlan;
using testing::LightScene;
using testing::litSpans;
using testing::programPlan;
using testing::SceneCamera;
using testing::usualPlan;

struct ReadFrames {
    std::string text;
    double wordsPerMinute = 0;
};

// Reads a scene of the lamp flashing text keyed from firstMarkMs on (the frames start at 0).
ReadFrames readScene(const char* text, const KeyingPlan& keying, double firstMarkMs) {
    LightScene scene;
    scene.noise = 4;
    scene.lit = litSpans(text, keying, firstMarkMs);
    ReadFrames read;
    LightReader reader([&](ReadSymbol s) {
        read.text.push_back(s.kind == ReadSymbol::Kind::WordSpace ? ' '
                                                                  : static_cast<char>(s.code));
    });
    SceneCamera camera(scene);
    while (camera.nextTimeMs() < camera.endMs()) {
        reader.addFrame(camera.next());
    }
    reader.finish();
    read.wordsPerMinute = reader.timing().wordsPerMinute;
    return read;
}

struct StartCase {
    const char* name;
    double firstMarkMs;  // negative: the clip starts inside the first character
    const char* expected;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class LightReaderStart : public ::testing::TestWithParam<StartCase> {};

// A clip that starts on a dark lamp reads its first character; one that starts with the lamp
// lit, inside a character, reads from the next whole one rather than misreading the rest.
TEST_P(LightReaderStart, ReadsFromTheFirstWholeCharacter) {
    EXPECT_EQ(readScene("qrst", usualPlan(15), GetParam().firstMarkMs).text,
              std::string(GetParam().expected) + " ");  // the dark at the end is a word gap
}

INSTANTIATE_TEST_SUITE_P(Cases, LightReaderStart,
                         ::testing::Values(StartCase{"DarkForASecond", 1011, "qrst"},
                                           StartCase{"DarkForACharacterGap", 260, "qrst"},
                                           StartCase{"LitInTheFirstDash", -100, "rst"},
                                           StartCase{"LitInTheLastDash", -1000, "rst"},
                                           StartCase{"DarkInsideTheFirstCharacter", -280, "rst"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct SpeedCase {
    const char* name;
    KeyingPlan keying;
    const char* text;
    double wordsPerMinute;
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
};

KeyingPlan usual(int wpm) {
    return usualPlan(wpm);
}

KeyingPlan program(int speed) {
    return programPlan(speed, speed);
}

class LightReaderSpeed : public ::testing::TestWithParam<SpeedCase> {};

// The scene's lamp saturates the camera, so its marks read long in the frames and its darks
// short: still every character reads, the first included (before the speed is known), and the
// speed shown is the one keyed.
TEST_P(LightReaderSpeed, ReadsEveryCharacterAndShowsTheSpeedKeyed) {
    const SpeedCase& c = GetParam();
    const ReadFrames read = readScene(c.text, c.keying, 1011);
    EXPECT_EQ(read.text, std::string(c.text) + " ");
    EXPECT_NEAR(read.wordsPerMinute, c.wordsPerMinute, c.wordsPerMinute * 0.05);
}

INSTANTIATE_TEST_SUITE_P(Cases, LightReaderSpeed,
                         ::testing::Values(SpeedCase{"Usual8Wpm", usual(8), "paris sos cq", 8},
                                           SpeedCase{"Usual15Wpm", usual(15), "paris sos cq", 15},
                                           SpeedCase{"Usual20Wpm", usual(20), "paris sos cq", 20},
                                           SpeedCase{"ProgramSpeed15", program(15), "29326 ml64l",
                                                     15}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace blinkora
