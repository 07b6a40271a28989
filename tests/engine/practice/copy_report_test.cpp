/*
 * Checks reportCopy, which turns an alignCopy result and an optional Koch lesson number into a
 * CopyReport. The report holds the aligned groups, counts of right, wrong, missed and extra
 * characters, the extra characters typed, the confusions between sent and typed characters, a
 * capped most-missed list, and an optional offer of the next lesson. reportEcho applies the same
 * scoring to an EchoDrill, using only each group's first answer.
 */
#include "engine/practice/copy_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blinkora {
namespace {

const std::vector<std::string> kReportSent = {"kmkmk", "mkmkm"};

TEST(CopyReport, HoldsTheFiguresOfOneCheck) {
    // The first k read as m, one x typed extra.
    const CopyReport report = reportCopy(alignCopy(kReportSent, "mmkmk mkmkmx"), std::nullopt);
    // "mmkmk" reads the first k as m, so one is wrong and nine are right; total() of 10 counts
    // only what was sent, so the extra x stays out of it.
    ASSERT_EQ(report.groups.size(), 2u);
    EXPECT_EQ(report.groups[1].typed, "mkmkmx");
    EXPECT_EQ(report.score.right, 9);
    EXPECT_EQ(report.score.wrong, 1);
    EXPECT_EQ(report.score.extra, 1);
    EXPECT_EQ(report.extraTyped, "x");
    EXPECT_EQ(report.score.total(), 10) << "the share is of what was sent";
    ASSERT_EQ(report.confusions.size(), 1u);
    EXPECT_EQ(report.confusions[0].sent, 'k');
    EXPECT_EQ(report.confusions[0].typed, 'm');
    ASSERT_EQ(report.mostMissed.size(), 1u);
    EXPECT_EQ(report.mostMissed[0].character, 'k');
    EXPECT_FALSE(report.next.has_value());
}

TEST(CopyReport, NamesAtMostFiveMostMissed) {
    // All eight characters are missed once, yet the list is cut to kMostMissedShown, and 'a' comes
    // first among the tied characters.
    const CopyReport report = reportCopy(alignCopy({"abcdefgh"}, ""), std::nullopt);
    EXPECT_EQ(report.score.missed, 8);
    EXPECT_EQ(report.mostMissed.size(), kMostMissedShown);
    EXPECT_EQ(report.mostMissed[0].character, 'a');
}

// The two groups of kReportSent `times` over, sent or typed.
std::vector<std::string> repeated(int times) {
    std::vector<std::string> groups;
    for (int i = 0; i < times; ++i) {
        groups.insert(groups.end(), kReportSent.begin(), kReportSent.end());
    }
    return groups;
}

std::string joinedRepeated(int times) {
    std::string text;
    for (const std::string& group : repeated(times)) {
        text += group + " ";
    }
    return text;
}

TEST(CopyReport, OffersTheNextLessonOnlyForAKochLessonPassed) {
    const struct {
        const char* name;
        int sentTimes;  // 5: the 50 characters a pass takes
        std::string typed;
        std::optional<int> lesson;
        int next;  // 0: none
    } cases[] = {
        {"lesson passed", 5, joinedRepeated(5), 1, 2},
        {"lesson not passed", 5, joinedRepeated(4), 1, 0},
        {"all right, but too short to pass", 1, joinedRepeated(1), 1, 0},
        {"another set", 5, joinedRepeated(5), std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CopyReport report = reportCopy(alignCopy(repeated(c.sentTimes), c.typed), c.lesson);
        ASSERT_EQ(report.next.has_value(), c.next != 0);
        if (report.next) {
            EXPECT_EQ(report.next->lesson, c.next);
            EXPECT_EQ(report.next->adds, 'r');
        }
    }
}

TEST(CopyReport, ScoresAnEchoRunByItsFirstAnswers) {
    // The first group is answered "kk", which is wrong, then played again and answered "km"; only
    // the first answers count, so "kk" against "km" plus "mk" gives 3 right and 1 wrong, while the
    // first group still shows 2 plays and ends right.
    EchoDrill drill({"km", "mk"});
    drill.playStarted();
    drill.playEnded(1000);
    drill.check("kk", 2500);  // wrong first, then right
    drill.playStarted();
    drill.check("km", 4000);
    drill.playStarted();
    drill.playEnded(5000);
    drill.check("mk", 5200);
    const EchoReport report = reportEcho(drill, 1);
    ASSERT_EQ(report.groups.size(), 2u);
    ASSERT_EQ(report.firstAnswers.groups.size(), 2u);
    EXPECT_EQ(report.firstAnswers.groups[0].typed, "kk");
    EXPECT_EQ(report.firstAnswers.score.right, 3);
    EXPECT_EQ(report.firstAnswers.score.wrong, 1);
    EXPECT_FALSE(report.firstAnswers.next.has_value());  // 75 % does not pass
    EXPECT_EQ(report.groups[0].plays, 2);
    EXPECT_TRUE(report.groups[0].right);
}

}  // namespace
}  // namespace blinkora
