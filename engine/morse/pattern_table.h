#pragma once

#include <array>
#include <cstdint>

namespace blinkora {

// One run of equal marks. markUnits is the length of each mark in dot lengths (1 dot,
// 3 dash, 6 error mark); repeats is how many such marks follow one another. {0, 0} is empty.
struct RunSlot {
    std::int32_t markUnits = 0;
    std::int32_t repeats = 0;
    friend bool operator==(const RunSlot&, const RunSlot&) = default;
};

// A character's marks as up to six runs. A pattern of r runs fills slots 6 - r .. 5 in order
// (the last run always sits in slot 5); slots below firstSlot stay empty.
struct CharPattern {
    std::array<RunSlot, 6> slots{};
    std::int32_t firstSlot = 6;
    friend bool operator==(const CharPattern&, const CharPattern&) = default;
};

enum class LookupKind {
    WordPause,      // code 32
    EndOfPlayback,  // codes 0..31 and 33
    Pattern,        // a listed character
    ErrorMark,      // every other code from 34 up: one 6-unit mark in slot 5
};

struct Lookup {
    LookupKind kind;
    CharPattern pattern;  // filled for Pattern and ErrorMark, empty otherwise
};

// What the lamp shows for one Windows-1252 character code.
Lookup lookup(std::uint8_t code);

}  // namespace blinkora
