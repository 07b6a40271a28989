#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/practice/character_tally.h"

namespace blinkora {

// What a run plays besides random groups.
enum class Material {
    Words,      // common English words
    Callsigns,  // amateur radio callsigns made from real prefixes: k1abc, dl2xyz, ve3/g4abc
    Phrases,    // QSO phrases and abbreviations: cq, de, rst 599, qth, 73
};

// The built-in lists, lower-case Windows-1252: a few hundred common English words (most common
// first), and the phrases and abbreviations of a QSO (a phrase may be several groups).
std::span<const std::string_view> commonWords();
std::span<const std::string_view> qsoPhrases();

// Draws `count` (1 or more) items of `material` made only of `characters` (each once, lower-case
// Windows-1252), as the groups a run plays: a phrase of two words gives two groups. Words and
// phrases are drawn from the lists; a callsign is a prefix, a digit and one to three letters,
// now and then with a portable prefix ("ve3/") or suffix ("/p") where "/" is allowed. When
// adaptive, an item comes up in proportion to the mean drawingWeight of its characters (a
// callsign's letters and digit are drawn by drawingWeight each); otherwise evenly. The same
// seed gives the same groups on every machine. Throws Error, saying what is missing, when no
// item can be made of the characters (Koch lesson 1 has no word; a callsign needs a digit).
std::vector<std::string> drawMaterial(Material material, std::string_view characters, int count,
                                      bool adaptive, const CharacterTally& tally,
                                      std::uint64_t seed);

// A text the learner opened, played in pieces: lower-cased, with every character the lamp
// cannot show taken out and blanks and line breaks folded into single spaces.
class TextPieces {
public:
    // cp1252Text: the whole text. Throws Error when nothing playable is left.
    explicit TextPieces(std::string_view cp1252Text);

    // The next `words` (1 or more) words as groups, going on from where the last piece ended
    // and starting over after the end of the text.
    std::vector<std::string> next(int words);
    std::size_t wordCount() const { return words_.size(); }
    // Where the next piece starts, as an index of the words.
    std::size_t position() const { return position_; }

private:
    std::vector<std::string> words_;
    std::size_t position_ = 0;
};

}  // namespace blinkora
