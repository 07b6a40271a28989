/*
 * Checks the label and the character string that each PracticeChoice gives. A choice is built from
 * the set kind, a Koch lesson number and the learner's own text.
 */
#include "engine/practice/practice_sets.h"

#include <gtest/gtest.h>

#include "engine/text/errors.h"

namespace blinkora {
namespace {

// Written out by hand from the "Random" menu's draws; ";", "<" and ">" have no Morse pattern.
TEST(PracticeSets, CharactersOfEachSet) {
    const struct {
        PracticeChoice choice;
        const char* name;
        const char* characters;
    } cases[] = {
        {{CharacterSet::KochLesson, 3, ""}, "Koch lesson 3", "kmrs"},
        {{CharacterSet::LettersAZ, 1, ""}, "Char A-Z", "abcdefghijklmnopqrstuvwxyz"},
        {{CharacterSet::LettersNordic, 1, ""},
         "Char A-A",
         "abcdefghijklmnopqrstuvwxyz\xE5\xE6\xF8"},
        {{CharacterSet::Digits, 1, ""}, "Numbers", "0123456789"},
        {{CharacterSet::Mix, 1, ""}, "Mix of all", "+,-./0123456789:=?@abcdefghijklmnopqrstuvwxy"},
        {{CharacterSet::MixNordic, 1, ""},
         "Mix of all + aoa",
         "+,-./0123456789:=?@abcdefghijklmnopqrstuvwxyz\xE5\xE6"},
        {{CharacterSet::LettersAndDigits, 1, ""},
         "Char A-Z + Numbers",
         "0123456789abcdefghijklmnopqrstuvwxyz"},
        {{CharacterSet::Own, 1, "Abba, <C>"}, "Own: Abba, <C>", "ab,c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(practiceSetName(c.choice), c.name);
        EXPECT_EQ(practiceCharacters(c.choice), c.characters);
    }
}

TEST(PracticeSets, NothingReadableToPractiseIsAnError) {
    // Empty own text, or text of unplayable characters only, throws.
    EXPECT_THROW(practiceCharacters({CharacterSet::Own, 1, ""}), Error);
    EXPECT_THROW(practiceCharacters({CharacterSet::Own, 1, " ;<>"}), Error);
    // Lesson 40 is past the last Koch lesson.
    EXPECT_THROW(practiceCharacters({CharacterSet::KochLesson, 40, ""}), Error);
}

}  // namespace
}  // namespace blinkora
