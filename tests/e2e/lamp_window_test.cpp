// The lamp window as a whole: screen mode, and the lamp going on behind a message box.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_fixture.h"
#include "poll.h"

namespace blinkora::e2e {
namespace {

using std::chrono::seconds;

bool isBlack(Rgb colour) {
    return colour == Rgb{0, 0, 0};
}

TEST_F(EndToEndTest, ScreenSizeTurnsTheWholeWindowIntoTheLamp) {
    const ProgramCopy& copy = startCopy();
    const ControlPanel panel = openControlPanel(copy);
    panel.chooseScreenSize();
    panel.typeText("te");
    panel.setSpeeds(12, 8);
    // The lamp's own place and the corners of the window, which the control panel leaves
    // uncovered.
    const Rect area = copy.lampClientArea();
    const int right = area.width - 6;
    const int bottom = area.height - 6;
    const ScreenWatch& screen = watch({copy.lampCentre(), area.at(5, 5), area.at(right, 5),
                                       area.at(5, bottom), area.at(right, bottom)});
    const auto allDark = [&] {
        const std::vector<Look> looks = screen.looks();
        return !looks.empty() &&
               std::all_of(looks.back().colours.begin(), looks.back().colours.end(), isBlack);
    };
    ASSERT_TRUE(pollUntil(allDark, seconds(5))) << "the window did not turn black";
    const double startedMs = screen.nowMs();
    panel.pressStart();

    const std::vector<Edge> edges = edgesAfterMarks(screen, 0, markCount("te"), seconds(20));
    EXPECT_EQ(decodeLamp(edges, Keying::forFields(12, 8)).text, "te");
    for (std::size_t point = 1; point < 5; ++point) {
        const std::vector<Edge> there = screen.edges(point, isYellow);
        ASSERT_EQ(there.size(), edges.size()) << "point " << point;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            EXPECT_NEAR(there[i].ms, edges[i].ms, kEdgeToleranceMs) << "point " << point;
        }
    }
    // Neither the hatched lamp nor the navy window shows any more: only lit and black.
    for (const Look& look : screen.looks()) {
        for (const Rgb& colour : look.colours) {
            if (look.ms > startedMs) {
                EXPECT_TRUE(isYellow(colour) || isBlack(colour))
                    << colour.r << " " << colour.g << " " << colour.b << " at " << look.ms;
            }
        }
    }
}

TEST_F(EndToEndTest, LampFlashesOnBehindTheSupportedCharactersBox) {
    const ProgramCopy& copy = startCopy();
    const ControlPanel panel = openControlPanel(copy);
    panel.tick(ControlPanel::kLoop);
    panel.typeText("eeee");  // loops over its first two letters
    panel.setSpeeds(12, 8);
    const ScreenWatch& lamp = watch({copy.lampCentre()});
    panel.pressStart();
    ASSERT_TRUE(pollUntil([&] { return !lamp.edges(0, isYellow).empty(); }, seconds(10)))
        << "playback did not start";

    copy.clickMenu(ProgramCopy::kHelp);
    person_.press("Down Return");  // its first item, "Supported characters"
    const WindowId box = copy.waitForWindow("blinkora");
    // Building and first drawing the box holds up the program for a moment, on a busy machine
    // for longer than a gap; the marks after that keep their time. So the lamp is watched
    // until four marks in a row behind the box read back at their time, however long the box
    // took to settle.
    const double shownMs = lamp.nowMs();
    const Keying keying = Keying::forFields(12, 8);
    std::vector<Edge> behind;
    const auto regularBehindTheBox = [&] {
        const std::vector<Edge> edges = lamp.edges(0, isYellow);
        for (auto start = edges.begin(); edges.end() - start >= 8; ++start) {
            if (start->ms <= shownMs || !start->lit) {
                continue;
            }
            behind.assign(start, start + 8);
            const Decoded decoded = decode(behind, keying, kDurationToleranceMs);
            if (decoded.text == "eeee" && decoded.faults.empty()) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(pollUntil(regularBehindTheBox, seconds(30)))
        << "the lamp stopped flashing at its time behind the box";
    EXPECT_EQ(display_.findWindow(copy.pid(), "blinkora"), box) << "the box went away";
    if (!behind.empty()) {
        const Decoded decoded = decodeLamp(behind, keying);
        EXPECT_EQ(decoded.text, "eeee");
        EXPECT_THAT(decoded.faults, testing::IsEmpty());
    }
}

}  // namespace
}  // namespace blinkora::e2e
