/*
 * Inverts the pattern table. On the first call, each code with a pattern is folded into an array
 * indexed by its marks as a number, keeping the canonical code where patterns collide. Each later
 * call encodes its marks the same way and indexes that array.
 */
#include "engine/morse/marks_to_code.h"

#include <array>

#include "engine/morse/pattern_table.h"

namespace blinkora {
namespace {

// A pattern of up to seven marks as one number: a leading 1, then one bit per mark (1 a dash).
constexpr std::size_t kMaxMarks = 7;
using ReverseTable = std::array<std::uint8_t, std::size_t{1} << (kMaxMarks + 1)>;

bool isLetter(std::uint8_t code) {
    // Codes from 192 up count as letters, so 230 wins over 132 for the same pattern.
    return (code >= 'a' && code <= 'z') || code >= 192;
}

// True when `challenger` should replace `holder` as the code read for their shared pattern.
bool isCanonicalOver(std::uint8_t challenger, std::uint8_t holder) {
    if (isLetter(challenger) != isLetter(holder)) {
        return isLetter(challenger);
    }
    return challenger < holder;
}

std::size_t keyOf(const CharPattern& pattern) {
    std::size_t key = 1;
    for (std::int32_t slot = pattern.firstSlot; slot < 6; ++slot) {
        const RunSlot& run = pattern.slots[static_cast<std::size_t>(slot)];
        for (std::int32_t i = 0; i < run.repeats; ++i) {
            // Each run adds one bit per repeat, a dash being a three-unit run. Slots before
            // firstSlot are unused.
            key = (key << 1) | (run.markUnits == 3 ? 1u : 0u);
        }
    }
    return key;
}

ReverseTable buildReverseTable() {
    ReverseTable table;
    table.fill(kUnreadable);
    for (unsigned code = 0; code < 256; ++code) {
        const Lookup found = lookup(static_cast<std::uint8_t>(code));
        if (found.kind != LookupKind::Pattern) {
            continue;
        }
        std::uint8_t& slot = table[keyOf(found.pattern)];
        const auto candidate = static_cast<std::uint8_t>(code);
        if (slot == kUnreadable || isCanonicalOver(candidate, slot)) {
            slot = candidate;
        }
    }
    return table;
}

}  // namespace

std::uint8_t codeForMarks(std::string_view marks) {
    static const ReverseTable table = buildReverseTable();
    if (marks.empty() || marks.size() > kMaxMarks) {
        return kUnreadable;
    }
    std::size_t key = 1;
    for (const char mark : marks) {
        if (mark != '.' && mark != '-') {
            return kUnreadable;
        }
        // The leading 1 keeps lengths apart: '-.' becomes 1, 3, then 6 (binary 110), while '.'
        // becomes 2.
        key = (key << 1) | (mark == '-' ? 1u : 0u);
    }
    return table[key];
}

}  // namespace blinkora
