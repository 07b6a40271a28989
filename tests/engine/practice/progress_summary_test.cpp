// What the Progress window says of the kept practice: totals, shares, each character's trend
// against its threshold, and the weakest characters first.

#include "engine/practice/progress_summary.h"

#include <gtest/gtest.h>

namespace blinkora {
namespace {

TEST(ProgressSummary, TotalsAddEveryDayUp) {
    const ProgressTotals totals =
        totalsOf({{"2026-03-01", 2, 0, 45, 50, 12, 600000}, {"2026-03-04", 0, 3, 0, 0, 0, 120000}});
    EXPECT_EQ(totals.days, 2);
    EXPECT_EQ(totals.practiceMs, 720000);
    EXPECT_EQ(totals.runs, 2);
    EXPECT_EQ(totals.keySittings, 3);
    EXPECT_EQ(totals.lastDay, "2026-03-04");
    EXPECT_EQ(totalsOf({}).lastDay, "");
}

TEST(ProgressSummary, PercentRoundsHalfUp) {
    const struct {
        int part, whole, percent;
    } cases[] = {{1, 3, 33}, {2, 3, 67}, {1, 8, 13}, {7, 8, 88}, {5, 5, 100}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(percentOf(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
    }
}

TEST(ProgressSummary, ATrendNeedsMoreThanFivePointsAndTwoStandardErrors) {
    const struct {
        const char* name;
        CharacterProgress character;  // character, sent, right, recentSent, recentRight
        Trend trend;
    } cases[] = {
        {"not sent in the last week", {'a', 20, 10, 0, 0}, Trend::NotLately},
        {"sent only in the last week", {'a', 10, 5, 10, 5}, Trend::New},
        {"10 points up over many: better", {'a', 1000, 800, 400, 360}, Trend::Better},
        {"6 points down over many: worse", {'a', 1000, 800, 400, 296}, Trend::Worse},
        {"4 points down at 99 %: under the least change",
         {'a', 1000, 990, 500, 475},
         Trend::Steady},
        {"6 points down at 99 %: worse", {'a', 1000, 990, 500, 465}, Trend::Worse},
        // 20 characters at 50 %: two standard errors are 22 points.
        {"20 points up over 20 characters: chance", {'a', 200, 100, 20, 14}, Trend::Steady},
        {"25 points up over 20 characters: better", {'a', 200, 100, 20, 15}, Trend::Better},
        {"25 points down over 20 characters: worse", {'a', 200, 100, 20, 5}, Trend::Worse},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trendOf(c.character), c.trend) << c.name;
    }
}

TEST(ProgressSummary, TheWeakestComeFirst) {
    const std::vector<CharacterProgress> sorted = weakestFirst({{'a', 10, 9, 0, 0},
                                                                {'b', 20, 18, 0, 0},
                                                                {'c', 4, 1, 0, 0},
                                                                {'d', 0, 0, 0, 0},
                                                                {'\xe5', 10, 9, 0, 0},
                                                                {'e', 10, 9, 0, 0}});
    std::string order;
    for (const CharacterProgress& c : sorted) {
        order += c.character;
    }
    // c at 25 %; then the three at 90 %, b sent most, then by code (å after e); d never sent.
    EXPECT_EQ(order,
              "cbae\xe5"
              "d");
}

}  // namespace
}  // namespace blinkora
