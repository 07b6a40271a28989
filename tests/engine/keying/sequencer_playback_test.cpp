/*
 * Tests keyed playback of the panel text through the keying session on simulated time: looping,
 * the line break that ends play, carrying on after a Start with no Stop, Stop in the middle of a
 * character, colour changes, Caps Lock flashing, speech failure, very long text, and bad Speed and
 * Space fields. Each test drives the KeyerTest fixture's clock and checks the letters shown, the
 * lamp timeline or the session state. The parameterised suites take rows from constant tables, and
 * their PrintTo overloads make a failure report the row's name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/keying/keyer_fixture.h"

namespace blinkora {
namespace {

using namespace std::string_literals;

// shown is compared only as a prefix, so the row does not fix how long the loop goes on.
struct LoopCase {
    std::string name;
    std::string text;
    std::string shown;  // the first characters taken
};

// Failures name the row instead of dumping its bytes.
void PrintTo(const LoopCase& row, std::ostream* os) {
    *os << row.name;
}

// As the rows show, play can go back to the first letter before the text runs out. For example,
// "abcde" restarts after "c" and "ab" repeats "a", and the line break is never reached.
const LoopCase kLoopCases[] = {
    {"FiveLetters", "abcde", "abcabcab"},
    {"LineBreakNeverTaken", "abc\r\n", "abcabcab"},
    {"OneLetter", "e", "eeee"},
    {"TwoLettersRepeatFirst", "ab", "aaaa"},
};

// Combines the fixture with a row parameter; the name generator below turns each row's name into
// its test name.
class LoopTest : public KeyerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, PlaysFromStartAgain) {
    const LoopCase& c = GetParam();
    panel.text = c.text;
    session.setLoop(true);
    start();
    // Advances in 100 ms steps, up to 1000 steps, until enough letters have been shown. A loop
    // that stops early therefore fails the comparison instead of hanging.
    for (int step = 0; step < 1000 && letter.shown.size() < c.shown.size(); ++step) {
        clock.advance(100);
    }
    EXPECT_EQ(letter.shown.substr(0, c.shown.size()), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Keyer, LoopTest, ::testing::ValuesIn(kLoopCases),
                         [](const auto& row) { return row.param.name; });

// With loop on, the single character ends playback without the trailing zero code, and charPos
// goes back to 0.
TEST_F(KeyerTest, LoopRuleRunsAfterEndOfPlayback) {
    panel.text = "!";
    session.setLoop(true);
    start();
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(letter.shown, "!");
    EXPECT_EQ(state.charPos, 0);  // the next Start plays from the first character again
}

// Only "a" and "b" produce lamp marks. Their six marks give six on and six off edges, and the "\r"
// shows but lights nothing.
TEST_F(KeyerTest, LineBreakEndsPlayback) {
    panel.text = "ab\r\ncd";
    start();
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(letter.shown, "ab\r");
    EXPECT_EQ(timeline().size(), 12u);  // a's two marks and b's four
}

// The first run takes the positions of "abc" and the end position, which shows 0. After "de" is
// appended, that end position is now the "d" and has already been taken, so play resumes at "e".
TEST_F(KeyerTest, StartWithoutStopGoesOnAfterLastPositionTaken) {
    panel.text = "abc";
    start();
    ASSERT_TRUE(clock.runUntilIdle());
    ASSERT_EQ(letter.shown, "abc\0"s);
    panel.text += "de";
    start();
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(letter.shown, "abc\0e\0"s);
}

// Stopping in the middle of a character clears the character position, slot index, run length and
// mark units, so the next Start plays "a" again from its beginning.
TEST_F(KeyerTest, StopMidCharacterGoesIdleAndRestartsAtFirst) {
    panel.text = "ab";
    start();
    clock.advance(500);  // a's dot is lit
    ASSERT_EQ(lamp.style, FillStyle::Solid);
    session.stop();
    EXPECT_TRUE(idle());
    EXPECT_EQ(state.charPos, 0);
    EXPECT_EQ(state.slotIndex, 0);
    EXPECT_EQ(state.runLength, 0);
    EXPECT_EQ(state.markUnits, (std::array<std::int32_t, 6>{}));
    start();
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(letter.shown, "aab\0"s);
}

// Changing lampColour does not repaint a lamp that is already lit. The new colour first appears at
// the next lamp-on edge.
TEST_F(KeyerTest, ColourChangeTakesEffectAtNextLampOn) {
    panel.text = "a";
    start();
    clock.advance(400);  // a's dot is lit in yellow
    signal.lampColour = LampColour::Red;
    EXPECT_EQ(lamp.fill, (Rgb{255, 255, 0}));
    expectNextAt(620, "fill #000000 hatch");
    expectNextAt(856, "fill #ff0000 solid");
}

// "e" has one mark. Caps Lock is pressed once as it lights and once as it goes dark, so it ends up
// back where it started.
TEST_F(KeyerTest, CapsLockToggledWhileLitAndRestoredAfterMark) {
    panel.text = "e";
    options.capsLock = true;
    start();
    clock.advance(400);
    EXPECT_TRUE(locks.capsOn);
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_FALSE(locks.capsOn);
    const std::vector<std::string> calls = log.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "caps 1"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "caps 0"), 1);
}

// The error leaves runUntilIdle and every timer ends disabled. The lamp never lit, and charPos
// stays at 1 because the loop reset runs only after a step that completes.
TEST_F(KeyerTest, SpeechFailureEndsPlaybackAtThatCharacter) {
    panel.text = "a";
    options.voice = true;
    speech.failure = "speech failed";
    session.setLoop(true);
    start();
    EXPECT_EQ(errorFrom([this] { clock.runUntilIdle(); }), "speech failed");
    EXPECT_EQ(clock.nowMs(), 266);
    EXPECT_TRUE(idle());
    EXPECT_TRUE(timeline().empty());
    // The loop rule belongs to a step that completed; this one did not.
    EXPECT_EQ(state.charPos, 1);
}

// The count of on edges is one per mark: 10000 for the "e"s, one for "t" and two for "a". The
// letter count adds the closing zero code to those 10002 characters.
TEST_F(KeyerTest, TextLongerThanTenThousandPlaysOn) {
    panel.text = std::string(10000, 'e') + "ta";
    start("99", "99");
    ASSERT_TRUE(clock.runUntilIdle());
    ASSERT_EQ(letter.shown.size(), 10003u);
    EXPECT_EQ(letter.shown.substr(10000), "ta\0"s);
    EXPECT_EQ(state.charPos, 10003);
    const std::vector<std::string> edges = timeline();
    EXPECT_EQ(std::count_if(edges.begin(), edges.end(),
                            [](const std::string& e) { return e.starts_with("on@"); }),
              10003);
}

// Holds the error expected from Start and the unit and kjore interval left in force after it. A
// bad Speed leaves both as they were. A bad Space, read after Speed, leaves the new unit but the
// old interval.
struct FieldCase {
    std::string name;
    std::string speed, space;
    std::string error;
    std::int32_t unitMs;  // in force after the failing Start
    int kjoreMs;
};

void PrintTo(const FieldCase& row, std::ostream* os) {
    *os << row.name;
}

// A failing field leaves everything before it done; the values already in force stay.
const FieldCase kFieldCases[] = {
    {"NegativeSpeed", "-6", "6", "'-6' is not a positive number", 50, 50},
    {"NegativeSpace", "6", "-1", "'-1' is not a positive number", 118, 50},
    {"ZeroSpeed", "0", "6", "Division by zero", 50, 50},
    {"MinusZeroSpace", "6", "-0", "Division by zero", 118, 50},
    {"TrailingBlank", "6 ", "6", "'6 ' is not a valid integer value", 50, 50},
    {"EmptySpace", "6", "", "'' is not a valid integer value", 118, 50},
};

class FieldTest : public KeyerTest, public ::testing::WithParamInterface<FieldCase> {};

// After the error the kjore timer is still enabled, so the text still plays to its end with the
// values already in force.
TEST_P(FieldTest, StartStopsAtBadField) {
    const FieldCase& c = GetParam();
    panel.text = "e";
    EXPECT_EQ(errorFrom([&] { start(c.speed, c.space); }), c.error);
    EXPECT_EQ(state.unitMs, c.unitMs);
    EXPECT_EQ(session.kjore().interval(), c.kjoreMs);
    EXPECT_TRUE(session.kjore().enabled());
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(letter.shown, "e\0"s);
}

INSTANTIATE_TEST_SUITE_P(Keyer, FieldTest, ::testing::ValuesIn(kFieldCases),
                         [](const auto& row) { return row.param.name; });

struct PauseCase {
    std::string name;
    std::string space;
    std::string error;
};

void PrintTo(const PauseCase& row, std::ostream* os) {
    *os << row.name;
}

// These Space texts are read again at a word space during playback, not at Start.
const PauseCase kPauseCases[] = {
    {"Negative", "-1", "'-1' is not a positive number"},
    {"Zero", "0", "Division by zero"},
    {"NotANumber", "x", "'x' is not a valid integer value"},
};

class WordPauseFieldTest : public KeyerTest, public ::testing::WithParamInterface<PauseCase> {};

// The bad Space is found as the space is taken. Playback ends there with an error and no pause is
// slept; the last lamp edge is the end of "a"'s final mark and "b" is never shown.
TEST_P(WordPauseFieldTest, EndsPlaybackAtSpaceWithoutBlocking) {
    panel.text = "a b";
    start();
    panel.space = GetParam().space;  // edited after Start, read again at the space
    EXPECT_EQ(errorFrom([this] { clock.runUntilIdle(); }), GetParam().error);
    EXPECT_EQ(clock.nowMs(), 1948);  // the space was taken and nothing slept
    EXPECT_TRUE(idle());
    EXPECT_EQ(letter.shown, "a ");
    EXPECT_EQ(timeline().back(), "off@1564");
}

INSTANTIATE_TEST_SUITE_P(Keyer, WordPauseFieldTest, ::testing::ValuesIn(kPauseCases),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace blinkora
