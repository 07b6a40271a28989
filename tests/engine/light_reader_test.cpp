#include "engine/light_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/light/light_scene.h"
#include "tests/light/morse_timing.h"

namespace blinkora {
namespace {

using testing::Keying;
using testing::keyText;
using testing::LightScene;
using testing::SceneCamera;

struct ReadFrames {
    std::string text;
    double wordsPerMinute = 0;
};

// Reads a scene of the lamp flashing text keyed from firstMarkMs on (the frames start at 0).
ReadFrames readScene(const char* text, const Keying& keying, double firstMarkMs) {
    LightScene scene;
    scene.noise = 4;
    scene.lit = keyText(text, keying, firstMarkMs);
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
    Keying keying;
    keying.wordsPerMinute = 15;
    EXPECT_EQ(readScene("qrst", keying, GetParam().firstMarkMs).text,
              std::string(GetParam().expected) + " ");  // the dark at the end is a word gap
}

INSTANTIATE_TEST_SUITE_P(Cases, LightReaderStart,
                         ::testing::Values(StartCase{"DarkForASecond", 1011, "qrst"},
                                           StartCase{"DarkForACharacterGap", 260, "qrst"},
                                           StartCase{"LitInTheFirstDash", -100, "rst"},
                                           StartCase{"LitInTheLastDash", -1000, "rst"},
                                           StartCase{"DarkInsideTheFirstCharacter", -280, "rst"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The speed shown is the one keyed, though the saturated lamp's marks read long in the frames.
TEST(LightReader, ShowsTheSpeedKeyed) {
    for (const int wpm : {8, 15, 20}) {
        Keying keying;
        keying.wordsPerMinute = wpm;
        const ReadFrames read = readScene("paris sos cq", keying, 1011);
        EXPECT_EQ(read.text, "paris sos cq ") << wpm << " wpm";
        EXPECT_NEAR(read.wordsPerMinute, wpm, wpm * 0.05) << wpm << " wpm";
    }
}

}  // namespace
}  // namespace blinkora
