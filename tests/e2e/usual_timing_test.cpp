// A copy practice run in the usual Morse timing, read from the screen: a dot of darkness inside
// a character and three between characters, where the lamp's own timing has half a dot and
// about two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "e2e_fixture.h"
#include "median.h"
#include "panels.h"
#include "poll.h"

namespace blinkora::e2e {
namespace {

constexpr double kDotMs = 100;           // 12 wpm
constexpr std::size_t kLetters = 4;      // one group of four letters: three gaps between them
constexpr double kSplitMs = 2 * kDotMs;  // darker than this is a gap between characters

class UsualTimingTest : public EndToEndTest {
protected:
    struct Played {
        std::vector<double> marksMs;
        std::vector<double> insideMs;   // dark inside characters
        std::vector<double> betweenMs;  // dark between characters
        int outliers = 0;               // lengths off all the usual ones: a disturbed attempt
    };

    // One run of four letters at 12/12 wpm in a new copy, set up by keyboard.
    Played playRun() {
        const ProgramCopy& copy = startCopy();
        const WindowId window =
            copy.openPracticeWindow(ProgramCopy::kCopyPractice, "Copy practice");
        person_.moveWindow(window, kBesideTheLamp);
        person_.press("alt+c Down alt+g ctrl+a");
        person_.type("1");
        person_.press("alt+e ctrl+a");
        person_.type(std::to_string(kLetters));
        person_.press("alt+i Down alt+h ctrl+a");
        person_.type("12");
        person_.press("alt+d ctrl+a");
        person_.type("12");
        const ScreenWatch& lamp = watch({copy.lampCentre()});
        person_.press("Return");
        std::vector<Edge> edges;
        pollUntil(
            [&] {
                edges = lamp.edges(0, isYellow);
                return edges.size() >= 2 * kLetters && !edges.back().lit &&
                       lamp.nowMs() - edges.back().ms > 1500;
            },
            std::chrono::seconds(60));
        return measure(edges);
    }

    static Played measure(const std::vector<Edge>& edges) {
        Played played;
        const auto offAll = [&played](double ms, std::initializer_list<double> lengths) {
            if (std::none_of(lengths.begin(), lengths.end(), [ms](double length) {
                    return std::abs(ms - length) <= kDurationToleranceMs;
                })) {
                ++played.outliers;
            }
        };
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            const double ms = edges[i + 1].ms - edges[i].ms;
            if (edges[i].lit) {
                played.marksMs.push_back(ms);
                offAll(ms, {kDotMs, 3 * kDotMs});
            } else {
                (ms < kSplitMs ? played.insideMs : played.betweenMs).push_back(ms);
                offAll(ms, {kDotMs, 3 * kDotMs});
            }
        }
        return played;
    }
};

// A busy machine may hold up a change of the lamp now and then; an attempt with a length off
// every usual one is made again in a new copy. The medians hold whatever the attempt.
TEST_F(UsualTimingTest, DarkInsideACharacterIsADotAndBetweenCharactersThree) {
    Played played = playRun();
    for (int again = 0; again < 2 && !HasFailure() && played.outliers > 0; ++again) {
        played = playRun();
    }
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(played.betweenMs.size(), kLetters - 1);
    EXPECT_NEAR(median(played.insideMs), kDotMs, kDurationToleranceMs);
    EXPECT_NEAR(median(played.betweenMs), 3 * kDotMs, kDurationToleranceMs);
    EXPECT_LE(played.outliers, 1);
}

}  // namespace
}  // namespace blinkora::e2e
