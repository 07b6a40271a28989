// Text typed into the control panel, played on the lamp and read back from the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace blinkora::e2e {
namespace {

using std::chrono::seconds;
using testing::IsEmpty;

TEST_F(EndToEndTest, TypedCapitalsFlashAtTheChosenSpeedsAndDecodeBack) {
    const ProgramCopy& copy = startCopy();
    const ControlPanel panel = openControlPanel(copy);
    panel.typeText("PARIS OK");
    panel.setSpeeds(12, 8);
    const Keying keying = Keying::forFields(12, 8);  // 59 ms unit, 200 ms step, 150 ms pause
    const ScreenWatch& lamp = watch({copy.lampCentre()});
    const double startedMs = lamp.nowMs();
    panel.pressStart();

    const std::vector<Edge> edges = edgesAfterMarks(lamp, 0, markCount("paris ok"), seconds(30));
    const Decoded decoded = decodeLamp(edges, keying);
    EXPECT_EQ(decoded.text, "paris ok");
    EXPECT_THAT(decoded.faults, IsEmpty());
    // The first character is taken one step after Start and lit one unit later.
    ASSERT_FALSE(edges.empty());
    EXPECT_GT(edges.front().ms - startedMs, keying.kjoreMs + keying.unitMs - kEdgeToleranceMs);
    EXPECT_LT(edges.front().ms - edges.front().spreadMs - startedMs,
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
