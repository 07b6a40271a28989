#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace blinkora {

// How one character of a group came out in the copy.
enum class CopyMark {
    Right,        // sent and typed the same
    Wrong,        // sent one character, typed another in its place
    Missed,       // sent, nothing typed for it
    Extra,        // typed, nothing sent there
    RanTogether,  // one of several sent characters whose marks together make the one typed
    Split,        // a sent character whose marks make the several typed for it
};

// A RanTogether run is a cell per sent character, the first with the character typed for the
// whole run and the others with typed '\0'. A Split is the sent character's cell with the first
// character typed for it, then a cell with sent '\0' for each further one.
struct CopiedCharacter {
    CopyMark mark;
    char sent;   // '\0' for Extra and for a Split's further characters
    char typed;  // '\0' for Missed and for a RanTogether run's further characters
};

// One sent group beside what was typed for it. `typed` has no spaces; `cells` are in order,
// hold every sent character of the group exactly once (in the cells whose sent is not '\0')
// and every character typed for it once (in the cells whose typed is not '\0').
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
// in two still copy right. Extra characters go to the group they were typed in. Characters of a
// group read as one whose Morse is theirs together ("ar" as +) ran together, and a character
// read as several whose Morse together is its own ("i" as "ee") was split: each such is one
// mistake to the alignment, as a wrong character is, so it is found wherever the Morse says
// so. Returns one GroupCopy per sent group; an empty answer gives every character Missed. Takes
// time and two bytes of memory per pair of a sent and a typed character.
std::vector<GroupCopy> alignCopy(const std::vector<std::string>& sentGroups,
                                 std::string_view typed);

// The typed text as alignCopy reads it: lower-cased, blanks folded into single spaces, trimmed.
std::string normalizeCopy(std::string_view typed);

}  // namespace blinkora
