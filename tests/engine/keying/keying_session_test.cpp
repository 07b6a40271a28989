// The seams of the keying session that clients build on: the pluggable text, the end of a
// playback as its client learns it, the tick guard and the hand key.

#include "engine/keying/keying_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/keying/keyer_fixture.h"

namespace blinkora {
namespace {

using namespace std::string_literals;

// Records every end it is told, and the session's answers at that moment.
struct RecordingClient : PlaybackListener {
    // Keeps a reference, so the session has to outlive the client.
    explicit RecordingClient(const KeyingSession& s) : session(s) {}
    void playbackEnded(PlaybackEnd how) override {
        ends.push_back(how);
        // Records playing() at the moment of notice; the tests use it to show the session has
        // already stopped playing by then.
        playingWhenTold.push_back(session.playing());
        // onEnd lets a test act from inside the notice, for example to start again or to clear a
        // failure.
        if (onEnd) {
            onEnd(how);
        }
    }

    const KeyingSession& session;
    std::vector<PlaybackEnd> ends;
    std::vector<bool> playingWhenTold;
    std::function<void(PlaybackEnd)> onEnd;
};

using SessionTest = KeyerTest;

// The "\r" is the last code shown. The line break ends playback there, so "cd" is never played,
// and the client hears TextEnded exactly once and is then detached.
TEST_F(SessionTest, ClientLearnsOnceThatItsTextEnded) {
    panel.text = "ab\r\ncd";
    RecordingClient client{session};
    session.start(panel, "6", "6", &client);
    EXPECT_TRUE(session.playing());
    EXPECT_EQ(session.client(), &client);
    clock.advance(1000);
    EXPECT_TRUE(client.ends.empty());  // still inside the text
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(client.ends, std::vector{PlaybackEnd::TextEnded});
    EXPECT_EQ(client.playingWhenTold, std::vector{false});
    EXPECT_EQ(letter.shown, "ab\r");
    EXPECT_FALSE(session.playing());
    EXPECT_EQ(session.client(), nullptr);
}

// A second PanelText is passed in as the source. Only it is read, and the trailing zero byte in
// shown is the code shown when that source runs out.
TEST_F(SessionTest, AnotherSourcePlaysWhileThePanelTextStaysAsItIs) {
    panel.text = "ttt";
    fakes::FakePanel practice;
    practice.text = "e";
    RecordingClient client{session};
    session.start(practice, "6", "6", &client);
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(letter.shown, "e\0"s);
    EXPECT_EQ(panel.text, "ttt");
    EXPECT_EQ(client.ends, std::vector{PlaybackEnd::TextEnded});
}

// Starting again with a new client tells the old client Replaced. stop() tells the current client
// Stopped. A stop while idle tells no one.
TEST_F(SessionTest, StopAndAnotherStartEndTheClientsPlayback) {
    panel.text = "paris paris";
    RecordingClient first{session};
    RecordingClient second{session};
    session.start(panel, "6", "6", &first);
    clock.advance(500);
    session.start(panel, "6", "6", &second);
    EXPECT_EQ(first.ends, std::vector{PlaybackEnd::Replaced});
    EXPECT_EQ(session.client(), &second);
    clock.advance(500);
    session.stop();
    EXPECT_EQ(second.ends, std::vector{PlaybackEnd::Stopped});
    EXPECT_TRUE(idle());
    session.stop();  // idle: nobody is told twice
    EXPECT_EQ(second.ends.size(), 1u);
    EXPECT_EQ(first.ends.size(), 1u);
}

// At 500 ms the av timer is running inside the dash. clearRuns cuts that short and the client
// hears Stopped.
TEST_F(SessionTest, ClearingRunsInsideACharacterEndsThePlayback) {
    panel.text = "o";
    RecordingClient client{session};
    session.start(panel, "6", "6", &client);
    clock.advance(500);  // inside the first dash
    ASSERT_TRUE(session.av().enabled());
    session.clearRuns();
    EXPECT_EQ(client.ends, std::vector{PlaybackEnd::Stopped});
    EXPECT_FALSE(session.playing());
}

// The guard wraps every tick, and here it catches the Error instead of letting it leave the clock.
// The failure is armed only after the first character, and durationMs 0 means speaking takes no
// clock time. onEnd disarms the failure so that the run to idle afterwards is not hit again.
TEST_F(SessionTest, GuardRunsEveryTickAndAFailedStepEndsThePlayback) {
    panel.text = "a\xe9";  // é: the speech fails at the second character
    options.voice = true;
    int ticks = 0;
    std::vector<std::string> shown;
    session.setTickGuard([&](const std::function<void()>& step) {
        ++ticks;
        try {
            step();
        } catch (const Error& e) {
            shown.emplace_back(e.what());
        }
    });
    RecordingClient client{session};
    client.onEnd = [&](PlaybackEnd) { speech.failure.reset(); };
    speech.durationMs = 0;
    session.start(panel, "6", "6", &client);
    clock.advance(2000);  // past the first character
    speech.failure = "speech failed";
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(shown, std::vector<std::string>{"speech failed"});
    EXPECT_EQ(client.ends, std::vector{PlaybackEnd::Failed});
    // The error went to the guard, not out of the clock; the first character's ticks and the
    // failing step all passed through it.
    EXPECT_GT(ticks, 4);
}

// Passing nullptr removes the earlier guard. If that guard were still set it would swallow every
// tick and the error would never appear, so this also checks that clearing really takes effect.
TEST_F(SessionTest, WithoutAGuardTheErrorLeavesTheClockAndTheClientStillLearnsIt) {
    session.setTickGuard([](const std::function<void()>&) {});  // would swallow every tick
    session.setTickGuard(nullptr);
    panel.text = "e";
    options.voice = true;
    speech.failure = "speech failed";
    RecordingClient client{session};
    session.start(panel, "6", "6", &client);
    EXPECT_EQ(errorFrom([this] { clock.runUntilIdle(); }), "speech failed");
    EXPECT_EQ(client.ends, std::vector{PlaybackEnd::Failed});
    EXPECT_FALSE(session.playing());
}

// Restarting from inside the end notice is allowed. stop() first resets play to the first
// character, so each of the three rounds shows "e\0" again and then ends with TextEnded.
TEST_F(SessionTest, ClientMayStartAgainWhenItsPlaybackEnds) {
    panel.text = "e";
    RecordingClient client{session};
    int rounds = 0;
    client.onEnd = [&](PlaybackEnd how) {
        if (how == PlaybackEnd::TextEnded && ++rounds < 3) {
            session.stop();  // back to the first character
            session.start(panel, "6", "6", &client);
        }
    };
    session.start(panel, "6", "6", &client);
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(letter.shown, "e\0e\0e\0"s);
    EXPECT_EQ(client.ends, std::vector(3, PlaybackEnd::TextEnded));
}

// lampOn and lampOff drive the lamp, click, screen background and Caps Lock directly, in the order
// shown. They start no timers and no playback, so the session stays idle.
TEST_F(SessionTest, HandKeyDrivesTheSameOutputsWithoutPlayback) {
    options.click = true;
    options.capsLock = true;
    session.signal().screenMode = true;
    session.lampOn();
    session.lampOff();
    std::vector<std::string> calls;
    for (const fakes::CallLog::Entry& e : log.entries()) {
        calls.push_back(e.what);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"fill #ffff00 solid", "click", "background #ffff00",
                                               "caps 1", "fill #000000 hatch", "background #000000",
                                               "caps 0"}));
    EXPECT_FALSE(session.playing());
    EXPECT_TRUE(idle());
}

}  // namespace
}  // namespace blinkora
