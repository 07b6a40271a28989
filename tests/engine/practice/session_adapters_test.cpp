// A practice run on the keying session: its own text, the panel's speed fields, never speech
// nor the letter display (each character blanks it), and one playback at a time.

#include "engine/practice/session_adapters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/keying/keyer_fixture.h"

namespace blinkora {
namespace {

using namespace std::string_literals;

struct FakeSpeedFields : SpeedFields {
    std::string speedText() const override { return speed; }
    std::string spaceText() const override { return space; }
    std::string speed = "6";
    std::string space = "6";
};

class PracticePlayerTest : public KeyerTest {
protected:
    void play(const std::string& text) {
        player.play(text, [this](RunEnd how) { ends.push_back(how); });
    }
    bool spoke() const {
        for (const std::string& call : log.calls()) {
            if (call.starts_with("speak")) {
                return true;
            }
        }
        return false;
    }

    FakeSpeedFields fields;
    SessionPracticePlayer player{session, fields, options};
    std::vector<RunEnd> ends;
};

TEST_F(PracticePlayerTest, PlaysItsOwnTextNeitherSpokenNorShownAndEndsFinished) {
    panel.text = "panel text stays";
    options.voice = true;
    options.capsLock = true;
    play("ee");
    EXPECT_TRUE(ends.empty());  // never from inside play()
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(letter.shown, "\0\0\0"s);
    EXPECT_FALSE(spoke());
    EXPECT_EQ(panel.text, "panel text stays");
    EXPECT_EQ(ends, std::vector{RunEnd::Finished});
    EXPECT_TRUE(player.voiceChecked());
}

TEST_F(PracticePlayerTest, EachRunAndThePanelsNextStartBeginAtTheirFirstCharacter) {
    play("ee");
    ASSERT_TRUE(clock.runUntilIdle());
    play("tt");
    ASSERT_TRUE(clock.runUntilIdle());
    panel.text = "m";
    start();
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(letter.shown, "\0\0\0\0\0\0m\0"s);
    EXPECT_EQ(ends, (std::vector{RunEnd::Finished, RunEnd::Finished}));
}

TEST_F(PracticePlayerTest, ARunStartedDuringThePanelsPlaybackPlaysItsWholeText) {
    panel.text = "paris";
    start();
    while (state.charPos < 2) {
        clock.advance(10);
    }
    const std::size_t before = letter.shown.size();
    play("ee");
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(letter.shown.substr(before), "\0\0\0"s) << letter.shown;
}

TEST_F(PracticePlayerTest, AnotherStartInterruptsTheRunAndPlaysAsItWould) {
    play("paris paris");
    clock.advance(700);
    options.voice = true;
    panel.text = "t";
    start();
    EXPECT_EQ(ends, std::vector{RunEnd::Interrupted});
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_TRUE(spoke());  // the panel's own playback speaks as its box says
    player.stop();         // not this player's playback any more: nothing happens
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(PracticePlayerTest, PanelStopInterruptsTheRun) {
    play("paris");
    clock.advance(300);
    session.stop();
    EXPECT_EQ(ends, std::vector{RunEnd::Interrupted});
}

TEST_F(PracticePlayerTest, StopEndsTheRunSilentlyAndDarkensALitLamp) {
    options.capsLock = true;
    play("t");
    // Until the dash is lit, then stopped in the middle of it.
    while (!session.av().enabled()) {
        clock.advance(1);
    }
    player.stop();
    EXPECT_TRUE(idle());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(log.calls().back(), "caps 0");  // the lock light is set back with the lamp
    EXPECT_EQ(lamp.style, FillStyle::HorizontalHatch);
}

TEST_F(PracticePlayerTest, BadSpeedFieldsThrowAndLeaveNothingPlaying) {
    for (const auto& [speed, space] : {std::pair{"x", "6"}, {"6", "0"}, {"-3", "6"}}) {
        fields.speed = speed;
        fields.space = space;
        EXPECT_THROW(play("paris"), Error) << speed << " " << space;
        EXPECT_FALSE(session.playing());
        EXPECT_TRUE(idle());
    }
    EXPECT_TRUE(ends.empty());
    fields.speed = "x";
    EXPECT_EQ(player.speedWpm(), 0);
    fields.speed = "12";
    EXPECT_EQ(player.speedWpm(), 12);
}

TEST_F(PracticePlayerTest, HandKeyLightsTheLampThroughTheOutputs) {
    options.click = true;
    SessionHandKey key(session);
    key.keyDown();
    EXPECT_EQ(lamp.style, FillStyle::Solid);
    EXPECT_EQ(log.calls().back(), "click");
    key.keyUp();
    EXPECT_EQ(lamp.style, FillStyle::HorizontalHatch);
}

class RecordingTone : public ToneSound {
public:
    explicit RecordingTone(fakes::CallLog& log) : log_(log) {}
    void keyDown() override { log_.add("tone down"); }
    void keyUp() override { log_.add("tone up"); }
    void prepare() override { log_.add("tone ready"); }

private:
    fakes::CallLog& log_;
};

class UsualPracticePlayerTest : public PracticePlayerTest {
protected:
    UsualPracticePlayerTest() { toned.setTiming({TimingKind::Usual, {24, 24}}); }
    // The calls logged from the lamp, the lock lights and the tone, with their times.
    std::vector<std::string> outputs() const {
        std::vector<std::string> seen;
        for (const fakes::CallLog::Entry& e : log.entries()) {
            if (!e.what.starts_with("show")) {
                seen.push_back(e.what + "@" + std::to_string(e.atMs));
            }
        }
        return seen;
    }

    RecordingTone tone{log};
    SessionPracticePlayer toned{session, fields, options, &tone};
};

// Usual timing needs no Speed or Space; the lamp, the lock lights and the tone go together, and
// the tone is made ready before the start delay, so that the first mark sounds whole.
TEST_F(UsualPracticePlayerTest, PlaysInUsualTimingThroughTheSameOutputsWithTheTone) {
    fields.speed = "not a number";
    options.capsLock = true;
    toned.play("e", [this](RunEnd how) { ends.push_back(how); });
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(ends, std::vector{RunEnd::Finished});
    EXPECT_EQ(outputs(), (std::vector<std::string>{
                             "tone ready@0", "fill #ffff00 solid@150", "tone down@150",
                             "caps 1@150", "fill #000000 hatch@200", "tone up@200", "caps 0@200",
                             "tone up@200"}));  // dropped at the end, silent already
    EXPECT_TRUE(letter.shown.empty()) << "a usual run never shows its characters";
}

TEST_F(UsualPracticePlayerTest, StopWhileLitDarkensTheLampAndSilencesTheTone) {
    toned.play("t", [this](RunEnd how) { ends.push_back(how); });
    clock.advance(160);
    toned.stop();
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(outputs(),
              (std::vector<std::string>{"tone ready@0", "fill #ffff00 solid@150", "tone down@150",
                                        "tone up@160", "fill #000000 hatch@160"}));
    EXPECT_FALSE(session.playing());
}

}  // namespace
}  // namespace blinkora
