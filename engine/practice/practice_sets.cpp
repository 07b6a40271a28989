/*
 * Works out which characters a practice run draws from and how the results name its set.
 * practiceCharacters takes the raw bytes of the choice (a Koch lesson's characters, the learner's
 * own or a generator's fixed set), lower-cases each and keeps only those lookup gives a Morse
 * pattern. It drops repeats so each first appearance keeps its place, and throws Error when
 * nothing is left.
 */
#include "engine/practice/practice_sets.h"

#include "engine/morse/pattern_table.h"
#include "engine/practice/koch_course.h"
#include "engine/text/cp1252.h"
#include "engine/text/errors.h"

namespace blinkora {
namespace {

constexpr char kARing = '\xE5';
constexpr char kAeLig = '\xE6';
constexpr char kOSlash = '\xF8';

// Every byte from first to last, both ends included: codeRange('0', '9') gives the ten digits, and
// an empty string comes back when first is past last.
std::string codeRange(int first, int last) {
    std::string text;
    for (int code = first; code <= last; ++code) {
        text.push_back(static_cast<char>(code));
    }
    return text;
}

// Every character the set's generator can put into the text, after its lower-casing.
std::string generatorCharacters(CharacterSet set) {
    switch (set) {
        case CharacterSet::LettersAZ:
            return codeRange('a', 'z');
        case CharacterSet::LettersNordic:
            return codeRange('a', 'z') + kARing + kAeLig + kOSlash;
        case CharacterSet::Digits:
            return codeRange('0', '9');
        case CharacterSet::Mix:
            return codeRange(43, 89);
        case CharacterSet::MixNordic:
            return codeRange(43, 90) + kARing + kAeLig;
        case CharacterSet::LettersAndDigits:
            return codeRange('0', '9') + codeRange('a', 'z');
        case CharacterSet::KochLesson:
        case CharacterSet::Own:
            break;
    }
    // KochLesson and Own reach this empty result, but rawCharacters handles both before it ever
    // asks here.
    return {};
}

std::string rawCharacters(const PracticeChoice& choice) {
    switch (choice.set) {
        case CharacterSet::KochLesson:
            return kochLessonCharacters(choice.kochLesson);
        case CharacterSet::Own:
            return choice.own;
        default:
            return generatorCharacters(choice.set);
    }
}

// Only a code that lookup maps to a pattern counts; every other kind is left out of the run.
bool readable(std::uint8_t code) {
    return lookup(code).kind == LookupKind::Pattern;
}

}  // namespace

std::string practiceCharacters(const PracticeChoice& choice) {
    std::string characters;
    // Lower-casing before the repeat check makes a letter and its capital one character: own "AaB"
    // gives "ab".
    for (char raw : rawCharacters(choice)) {
        const auto code = cp1252::toLower(static_cast<std::uint8_t>(raw));
        const auto c = static_cast<char>(code);
        if (readable(code) && characters.find(c) == std::string::npos) {
            characters.push_back(c);
        }
    }
    if (characters.empty()) {
        throw Error("There are no characters to practise: type some the lamp can show");
    }
    return characters;
}

std::string practiceSetName(const PracticeChoice& choice) {
    switch (choice.set) {
        case CharacterSet::KochLesson:
            return "Koch lesson " + std::to_string(choice.kochLesson);
        case CharacterSet::LettersAZ:
            return "Char A-Z";
        case CharacterSet::LettersNordic:
            return "Char A-A";
        case CharacterSet::Digits:
            return "Numbers";
        case CharacterSet::Mix:
            return "Mix of all";
        case CharacterSet::MixNordic:
            return "Mix of all + aoa";
        case CharacterSet::LettersAndDigits:
            return "Char A-Z + Numbers";
        case CharacterSet::Own:
            break;
    }
    // Own shows the characters exactly as typed, capitals and unreadable ones included, not the
    // filtered set.
    return "Own: " + choice.own;
}

}  // namespace blinkora
