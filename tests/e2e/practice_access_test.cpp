// The practice windows as a learner without a mouse, or one who must not see the answer, meets
// them: opened from the keyboard alone, a held space bar that the X server repeats keyed as one
// press, and a practice run that never shows its characters on the letter display.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_fixture.h"
#include "poll.h"

namespace blinkora::e2e {
namespace {

using std::chrono::seconds;

class PracticeAccessTest : public EndToEndTest {
protected:
    // Waits until window has the keyboard focus.
    bool focused(WindowId window) const {
        return pollUntil([&] { return display_.focus() == window; }, seconds(10));
    }
    // The lamp window focused as a window manager focuses a window that opens (there is none).
    bool lampFocused(const ProgramCopy& copy) const {
        person_.focusWindow(copy.lampWindow());
        return focused(copy.lampWindow());
    }
};

TEST_F(PracticeAccessTest, PracticeWindowsOpenWithTheKeyboardAlone) {
    const ProgramCopy& copy = startCopy();
    ASSERT_TRUE(lampFocused(copy));
    // F10 opens the bar's first menu ("Help"); the next to the right is "Practice", whose
    // mnemonic c picks "Copy practice".
    person_.press("F10");
    ASSERT_TRUE(pollUntil([&] { return display_.popupShown(); }, seconds(10)));
    person_.press("Right");
    person_.press("c");
    const WindowId copyPractice = copy.waitForWindow("Copy practice");
    ASSERT_TRUE(focused(copyPractice));
    // From there, the shortcut of another practice window.
    person_.press("ctrl+shift+k");
    const WindowId keyPractice = copy.waitForWindow("Key practice");
    EXPECT_TRUE(focused(keyPractice));
}

// The Progress window, wired to the program's store, comes forward with its shortcut.
TEST_F(PracticeAccessTest, ProgressOpensWithItsShortcut) {
    const ProgramCopy& copy = startCopy();
    ASSERT_TRUE(lampFocused(copy));
    person_.press("ctrl+shift+p");
    const WindowId progress = copy.waitForWindow("Progress");
    EXPECT_TRUE(focused(progress));
}

TEST_F(PracticeAccessTest, AHeldSpaceBarLightsTheLampOnceThroughItsRepeats) {
    const ProgramCopy& copy = startCopy();
    ASSERT_TRUE(lampFocused(copy));
    person_.press("ctrl+shift+k");
    const WindowId keyPractice = copy.waitForWindow("Key practice");
    ASSERT_TRUE(focused(keyPractice));
    person_.moveWindow(keyPractice, {420, 40});
    const ScreenWatch& lamp = watch({copy.lampCentre()});
    ASSERT_TRUE(pollUntil([&] { return !lamp.looks().empty(); }, seconds(10)));
    // Held well past the server's repeat delay (660 ms) and through a few dozen repeats.
    person_.keyRhythm("space", {2000});
    ASSERT_TRUE(pollUntil(
        [&] {
            const std::vector<Edge> edges = lamp.edges(0, isYellow);
            return !edges.empty() && !edges.back().lit && lamp.nowMs() - edges.back().ms > 500;
        },
        seconds(20)));
    const std::vector<Edge> edges = lamp.edges(0, isYellow);
    ASSERT_EQ(edges.size(), 2u) << "the lamp went dark during the hold";
    // How long it stayed lit is the machine's to move; that it outlasted the repeat delay is not.
    EXPECT_GT(edges[1].ms - edges[0].ms, 660);
}

// Points over the lamp window's letter display ("Show letter"), white where a letter's strokes
// are: a grid fine enough to meet any stroke of its 35-pixel letters.
std::vector<Point> letterDisplayGrid(const ProgramCopy& copy) {
    std::vector<Point> grid;
    const Rect client = copy.lampClientArea();
    for (int y = 2; y < 44; y += 3) {
        for (int x = 9; x < 33; x += 3) {
            grid.push_back(client.at(x, y));
        }
    }
    return grid;
}

bool anyWhite(const Look& look) {
    return std::any_of(look.colours.begin(), look.colours.end(), [](Rgb c) {
        return c == Rgb{255, 255, 255};
    });
}

TEST_F(PracticeAccessTest, APracticeRunNeverShowsItsCharactersOnTheLetterDisplay) {
    const ProgramCopy& copy = startCopy();
    const ControlPanel panel = openControlPanel(copy);
    panel.setSpeeds(15, 10);
    panel.tick(ControlPanel::kShowLetter);
    // One watch, so that the lamp (point 0) and the letters are seen on one clock.
    std::vector<Point> points = letterDisplayGrid(copy);
    points.insert(points.begin(), copy.lampCentre());
    const ScreenWatch& screen = watch(points);
    // The display shows its letter now: the grid sees it.
    ASSERT_TRUE(pollUntil(
        [&] {
            const std::vector<Look> looks = screen.looks();
            return !looks.empty() && anyWhite(looks.back());
        },
        seconds(10)))
        << "the letter display did not appear";
    const WindowId window = copy.openPracticeWindow(ProgramCopy::kCopyPractice, "Copy practice");
    person_.moveWindow(window, {420, 40});
    person_.press("alt+c Down alt+g ctrl+a");
    person_.type("2");
    person_.press("alt+e ctrl+a");
    person_.type("3");
    person_.press("Return");
    // The run is over once the lamp has flashed and stayed dark for two seconds.
    ASSERT_TRUE(pollUntil(
        [&] {
            const std::vector<Edge> edges = screen.edges(0, isYellow);
            return edges.size() >= 12 && !edges.back().lit &&
                   screen.nowMs() - edges.back().ms > 2000;
        },
        seconds(60)));
    // The display is blanked as the first character is taken, before its first mark.
    const double firstMarkMs = screen.edges(0, isYellow).front().ms;
    for (const Look& look : screen.looks()) {
        EXPECT_FALSE(look.sinceMs > firstMarkMs && anyWhite(look))
            << "a letter was shown at " << look.ms << " ms, the run's first mark at " << firstMarkMs
            << " ms";
    }
}

}  // namespace
}  // namespace blinkora::e2e
