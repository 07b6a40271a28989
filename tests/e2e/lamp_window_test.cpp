// The lamp window as a whole: screen mode, and the lamp going on behind a message box.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "poll.h"
#include "tests/support/again_if_disturbed.h"

namespace blinkora::e2e {
namespace {

using std::chrono::seconds;

bool isBlack(Rgb colour) {
    return colour == Rgb{0, 0, 0};
}

// What screen mode showed: the lamp's own place and the corners of the window.
struct ScreenRun {
    Decoded decoded;
    std::vector<Following> corners;
    std::vector<std::string> strayColours;  // seen after Start, neither lit nor black
};

class ScreenModeTest : public EndToEndTest {
protected:
    ScreenRun playOnTheWholeWindow() {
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
        EXPECT_TRUE(pollUntil(allDark, seconds(5))) << "the window did not turn black";
        if (HasFailure()) {
            return {};
        }
        const double startedMs = screen.nowMs();
        panel.pressStart();

        const std::vector<Edge> edges = edgesAfterMarks(screen, 0, markCount("te"), seconds(20));
        ScreenRun run;
        run.decoded = decodeLamp(edges, Keying::forFields(12, 8));
        for (std::size_t point = 1; point < 5; ++point) {
            run.corners.push_back(following(edges, screen.edges(point, isYellow)));
            if (run.corners.back().farApart(kEdgeToleranceMs)) {
                std::cerr << "corner " << point << " after the lamp (ms): "
                          << testing::PrintToString(run.corners.back().apartMs) << "\n";
            }
        }
        for (const Look& look : screen.looks()) {
            for (const Rgb& c : look.colours) {
                if (look.ms > startedMs && !isYellow(c) && !isBlack(c)) {
                    run.strayColours.push_back(std::to_string(c.r) + " " + std::to_string(c.g) +
                                               " " + std::to_string(c.b) + " at " +
                                               std::to_string(look.ms));
                }
            }
        }
        return run;
    }

    // A busy machine may hold the program up between painting the lamp and the window around
    // it, or hold up a change of the lamp.
    static bool disturbed(const ScreenRun& run) {
        return run.decoded.inDoubt("te") ||
               std::any_of(run.corners.begin(), run.corners.end(), [](const Following& corner) {
                   return corner.outOfStep.empty() && corner.farApart(kEdgeToleranceMs);
               });
    }
};

TEST_F(ScreenModeTest, ScreenSizeTurnsTheWholeWindowIntoTheLamp) {
    // A playback the machine disturbed is made again in a new copy; a window painted apart
    // from its lamp is so at every change.
    const ScreenRun run = test::againIfDisturbed([&] { return playOnTheWholeWindow(); },
                                                 [](const ScreenRun& r) { return disturbed(r); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(run.decoded.text, "te");
    for (std::size_t corner = 0; corner < run.corners.size(); ++corner) {
        EXPECT_THAT(run.corners[corner].outOfStep, testing::IsEmpty()) << "corner " << corner + 1;
        EXPECT_FALSE(run.corners[corner].farApart(kEdgeToleranceMs))
            << "corner " << corner + 1 << ": "
            << testing::PrintToString(run.corners[corner].apartMs);
    }
    // Neither the hatched lamp nor the navy window shows any more: only lit and black.
    EXPECT_THAT(run.strayColours, testing::IsEmpty());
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
