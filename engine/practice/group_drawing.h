#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/practice/character_tally.h"

namespace blinkora {

struct DrawingOptions {
    int groups = 10;      // 1 or more
    int groupLength = 5;  // 1 or more
    bool adaptive = true;
};

// A character's share of the draws, relative to the others: 100 for a character always copied
// right, rising towards 400 for one always missed, 250 for one not yet sent. The floor of 100
// keeps every character coming up; the ceiling keeps a weak one from crowding out the rest.
int drawingWeight(CharacterTally::Count count);

// Draws the groups of a run from `characters` (each once, Windows-1252 bytes). Every character
// comes up at least once when the run has room for all of them; the other places are drawn by
// drawingWeight when adaptive, evenly otherwise. The same seed, characters, options and tally
// give the same groups on every machine. Throws Error for empty characters or a count below 1.
std::vector<std::string> drawGroups(std::string_view characters, const DrawingOptions& options,
                                    const CharacterTally& tally, std::uint64_t seed);

// The groups as the lamp plays them: separated by single spaces.
std::string joinGroups(const std::vector<std::string>& groups);

}  // namespace blinkora
