/*
 * Checks how typed copy is lined up against the sent groups and scored, and how the Koch course
 * uses that score. alignCopy pairs each sent group with the typed text. scoreCopy, confusions,
 * mostMissed and extraCharacters all read the aligned groups it returns, and percentRight turns a
 * right count and a total into a whole percent. The Koch tests check which characters each lesson
 * holds and when a run's share right, and for kochCourseStep also its length, moves the learner
 * on.
 */
#include "engine/practice/copy_scoring.h"

#include <gtest/gtest.h>

#include "engine/practice/group_drawing.h"
#include "engine/practice/koch_course.h"
#include "engine/text/errors.h"

namespace blinkora {
namespace {

// Three groups of five, so 15 characters are sent in every test that uses them.
const std::vector<std::string> kSent = {"sauce", "kmrst", "ssass"};

TEST(CopyScoring, CountsEveryMark) {
    // s read as h twice, r missed, one extra x.
    const CopyScore score = scoreCopy(alignCopy(kSent, "hauce kmht sxsass"));
    // hauce gives 4 right and 1 wrong. kmht gives k, m and t right, r missed and s wrong. sxsass
    // gives 5 right with x extra. So 4 + 3 + 5 = 12.
    EXPECT_EQ(score.right, 12);
    EXPECT_EQ(score.wrong, 2);
    EXPECT_EQ(score.missed, 1);
    EXPECT_EQ(score.extra, 1);
    // sent() is 12 right + 2 wrong + 1 missed. total() comes out the same 15, so the extra x is in
    // neither.
    EXPECT_EQ(score.sent(), 15);
    EXPECT_EQ(score.total(), 15);
}

// The share right is of what was sent; extra characters are listed on their own and neither
// raise nor lower it.
TEST(CopyScoring, TheShareIsOfWhatWasSentAndExtrasAreListedApart) {
    const struct {
        const char* name;
        const char* typed;
        int right, total, percent;
        const char* extras;
    } cases[] = {
        {"all right", "sauce kmrst ssass", 15, 15, 100, ""},
        {"one extra", "sauce kmrsxt ssass", 15, 15, 100, "x"},
        {"extras at the end", "sauce kmrst ssass xyz", 15, 15, 100, "xyz"},
        {"one wrong and one extra", "hauce kmrst ssassq", 14, 15, 93, "q"},
        {"nothing typed", "", 0, 15, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto groups = alignCopy(kSent, c.typed);
        const CopyScore score = scoreCopy(groups);
        EXPECT_EQ(score.right, c.right);
        EXPECT_EQ(score.total(), c.total);
        // 14 of 15 is 93.3 %, reported as 93; the q shows up only among the extras.
        EXPECT_EQ(percentRight(score.right, score.total()), c.percent);
        EXPECT_EQ(extraCharacters(groups), c.extras);
    }
    // 42 of 50 sent and one extra: 84 %, not 42 of 51.
    std::vector<std::string> fifty(10, "kmkmk");
    std::string typed = joinGroups(fifty);
    // Each group is five characters and a space, so index 6 × i is the first character of group i;
    // eight flips leave 42 of 50 right.
    for (std::size_t at : {0u, 6u, 12u, 18u, 24u, 30u, 36u, 42u}) {
        typed[at] = typed[at] == 'k' ? 'm' : 'k';
    }
    const CopyScore score = scoreCopy(alignCopy(fifty, typed + "k"));
    EXPECT_EQ(score.extra, 1);
    EXPECT_EQ(percentRight(score.right, score.total()), 84);
}

// 0 of 0 gives 0. 1 of 200 is 0.5 % and 199 of 200 is 99.5 %, so halves round up.
TEST(CopyScoring, PercentRoundsToNearest) {
    const struct {
        int right, total, percent;
    } cases[] = {{0, 0, 0},  {0, 5, 0},   {5, 5, 100},    {1, 3, 33},
                 {2, 3, 67}, {1, 200, 1}, {199, 200, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + "/" + std::to_string(c.total));
        EXPECT_EQ(percentRight(c.right, c.total), c.percent);
    }
}

TEST(CopyScoring, ConfusionsMostFrequentFirst) {
    // kmrxt reads s as x once, and hhahh reads each of its four s as h while its a is right; the
    // pairs come back by count, highest first.
    const auto found = confusions(alignCopy(kSent, "sauce kmrxt hhahh"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].sent, 's');
    EXPECT_EQ(found[0].typed, 'h');
    EXPECT_EQ(found[0].count, 4);
    EXPECT_EQ(found[1].sent, 's');
    EXPECT_EQ(found[1].typed, 'x');
    EXPECT_EQ(found[1].count, 1);
}

TEST(CopyScoring, MostMissedCountsWrongAndMissedUpToTheLimit) {
    // s: read as h and as q, and missed once; k missed; t read as x.
    const auto groups = alignCopy(kSent, "hauce mrqx sass");
    const auto top = mostMissed(groups, 2);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].character, 's');
    EXPECT_EQ(top[0].count, 3);
    EXPECT_EQ(top[1].character, 'k');
    EXPECT_EQ(top[1].count, 1);
    // Only s, k and t have a miss, so a limit above three still returns three.
    EXPECT_EQ(mostMissed(groups, 10).size(), 3u);
    EXPECT_TRUE(mostMissed(alignCopy(kSent, "sauce kmrst ssass"), 5).empty());
}

TEST(KochCourse, LessonsGrowByOneCharacter) {
    EXPECT_EQ(kochLessonCharacters(1), "km");
    EXPECT_EQ(kochLessonCharacters(5), "kmrsua");
    EXPECT_EQ(kochLessonCharacters(39), std::string(kKochOrder));
    EXPECT_EQ(kKochOrder.size(), 40u);
    // Lesson n holds the first n + 1 characters of kKochOrder, so lessons run from 1 to 39.
    EXPECT_THROW(kochLessonCharacters(0), Error);
    EXPECT_THROW(kochLessonCharacters(40), Error);
}

// 899 of 1000 would round to 90 % under percentRight, yet it does not pass, so the mark is on the
// exact share right.
TEST(KochCourse, NextLessonOnlyAtNinetyPercent) {
    const struct {
        const char* name;
        int lesson, right, total;
        int next;  // 0: none
        char adds;
    } cases[] = {
        {"exactly 90 %", 5, 9, 10, 6, 'p'},
        {"all right", 1, 10, 10, 2, 'r'},
        {"just below 90 %", 5, 899, 1000, 0, 0},
        {"88 %", 5, 44, 50, 0, 0},
        {"the last lesson", 39, 50, 50, 0, 0},
        {"the lesson before the last", 38, 50, 50, 39, 'x'},
        {"nothing checked", 5, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto next = nextKochLesson(c.lesson, c.right, c.total);
        ASSERT_EQ(next.has_value(), c.next != 0);
        if (next) {
            EXPECT_EQ(next->lesson, c.next);
            EXPECT_EQ(next->adds, c.adds);
        }
    }
}

// Besides the 90 % mark, a run needs enough characters: 49 of 49 right is TooShort while 45 of 50
// passes. Lesson 39 ends as LastLesson with no next lesson.
TEST(KochCourse, ARunMovesTheCourseOnAtThePassMarkOverEnoughCharacters) {
    using Outcome = CourseStep::Outcome;
    const struct {
        const char* name;
        int lesson, right, total, sent;
        Outcome outcome;
        int next;
    } cases[] = {
        {"at the mark", 1, 45, 50, 50, Outcome::Passed, 2},
        {"over the mark", 4, 60, 60, 60, Outcome::Passed, 5},
        {"under the mark", 4, 44, 50, 50, Outcome::BelowMark, 0},
        {"just under, with extra typed", 4, 899, 1000, 990, Outcome::BelowMark, 0},
        {"right, but too short", 1, 49, 49, 49, Outcome::TooShort, 0},
        {"the last lesson", 39, 50, 50, 50, Outcome::LastLesson, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CourseStep step = kochCourseStep(c.lesson, c.right, c.total, c.sent);
        EXPECT_EQ(step.outcome, c.outcome);
        EXPECT_EQ(step.next ? step.next->lesson : 0, c.next);
    }
}

}  // namespace
}  // namespace blinkora
