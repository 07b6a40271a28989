/*
 * Checks drawGroups, which draws a run of groups from a character set with a seed. When the
 * options ask for adaptive drawing, it weights each character by drawingWeight of its tally of
 * sent and right. DrawingOptions is given as number of groups, group length and adaptive, as the
 * sizes of the returned runs show. The tests cover the weight's bounds, that every character of
 * the set comes up, that a seed repeats its draw, and joinGroups.
 */
#include "engine/practice/group_drawing.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/practice/koch_course.h"
#include "engine/text/errors.h"

namespace blinkora {
namespace {

// Adds up how often each character is drawn over seeds 0 to runs − 1.
std::map<char, int> countDraws(std::string_view characters, const DrawingOptions& options,
                               const CharacterTally& tally, int runs) {
    std::map<char, int> counts;
    for (int seed = 0; seed < runs; ++seed) {
        for (const std::string& group : drawGroups(characters, options, tally, seed)) {
            for (char c : group) {
                ++counts[c];
            }
        }
    }
    return counts;
}

// The first right of the sent characters are tallied as right and the rest as missed.
CharacterTally tallyOf(char character, int sent, int right) {
    CharacterTally tally;
    for (int i = 0; i < sent; ++i) {
        tally.add(character, i < right);
    }
    return tally;
}

TEST(GroupDrawing, WeightStaysBetweenFloorAndCeiling) {
    // No record gives 250; 100 of 100 right gives 102, and 100 missed gives 397.
    EXPECT_EQ(drawingWeight({0, 0}), 250);
    EXPECT_EQ(drawingWeight({100, 100}), 102);
    EXPECT_EQ(drawingWeight({100, 0}), 397);
    for (int sent = 0; sent <= 60; ++sent) {
        for (int right = 0; right <= sent; ++right) {
            const int weight = drawingWeight({sent, right});
            ASSERT_GE(weight, 100);
            ASSERT_LT(weight, 400);
            // One more right, capped at sent, must never raise the weight.
            ASSERT_GE(weight, drawingWeight({sent, std::min(right + 1, sent)}))
                << "a miss more never draws a character less";
        }
    }
}

// Whatever the learner's record, a run with room for the whole set brings every character,
// in groups of the asked shape drawn from the set only.
TEST(GroupDrawing, EveryCharacterComesUpInEveryRun) {
    const std::string characters = kochLessonCharacters(39);
    // k is missed 500 times and every other character is right 500 times, so k is weighted far
    // above the rest.
    CharacterTally lopsided = tallyOf('k', 500, 0);
    for (char c : characters.substr(1)) {
        for (int i = 0; i < 500; ++i) {
            lopsided.add(c, true);
        }
    }
    for (int seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        // 10 groups of 5 give 50 places for the 40 characters of lesson 39.
        const auto groups = drawGroups(characters, {10, 5, true}, lopsided, seed);
        ASSERT_EQ(groups.size(), 10u);
        std::string all;
        for (const std::string& group : groups) {
            ASSERT_EQ(group.size(), 5u);
            all += group;
        }
        for (char c : characters) {
            ASSERT_NE(all.find(c), std::string::npos) << c;
        }
        ASSERT_EQ(all.find_first_not_of(characters), std::string::npos);
    }
}

TEST(GroupDrawing, ASetLargerThanTheRunIsDrawnWithoutRepeats) {
    // Ten characters for a run of four places, drawn with an empty tally.
    const auto groups = drawGroups("abcdefghij", {1, 4, true}, {}, 7);
    ASSERT_EQ(groups.size(), 1u);
    std::map<char, int> seen;
    for (char c : groups[0]) {
        EXPECT_EQ(++seen[c], 1) << c;
    }
}

TEST(GroupDrawing, AdaptiveDrawsTheMissedCharacterMoreOften) {
    CharacterTally tally = tallyOf('k', 100, 0);
    for (int i = 0; i < 100; ++i) {
        tally.add('m', true);
    }
    const auto adaptive = countDraws("km", {10, 5, true}, tally, 100);
    // k, never right, must come up more than three times as often as m. Without adaptive drawing,
    // the two stay within 10 % of each other.
    EXPECT_GT(adaptive.at('k'), 3 * adaptive.at('m'));
    const auto even = countDraws("km", {10, 5, false}, tally, 100);
    EXPECT_LT(even.at('k'), even.at('m') * 11 / 10);
    EXPECT_GT(even.at('k'), even.at('m') * 9 / 10);
}

TEST(GroupDrawing, TheSameSeedDrawsTheSameGroups) {
    const CharacterTally tally = tallyOf('s', 4, 1);
    EXPECT_EQ(drawGroups("kmrsua", {3, 4, true}, tally, 42),
              drawGroups("kmrsua", {3, 4, true}, tally, 42));
    EXPECT_NE(drawGroups("kmrsua", {3, 4, true}, tally, 42),
              drawGroups("kmrsua", {3, 4, true}, tally, 43));
    // Pinned, so that a change of the drawing shows up here and not only in a learner's runs.
    EXPECT_EQ(drawGroups("kmrsua", {2, 5, true}, tally, 1),
              (std::vector<std::string>{"samrm", "umkuk"}));
}

TEST(GroupDrawing, RefusesARunWithNothingToDraw) {
    // An empty set, zero groups and a zero group length each throw.
    EXPECT_THROW(drawGroups("", {10, 5, true}, {}, 1), Error);
    EXPECT_THROW(drawGroups("km", {0, 5, true}, {}, 1), Error);
    EXPECT_THROW(drawGroups("km", {10, 0, true}, {}, 1), Error);
}

TEST(GroupDrawing, JoinSeparatesGroupsBySingleSpaces) {
    EXPECT_EQ(joinGroups({"abc", "de"}), "abc de");
    EXPECT_EQ(joinGroups({}), "");
}

}  // namespace
}  // namespace blinkora
