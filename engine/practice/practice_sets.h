#pragma once

#include <string>

namespace blinkora {

// Where a practice run draws its characters from: a Koch lesson, the character set of one of
// the control panel's "Random" generators, or the learner's own characters.
enum class CharacterSet {
    KochLesson,
    LettersAZ,         // "Char A-Z"
    LettersNordic,     // "Char A-A"
    Digits,            // "Numbers"
    Mix,               // "Mix of all"
    MixNordic,         // "Mix of all + aoa"
    LettersAndDigits,  // "Char A-Z + Numbers"
    Own,
};

struct PracticeChoice {
    CharacterSet set = CharacterSet::KochLesson;
    int kochLesson = 1;  // used by KochLesson only
    std::string own;     // Windows-1252 bytes; used by Own only
};

// The characters a run draws from, as Windows-1252 bytes, each once, lower-case, in the set's
// own order. The generators' sets are what their draws can produce after the lower-casing the
// "Mix" fills apply. Characters the lamp can only show as an error mark (";", "<", ">" and
// anything else without a Morse pattern) are left out, and so are spaces: nobody can read
// them from the lamp. Throws Error when nothing readable is left (empty own characters) or the
// Koch lesson is outside 1..39.
std::string practiceCharacters(const PracticeChoice& choice);

// The set's name as the results show it: "Koch lesson 5", the generator's menu caption, or
// "Own: " and the characters.
std::string practiceSetName(const PracticeChoice& choice);

}  // namespace blinkora
