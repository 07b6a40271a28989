/*
 * Tests that SignalOutputs switches the lamp, click, background and keyboard locks in a fixed
 * order, applies the lamp colour, and passes single characters to speech. Every fake writes into
 * one CallLog stamped by the simulated clock, so a test reads the calls to all outputs as one
 * ordered list. The options and state set before lampOn or lampOff decide which outputs get
 * called.
 */
#include "engine/keying/signal_outputs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/text/errors.h"
#include "tests/engine/keying/recording_fakes.h"
#include "tests/support/sim_clock.h"

namespace blinkora {
namespace {

// Members are built in declaration order, so the clock, log and fakes exist before outputs is
// constructed from them. Moving outputs higher would hand it objects that are not yet built.
class OutputsTest : public ::testing::Test {
protected:
    SimClock clock;
    fakes::CallLog log{&clock};
    fakes::RecordingLamp lamp{log};
    fakes::FakeOptions options;
    fakes::RecordingClick click{log};
    fakes::RecordingLocks locks{log};
    fakes::RecordingSpeech speech{log, clock};
    SignalState state;
    SignalOutputs outputs{state, lamp, options, click, locks, speech};
};

struct OrderCase {
    std::string name;
    bool click, capsLock, numLock, screenMode;
    std::vector<std::string> onCalls, offCalls;
};

// Failures name the row instead of dumping its bytes.
void PrintTo(const OrderCase& row, std::ostream* os) {
    *os << row.name;
}

// The lamp fill always comes first. The click appears only in the on calls, and the background
// follows state.screenMode rather than an option.
const OrderCase kOrderCases[] = {
    {"EveryBoxInScreenMode",
     true,
     true,
     true,
     true,
     {"fill #ffff00 solid", "click", "background #ffff00", "caps 1", "num 1"},
     {"fill #000000 hatch", "background #000000", "caps 0", "num 0"}},
    {"NoBox", false, false, false, false, {"fill #ffff00 solid"}, {"fill #000000 hatch"}},
    {"ClickOnly",
     true,
     false,
     false,
     false,
     {"fill #ffff00 solid", "click"},
     {"fill #000000 hatch"}},
    {"NumLockOnly",
     false,
     false,
     true,
     false,
     {"fill #ffff00 solid", "num 1"},
     {"fill #000000 hatch", "num 0"}},
    {"ScreenModeOnly",
     false,
     false,
     false,
     true,
     {"fill #ffff00 solid", "background #ffff00"},
     {"fill #000000 hatch", "background #000000"}},
};

class OutputsOrderTest : public OutputsTest, public ::testing::WithParamInterface<OrderCase> {};

// Clearing the log between the two calls lets the off list be compared on its own.
TEST_P(OutputsOrderTest, LampOnThenOffCallsInOrder) {
    const OrderCase& c = GetParam();
    options.click = c.click;
    options.capsLock = c.capsLock;
    options.numLock = c.numLock;
    state.screenMode = c.screenMode;
    outputs.lampOn();
    EXPECT_EQ(log.calls(), c.onCalls);
    log.clear();
    outputs.lampOff();
    EXPECT_EQ(log.calls(), c.offCalls);
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputsOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& row) { return row.param.name; });

// The locks are flipped, not set: num starts on, goes off while the lamp is lit, and is back on
// after lampOff.
TEST_F(OutputsTest, WholeMarkLeavesLocksWhereTheyBegan) {
    options.capsLock = true;
    options.numLock = true;
    locks.numOn = true;
    outputs.lampOn();
    EXPECT_TRUE(locks.capsOn);
    EXPECT_FALSE(locks.numOn);
    outputs.lampOff();
    EXPECT_FALSE(locks.capsOn);
    EXPECT_TRUE(locks.numOn);
}

struct ColourCase {
    std::string name;
    LampColour colour;
    Rgb rgb;
};

const ColourCase kColourCases[] = {
    {"White", LampColour::White, Rgb{255, 255, 255}},
    {"Yellow", LampColour::Yellow, Rgb{255, 255, 0}},
    {"Red", LampColour::Red, Rgb{255, 0, 0}},
    {"Lime", LampColour::Lime, Rgb{0, 255, 0}},
};

// The same outputs object is reused while state.lampColour changes, so the colour is read from
// state at each lampOn.
TEST_F(OutputsTest, ColourResolvedAtEachLampOn) {
    EXPECT_EQ(SignalState{}.lampColour, LampColour::Yellow);
    for (const ColourCase& c : kColourCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rgbOf(c.colour), c.rgb);
        state.lampColour = c.colour;
        outputs.lampOn();
        EXPECT_EQ(lamp.fill, c.rgb);
        EXPECT_EQ(lamp.style, FillStyle::Solid);
    }
}

struct SpeakCase {
    std::uint8_t code;
    char32_t spoken;
};

// Windows-1252, not Latin-1: 0x80 is the euro sign and 0x9F is Y with diaeresis.
const SpeakCase kSpeakCases[] = {
    {0x61, U'a'},      {0x20, U' '},      {0x00, U'\0'},     {0x0D, U'\r'},
    {0xE5, U'\u00E5'}, {0x80, U'\u20AC'}, {0x9F, U'\u0178'},
};

// NUL and carriage return are spoken too: each byte becomes a one-character string, kept in call
// order.
TEST_F(OutputsTest, SpeakCharPassesOneCharacter) {
    for (const SpeakCase& c : kSpeakCases) {
        outputs.speakChar(c.code);
    }
    ASSERT_EQ(speech.spoken.size(), std::size(kSpeakCases));
    for (std::size_t i = 0; i < std::size(kSpeakCases); ++i) {
        EXPECT_EQ(speech.spoken[i], std::u32string(1, kSpeakCases[i].spoken)) << i;
    }
}

// The fake throws Error carrying the failure text, and FAIL runs only if speakChar returns
// normally.
TEST_F(OutputsTest, SpeechErrorPropagates) {
    speech.failure = "speech service missing";
    try {
        outputs.speakChar('a');
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "speech service missing");
    }
}

}  // namespace
}  // namespace blinkora
