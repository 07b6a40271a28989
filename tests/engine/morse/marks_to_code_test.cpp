#include "engine/morse/marks_to_code.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/morse/pattern_table.h"
#include "engine/reading/morse_reader.h"

namespace blinkora {
namespace {

std::string marksOf(const CharPattern& pattern) {
    std::string marks;
    for (std::int32_t slot = pattern.firstSlot; slot < 6; ++slot) {
        const RunSlot& run = pattern.slots[static_cast<std::size_t>(slot)];
        marks.append(static_cast<std::size_t>(run.repeats), run.markUnits == 1 ? '.' : '-');
    }
    return marks;
}

// The codes that share a pattern with another, and the one each reads back as.
struct SharedPattern {
    std::uint8_t flashed;
    std::uint8_t read;
};
constexpr SharedPattern kShared[] = {
    {41, 40},    // ) reads as (
    {132, 230},  // „ reads as æ: a letter before punctuation
    {248, 246},  // ø reads as ö: the lower of two letters
    {252, 117},  // ü reads as u
};

std::uint8_t expectedReadBack(std::uint8_t code) {
    for (const SharedPattern& shared : kShared) {
        if (shared.flashed == code) {
            return shared.read;
        }
    }
    return code;
}

TEST(MarksToCode, EveryFlashedCharacterReadsBackAsItselfOrItsCanonicalTwin) {
    int patterns = 0;
    for (unsigned code = 0; code < 256; ++code) {
        const Lookup found = lookup(static_cast<std::uint8_t>(code));
        if (found.kind != LookupKind::Pattern) {
            continue;
        }
        ++patterns;
        EXPECT_EQ(codeForMarks(marksOf(found.pattern)),
                  expectedReadBack(static_cast<std::uint8_t>(code)))
            << "code " << code;
    }
    EXPECT_EQ(patterns, 58);
}

TEST(MarksToCode, MarksNoCharacterHasReadAsThePlaceholder) {
    const char* const unknown[] = {"", "........", "......", "--------", "..--", "x", ".-. "};
    for (const char* marks : unknown) {
        EXPECT_EQ(codeForMarks(marks), kUnreadable) << '"' << marks << '"';
    }
}

}  // namespace
}  // namespace blinkora
