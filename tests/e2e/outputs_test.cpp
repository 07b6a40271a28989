// The sound outputs of a flash, recorded from the test sound server: the click of each mark
// and the speech of each character before its marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "e2e_fixture.h"
#include "median.h"
#include "tests/support/again_if_disturbed.h"

namespace blinkora::e2e {
namespace {

using std::chrono::seconds;

// The click is a double click, its two clicks 82 ms apart, each peaking at about a fifth of
// full scale.
constexpr int kClickThreshold = 32768 / 20;
constexpr double kClickMergeGapMs = 10;
constexpr double kClickSpacingMs = 82;
constexpr double kClickSpacingToleranceMs = 3;

// Speech is quieter than a click.
constexpr int kSpeechThreshold = 32768 / 50;

// What makes a click a click whatever the machine's load does to the spacing of the two: a
// short loud peak (4 ms in the sound; a sink that stalls may smear it a little) with quiet
// around it. Speech is longer and never that loud for that short.
constexpr double kClickQuietMs = 20;
constexpr double kClickLongestMs = 12;

// Whether a sound found at the speech threshold with kClickQuietMs as merge gap is a click.
bool isClick(const test::Burst& sound) {
    return sound.peak > kClickThreshold && sound.endMs - sound.startMs <= kClickLongestMs;
}

// What one playback of "an" with "Click" checked sounded like.
struct ClickRun {
    std::size_t marks = 0;
    std::size_t doubleClicks = 0;  // double clicks with their two clicks 82 ms apart
    std::size_t onTime = 0;        // clicks as late after their mark as most are
    std::vector<test::Burst> clicks;
    std::vector<double> delays;
    // A busy machine may hold up a click or stretch it, now and then; a fault shows in most.
    bool sound() const { return 2 * doubleClicks > marks && 2 * onTime > marks; }
};

class ClickTest : public EndToEndTest {
protected:
    ClickRun playWithClicks() {
        const ProgramCopy& copy = startCopy();
        const ControlPanel panel = openControlPanel(copy);
        panel.tick(ControlPanel::kClick);
        panel.typeText("an");  // Speed and Space stay 6: a dot and its click are 236 ms long
        const ScreenWatch& lamp = watch({copy.lampCentre()});
        const double fromMs = recorder_.recordedMs();
        panel.pressStart();

        ClickRun run;
        run.marks = static_cast<std::size_t>(markCount("an"));
        const std::vector<Edge> edges = edgesAfterMarks(lamp, 0, run.marks, seconds(20));
        EXPECT_EQ(edges.size(), 2 * run.marks);
        run.clicks = recordedBursts(kClickThreshold, kClickMergeGapMs);
        std::erase_if(run.clicks, [&](const test::Burst& b) { return b.startMs < fromMs; });
        EXPECT_EQ(run.clicks.size(), 2 * run.marks) << testing::PrintToString(run.clicks);
        if (HasFailure()) {
            return run;
        }
        // Each double click begins as its mark lights up. The sound's clock is not the screen's:
        // what is the same for every mark is the delay from the lamp to its click.
        for (std::size_t mark = 0; mark < run.marks; ++mark) {
            run.delays.push_back(run.clicks[2 * mark].startMs - edges[2 * mark].ms);
            const double spacing = run.clicks[2 * mark + 1].startMs - run.clicks[2 * mark].startMs;
            run.doubleClicks +=
                std::abs(spacing - kClickSpacingMs) <= kClickSpacingToleranceMs ? 1 : 0;
        }
        const double usualDelay = median(run.delays);
        for (const double delay : run.delays) {
            run.onTime += std::abs(delay - usualDelay) <= kDurationToleranceMs ? 1 : 0;
        }
        return run;
    }
};

TEST_F(ClickTest, ClickSoundsOneDoubleClickPerMark) {
    // A playback disturbed by the machine is made again in a new copy; a fault disturbs all.
    const ClickRun run = test::againIfDisturbed([&] { return playWithClicks(); },
                                                [](const ClickRun& r) { return !r.sound(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(2 * run.doubleClicks, run.marks) << testing::PrintToString(run.clicks);
    EXPECT_GT(2 * run.onTime, run.marks)
        << "delays from the lamp to its click: " << testing::PrintToString(run.delays);
}

// What one playback of "e" with "Voice" and "Click" checked sounded like, and when its dot lit.
struct VoiceRun {
    std::vector<test::Burst> sounds;  // from Start on
    bool clickAfterSpeech = false;    // a click, and sound before it
    double speechMs = 0;     // from the first sound to the end of the last before the click
    double quietMs = 0;      // from the end of the speech to the click
    double firstMarkMs = 0;  // from Start to the dot on the screen
};

class VoiceTest : public EndToEndTest {
protected:
    static Keying keying() { return Keying::forFields(6, 6); }  // the fields' values at start

    VoiceRun playWithVoice() {
        const ProgramCopy& copy = startCopy();
        const ControlPanel panel = openControlPanel(copy);
        panel.tick(ControlPanel::kVoice);
        panel.tick(ControlPanel::kClick);  // marks the moment the lamp lights in the recording
        panel.typeText("e");
        const ScreenWatch& lamp = watch({copy.lampCentre()});
        const double fromMs = recorder_.recordedMs();
        const double startedMs = lamp.nowMs();
        panel.pressStart();

        const std::vector<Edge> edges = edgesAfterMarks(lamp, 0, 1, seconds(20));
        EXPECT_EQ(edges.size(), 2u);
        VoiceRun run;
        run.sounds = recordedBursts(kSpeechThreshold, kClickQuietMs);
        std::erase_if(run.sounds, [&](const test::Burst& b) { return b.startMs < fromMs; });
        // The first click is the dot's; everything before it is speech.
        const auto click = std::find_if(run.sounds.begin(), run.sounds.end(), isClick);
        run.clickAfterSpeech = click != run.sounds.end() && click != run.sounds.begin();
        if (HasFailure() || !run.clickAfterSpeech) {
            return run;
        }
        const test::Burst& speechEnd = *std::prev(click);
        run.speechMs = speechEnd.endMs - run.sounds.front().startMs;
        run.quietMs = click->startMs - speechEnd.endMs;
        run.firstMarkMs = edges.front().ms - startedMs;
        return run;
    }

    // The dot is lit one unit after the speech has ended. A busy machine may stretch the speech
    // on its way through the sound server, which the click's own sound does not wait for, even
    // into the click; a playback so disturbed is made again in a new copy.
    static bool disturbed(const VoiceRun& run) {
        return !run.clickAfterSpeech || run.quietMs <= keying().unitMs - kEdgeToleranceMs;
    }
};

TEST_F(VoiceTest, VoiceSpeaksEachCharacterBeforeItsMarks) {
    const VoiceRun run = test::againIfDisturbed([&] { return playWithVoice(); }, disturbed);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(run.clickAfterSpeech)
        << "no click with speech before it: " << testing::PrintToString(run.sounds);
    EXPECT_GT(run.speechMs, 100) << "too short for a spoken letter";
    EXPECT_GT(run.quietMs, keying().unitMs - kEdgeToleranceMs)
        << "the click came " << run.quietMs << " ms after the speech";
    // On the screen, the speech delays the dot beyond its time without speech.
    EXPECT_GT(run.firstMarkMs, keying().kjoreMs + keying().unitMs + 100);
}

}  // namespace
}  // namespace blinkora::e2e
