// Text typed into the control panel, played on the lamp and read back from the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

#include "e2e_fixture.h"
#include "tests/support/again_if_disturbed.h"

namespace blinkora::e2e {
namespace {

using std::chrono::seconds;
using testing::IsEmpty;

// One playback of a typed text at Speed 12 and Space 8, as the lamp showed it.
struct Playback {
    std::vector<Edge> edges;
    Decoded decoded;
    double startedMs = 0;
};

class TypedTextTest : public EndToEndTest {
protected:
    static Keying keying() { return Keying::forFields(12, 8); }

    Playback playTyped(const std::string& typed, const std::string& lower) {
        const ProgramCopy& copy = startCopy();
        const ControlPanel panel = openControlPanel(copy);
        panel.typeText(typed);
        panel.setSpeeds(12, 8);  // 59 ms unit, 200 ms step, 150 ms pause
        const ScreenWatch& lamp = watch({copy.lampCentre()});
        Playback run;
        run.startedMs = lamp.nowMs();
        panel.pressStart();
        run.edges = edgesAfterMarks(lamp, 0, markCount(lower), seconds(30));
        run.decoded = decodeLamp(run.edges, keying());
        return run;
    }

    // Whether the first mark lit later than one step and one unit after Start, with room for
    // the press to reach the program.
    static bool startedLate(const Playback& run) {
        return run.edges.empty() ||
               run.edges.front().ms - run.edges.front().spreadMs - run.startedMs >=
                   keying().kjoreMs + keying().unitMs + 400;
    }
};

TEST_F(TypedTextTest, TypedCapitalsFlashAtTheChosenSpeedsAndDecodeBack) {
    // A busy machine may hold up a change of the lamp, and the decoder says so (outliers), or
    // the press of Start; a playback so disturbed that it reads wrong or starts late is made
    // again in a new copy. A fault of the timing shows each time.
    const Playback run = test::againIfDisturbed(
        [&] { return playTyped("PARIS OK", "paris ok"); },
        [](const Playback& p) { return p.decoded.inDoubt("paris ok") || startedLate(p); });
    EXPECT_EQ(run.decoded.text, "paris ok");
    EXPECT_THAT(run.decoded.faults, IsEmpty());
    // The first character is taken one step after Start and lit one unit later.
    ASSERT_FALSE(run.edges.empty());
    const Keying keying = TypedTextTest::keying();
    EXPECT_GT(run.edges.front().ms - run.startedMs,
              keying.kjoreMs + keying.unitMs - kEdgeToleranceMs);
    EXPECT_FALSE(startedLate(run))
        << "first mark " << run.edges.front().ms - run.startedMs << " ms after Start";
}

// "CpsL LED" is checked at start: Caps Lock goes on as the lamp lights and off as it darkens.
class CapsLockTest : public EndToEndTest {
protected:
    struct CapsRun {
        std::size_t lampChanges = 0;
        Following caps;
        bool watchHeldUp = false;  // for longer than a unit: a change may have gone unseen
    };

    CapsRun playWithCapsLock() {
        const ProgramCopy& copy = startCopy();
        const ControlPanel panel = openControlPanel(copy);
        panel.typeText("ab");
        panel.setSpeeds(12, 8);
        const ScreenWatch& lamp = watch({copy.lampCentre()});
        const double startedMs = lamp.nowMs();
        panel.pressStart();
        const std::vector<Edge> edges = edgesAfterMarks(lamp, 0, markCount("ab"), seconds(20));
        CapsRun run{edges.size(), following(edges, lamp.capsLockEdges()),
                    lamp.longestPauseMs(startedMs) >= Keying::forFields(12, 8).unitMs};
        if (run.caps.farApart(kEdgeToleranceMs) || run.watchHeldUp) {
            std::cerr << "Caps Lock after the lamp (ms): "
                      << testing::PrintToString(run.caps.apartMs) << "; the watch paused up to "
                      << lamp.longestPauseMs(startedMs) << " ms\n";
        }
        return run;
    }

    static bool disturbed(const CapsRun& run) {
        const bool complete = run.lampChanges == 2u * markCount("ab") && run.caps.outOfStep.empty();
        return (run.watchHeldUp && !complete) || (complete && run.caps.farApart(kEdgeToleranceMs));
    }
};

TEST_F(CapsLockTest, FollowsTheLamp) {
    // A busy machine may hold the program up between the lamp's change and Caps Lock's now and
    // then, or hold up the watch so long that it misses a change; a playback so disturbed is made
    // again in a new copy. A program slow to change Caps Lock is slow at every change.
    const CapsRun run = test::againIfDisturbed([&] { return playWithCapsLock(); }, disturbed);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(run.lampChanges, 2u * markCount("ab"));
    EXPECT_THAT(run.caps.outOfStep, IsEmpty());
    EXPECT_FALSE(run.caps.farApart(kEdgeToleranceMs)) << testing::PrintToString(run.caps.apartMs);
    EXPECT_FALSE(display_.capsLock());
}

}  // namespace
}  // namespace blinkora::e2e
