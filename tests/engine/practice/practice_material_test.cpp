// Words, callsigns, QSO phrases and a learner's text: drawn only from the characters of the run,
// weighted by the characters missed, and pinned for one seed.

#include "engine/practice/practice_material.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "engine/practice/koch_course.h"
#include "engine/text/errors.h"

namespace blinkora {
namespace {

// Collects every distinct item drawn over seeds 0 to seeds − 1, ten items a draw, adaptive, with
// the given tally or an empty one.
std::set<std::string> drawnOver(Material material, std::string_view characters, int seeds,
                                const CharacterTally& tally = {}) {
    std::set<std::string> seen;
    for (int seed = 0; seed < seeds; ++seed) {
        for (const std::string& group : drawMaterial(material, characters, 10, true, tally, seed)) {
            seen.insert(group);
        }
    }
    return seen;
}

// The words of a Koch lesson, listed here by hand from the lesson's characters: exactly these
// come up, and nothing with a character not yet learned.
TEST(PracticeMaterial, WordsOfAKochLessonUseOnlyItsCharacters) {
    const struct {
        const char* name;
        int lesson;
        std::set<std::string> words;
    } cases[] = {
        {"lesson 5: k m r s u a", 5, {"a", "as", "ask", "us", "mark"}},
        {"lesson 6 adds p", 6, {"a", "as", "up", "ask", "us", "mark", "pass"}},
        {"lesson 8 adds t and l",
         8,
         {"a", "as", "at", "all", "up", "part", "small", "put", "must", "ask", "us", "last",
          "start", "mark", "usual", "talk", "pass"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Over 200 seeds each listed word must come up and no other, so the set is compared whole.
        EXPECT_EQ(drawnOver(Material::Words, kochLessonCharacters(c.lesson), 200), c.words);
    }
    // From lesson 9 on, the words are not listed; each drawn word is only checked to use the
    // lesson's characters.
    for (int lesson = 9; lesson <= kLastKochLesson; ++lesson) {
        const std::string characters = kochLessonCharacters(lesson);
        for (const std::string& word : drawnOver(Material::Words, characters, 20)) {
            ASSERT_EQ(word.find_first_not_of(characters), std::string::npos)
                << "lesson " << lesson << ": " << word;
        }
    }
}

TEST(PracticeMaterial, ALessonWithoutAWordOrACallsignSaysSo) {
    const struct {
        const char* name;
        Material material;
        std::string characters;
    } cases[] = {
        {"no word of k and m", Material::Words, kochLessonCharacters(1)},
        {"no callsign without a digit", Material::Callsigns, kochLessonCharacters(16)},
        {"no callsign without a prefix", Material::Callsigns, "0123456789xyz"},
        {"no phrase of m and r", Material::Phrases, "mr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each set has nothing of the asked material to draw from, so drawMaterial throws, as it
        // does for a count of zero.
        EXPECT_THROW(drawMaterial(c.material, c.characters, 5, true, {}, 1), Error);
    }
    EXPECT_THROW(drawMaterial(Material::Words, "abcdefghijklmnopqrstuvwxyz", 0, true, {}, 1),
                 Error);
}

TEST(PracticeMaterial, CallsignsFollowPrefixPatterns) {
    // An optional prefix of one or two letters, a digit and a slash, then one or two letters, a
    // digit and one to three letters, and an optional /p.
    const std::regex shape("([a-z]{1,2}[0-9]/)?[a-z]{1,2}[0-9][a-z]{1,3}(/p)?");
    const std::string all = kochLessonCharacters(kLastKochLesson);
    const std::set<std::string> calls = drawnOver(Material::Callsigns, all, 100);
    bool portable = false;
    for (const std::string& call : calls) {
        EXPECT_TRUE(std::regex_match(call, shape)) << call;
        portable = portable || call.find('/') != std::string::npos;
    }
    // Over 100 seeds, at least one call must carry a slash.
    EXPECT_TRUE(portable) << "now and then a portable call";
    // Lesson 22 has the digits 0 and 5 and not yet "/": only plain calls of its characters.
    const std::string lesson = kochLessonCharacters(22);
    for (const std::string& call : drawnOver(Material::Callsigns, lesson, 50)) {
        EXPECT_EQ(call.find_first_not_of(lesson), std::string::npos) << call;
        // Every call holds a digit, and in lesson 22 only 0 or 5 can be it.
        EXPECT_NE(call.find_first_of("05"), std::string::npos) << call;
        EXPECT_EQ(call.find('/'), std::string::npos) << call;
    }
}

TEST(PracticeMaterial, PhrasesPlayAsTheirGroups) {
    const std::string all = kochLessonCharacters(kLastKochLesson);
    const std::set<std::string> groups = drawnOver(Material::Phrases, all, 100);
    // Phrases come back split into single groups, never with a space inside.
    EXPECT_TRUE(groups.count("cq") && groups.count("599") && groups.count("73"));
    for (const std::string& group : groups) {
        EXPECT_EQ(group.find(' '), std::string::npos) << group;
    }
}

// Words and callsigns come up by the characters missed, as groups do.
TEST(PracticeMaterial, AdaptiveDrawingFavoursWhatHoldsTheCharactersMissed) {
    // p is missed 100 times, and k, m, r, s, u and a are right 100 times each.
    CharacterTally tally;
    for (int i = 0; i < 100; ++i) {
        tally.add('p', false);
        for (char right : std::string_view("kmrsua")) {
            tally.add(right, true);
        }
    }
    const std::string characters = kochLessonCharacters(6);
    std::map<bool, int> even;
    std::map<bool, int> adaptive;
    for (int seed = 0; seed < 300; ++seed) {
        for (bool weighted : {false, true}) {
            for (const std::string& word :
                 drawMaterial(Material::Words, characters, 10, weighted, tally, seed)) {
                // Counts the drawn words with and without a p, for even and adaptive drawing
                // apart.
                ++(weighted ? adaptive : even)[word.find('p') != std::string::npos];
            }
        }
    }
    // The odds of a word with p rise by half at least.
    EXPECT_GT(2 * adaptive[true] * even[false], 3 * even[true] * adaptive[false]);
}

TEST(PracticeMaterial, TheSameSeedDrawsTheSame) {
    const std::string all = kochLessonCharacters(kLastKochLesson);
    EXPECT_EQ(drawMaterial(Material::Callsigns, all, 4, true, {}, 7),
              drawMaterial(Material::Callsigns, all, 4, true, {}, 7));
    // Pinned, so that a change of the drawing shows up here first.
    EXPECT_EQ(drawMaterial(Material::Words, kochLessonCharacters(8), 4, false, {}, 1),
              (std::vector<std::string>{"us", "a", "start", "all"}));
}

TEST(PracticeMaterial, ATextIsPlayedInPiecesFromWhereTheLastEnded) {
    // The text is lower-cased and split at whitespace. The ; is dropped from fox; while the full
    // stop of dog. stays, and a word left empty is not counted.
    TextPieces text("The QUICK brown\r\nfox; jumps \xE9 over\tthe lazy dog.");
    EXPECT_EQ(text.wordCount(), 9u) << "the \xE9 alone left nothing to play";
    EXPECT_EQ(text.next(4), (std::vector<std::string>{"the", "quick", "brown", "fox"}));
    EXPECT_EQ(text.next(4), (std::vector<std::string>{"jumps", "over", "the", "lazy"}));
    // The third piece wraps to the start, so the next piece begins at word 2.
    EXPECT_EQ(text.next(3), (std::vector<std::string>{"dog.", "the", "quick"}));
    EXPECT_EQ(text.position(), 2u);
    // Text with no playable word throws.
    EXPECT_THROW(TextPieces(" ;;; \r\n "), Error);
}

}  // namespace
}  // namespace blinkora
