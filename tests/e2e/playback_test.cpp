// Text typed into the control panel, played on the lamp and read back from the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e_fixture.h"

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
};

TEST_F(TypedTextTest, TypedCapitalsFlashAtTheChosenSpeedsAndDecodeBack) {
    // A busy machine may hold up a change of the lamp, and the decoder says so (outliers); a
    // playback so disturbed is made again in a new copy. A fault of the timing shows each time.
    Playback run = playTyped("PARIS OK", "paris ok");
    for (int again = 0;
         again < 2 && !HasFailure() && !run.decoded.outliers.empty() && !run.decoded.faults.empty();
         ++again) {
        run = playTyped("PARIS OK", "paris ok");
    }
    EXPECT_EQ(run.decoded.text, "paris ok");
    EXPECT_THAT(run.decoded.faults, IsEmpty());
    // The first character is taken one step after Start and lit one unit later.
    ASSERT_FALSE(run.edges.empty());
    const Keying keying = TypedTextTest::keying();
    EXPECT_GT(run.edges.front().ms - run.startedMs,
              keying.kjoreMs + keying.unitMs - kEdgeToleranceMs);
    EXPECT_LT(run.edges.front().ms - run.edges.front().spreadMs - run.startedMs,
              keying.kjoreMs + keying.unitMs + 400);
}

// "CpsL LED" is checked at start: Caps Lock goes on as the lamp lights and off as it darkens.
TEST_F(EndToEndTest, CapsLockFollowsTheLamp) {
    const ProgramCopy& copy = startCopy();
    const ControlPanel panel = openControlPanel(copy);
    panel.typeText("ab");
    panel.setSpeeds(12, 8);
    const ScreenWatch& lamp = watch({copy.lampCentre()});
    panel.pressStart();

    const std::vector<Edge> edges = edgesAfterMarks(lamp, 0, markCount("ab"), seconds(20));
    const std::vector<Edge> caps = lamp.capsLockEdges();
    ASSERT_EQ(edges.size(), 2u * markCount("ab"));
    ASSERT_EQ(caps.size(), edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        EXPECT_EQ(caps[i].lit, edges[i].lit) << "change " << i;
        EXPECT_NEAR(caps[i].ms, edges[i].ms, kEdgeToleranceMs) << "change " << i;
    }
    EXPECT_FALSE(display_.capsLock());
}

}  // namespace
}  // namespace blinkora::e2e
