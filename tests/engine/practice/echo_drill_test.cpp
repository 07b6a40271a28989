/*
 * Drives EchoDrill through its round for each group: the group is played, its end time is noted,
 * and the typed answer is checked. The check yields a verdict: play again, show the answer, go to
 * the next group, or finish. A wrong answer replays the same group up to kMaxPlays plays. Each
 * group's result keeps the number of plays and the first answer, which is the one scored.
 */
#include "engine/practice/echo_drill.h"

#include <gtest/gtest.h>

#include "engine/text/errors.h"

namespace blinkora {
namespace {

using Next = EchoDrill::Next;

// Plays the current group once, ending at endMs, and answers at answerMs.
EchoDrill::Verdict playAndAnswer(EchoDrill& drill, std::string_view typed, std::int64_t endMs,
                                 std::int64_t answerMs) {
    drill.playStarted();
    // The answer time is counted from this end time, so it is set before check.
    drill.playEnded(endMs);
    return drill.check(typed, answerMs);
}

TEST(EchoDrill, RightMovesOnWithTheTimeToAnswer) {
    EchoDrill drill({"kmr", "sua"});
    // Upper-case KMR counts as right, and 2500 − 1000 gives the 1500 ms answer time.
    const auto first = playAndAnswer(drill, "KMR", 1000, 2500);
    EXPECT_TRUE(first.right);
    EXPECT_EQ(first.next, Next::NextGroup);
    EXPECT_EQ(first.answerMs, 1500);
    EXPECT_EQ(drill.group(), "sua");
    const auto last = playAndAnswer(drill, "sua", 5000, 5400);
    EXPECT_EQ(last.next, Next::Finished);
    EXPECT_TRUE(drill.finished());
    ASSERT_EQ(drill.results().size(), 2u);
    EXPECT_EQ(drill.results()[0].plays, 1);
}

TEST(EchoDrill, WrongPlaysAgainThenShowsTheAnswerAfterTheThirdPlay) {
    EchoDrill drill({"kmr", "sua"});
    EXPECT_EQ(playAndAnswer(drill, "kmt", 0, 10).next, Next::PlayAgain);
    EXPECT_EQ(drill.group(), "kmr");
    EXPECT_EQ(playAndAnswer(drill, "kmx", 20, 30).next, Next::PlayAgain);
    // The third wrong answer moves the drill on to sua without a fourth play.
    const auto third = playAndAnswer(drill, "km", 40, 50);
    EXPECT_FALSE(third.right);
    EXPECT_EQ(third.next, Next::ShowAnswer);
    EXPECT_EQ(third.answer, "kmr");
    EXPECT_EQ(drill.group(), "sua");
    ASSERT_EQ(drill.results().size(), 1u);
    EXPECT_FALSE(drill.results()[0].right);
    EXPECT_EQ(drill.results()[0].plays, EchoDrill::kMaxPlays);
    EXPECT_EQ(drill.results()[0].firstCopy.typed, "kmt") << "the first answer is the one scored";
}

TEST(EchoDrill, RightOnTheSecondPlayCountsAsRightButScoresTheFirstAnswer) {
    EchoDrill drill({"kmr"});
    playAndAnswer(drill, "kmt", 0, 1200);
    const auto second = playAndAnswer(drill, "kmr", 2000, 2300);
    EXPECT_TRUE(second.right);
    EXPECT_EQ(second.next, Next::Finished);
    EXPECT_TRUE(drill.results()[0].right);
    EXPECT_EQ(drill.results()[0].plays, 2);
    // The scored answer's result and time, not the last answer's.
    EXPECT_FALSE(drill.results()[0].firstRight);
    EXPECT_EQ(drill.results()[0].firstAnswerMs, 1200);
    ASSERT_EQ(drill.firstCopies().size(), 1u);
    EXPECT_EQ(drill.firstCopies()[0].typed, "kmt");
}

TEST(EchoDrill, NeedsAGroup) {
    // An empty list of groups throws.
    EXPECT_THROW(EchoDrill({}), Error);
}

}  // namespace
}  // namespace blinkora
