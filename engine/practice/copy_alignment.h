#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace blinkora {

// How one character of a group came out in the copy.
enum class CopyMark {
    Right,   // sent and typed the same
    Wrong,   // sent one character, typed another in its place
    Missed,  // sent, nothing typed for it
    Extra,   // typed, nothing sent there
};

struct CopiedCharacter {
    CopyMark mark;
    char sent;   // '\0' for Extra
    char typed;  // '\0' for Missed
};

// One sent group beside what was typed for it. `typed` has no spaces; `cells` are in order
// and hold every sent character of the group exactly once.
struct GroupCopy {
    std::string sent;
    std::string typed;
    std::vector<CopiedCharacter> cells;
};

// Lines what was typed up with the groups that were sent (Windows-1252 bytes both). The typed
// text is lower-cased (the lamp's Caps Lock light may have locked capitals on) and any run of
// blanks, tabs or line breaks counts as one space. The alignment makes the fewest character
// errors; among those it keeps the learner's spaces where the groups' spaces are, but a
// missing, extra or doubled space is never an error, so two groups run together or one split
// in two still copy right. Extra characters go to the group they were typed in. Returns one
// GroupCopy per sent group; an empty answer gives every character Missed. Takes time and one
// byte of memory per pair of a sent and a typed character.
std::vector<GroupCopy> alignCopy(const std::vector<std::string>& sentGroups,
                                 std::string_view typed);

// The typed text as alignCopy reads it: lower-cased, blanks folded into single spaces, trimmed.
std::string normalizeCopy(std::string_view typed);

}  // namespace blinkora
