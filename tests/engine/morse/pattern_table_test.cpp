/*
 * Checks that lookup sorts every byte 0 to 255 into one of four kinds: a listed code gives its
 * Pattern, 32 gives the WordPause, bytes below 32 and byte 33 give EndOfPlayback, and every other
 * byte gives the one fixed ErrorMark pattern. Expected marks are written as dot-dash strings in
 * kExpectedRows, and render plays a CharPattern back into such a string for comparison. While
 * doing so, render also checks the slot layout, so a pattern with the right marks but the wrong
 * layout still fails. The PrintTo overloads let gtest name kinds and show slots in failure
 * messages.
 */
#include "engine/morse/pattern_table.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace blinkora {

// Readable failure messages instead of gtest's raw bytes.
void PrintTo(LookupKind kind, std::ostream* os) {
    // Indexed by the enum's numeric value, so this order has to match the declaration order of
    // LookupKind.
    constexpr const char* kNames[] = {"WordPause", "EndOfPlayback", "Pattern", "ErrorMark"};
    *os << kNames[static_cast<int>(kind)];
}

// A run prints as unit length times repeats, so three dots show as "1x3".
void PrintTo(const RunSlot& run, std::ostream* os) {
    *os << run.markUnits << "x" << run.repeats;
}

// All six slots are printed, including the empty ones below firstSlot, so a stray value in an
// unused slot shows up.
void PrintTo(const CharPattern& pattern, std::ostream* os) {
    *os << "firstSlot " << pattern.firstSlot << ":";
    for (const RunSlot& run : pattern.slots) {
        *os << " ";
        PrintTo(run, os);
    }
}

namespace {

// firstSlot is six minus the number of runs in marks: ".-..-." has five runs (. - .. - .), so its
// first slot is 1, and "-----" is one run, so 5. Some marks appear twice on purpose, as with 40
// and 41 or 246 and 248.
struct Row {
    int code;
    const char* marks;
    int firstSlot;
};

// The table as Morse is written on paper, kept apart from the engine's own source.
const Row kExpectedRows[] = {
    {34, ".-..-.", 1}, {36, "...-..-", 2}, {39, ".----.", 3}, {40, "-.--.-", 1}, {41, "-.--.-", 1},
    {43, ".-.-.", 1},  {44, "--..--", 3},  {45, "-....-", 3}, {46, ".-.-.-", 0}, {47, "-..-.", 2},
    {48, "-----", 5},  {49, ".----", 4},   {50, "..---", 4},  {51, "...--", 4},  {52, "....-", 4},
    {53, ".....", 5},  {54, "-....", 4},   {55, "--...", 4},  {56, "---..", 4},  {57, "----.", 4},
    {58, "---...", 4}, {61, "-...-", 3},   {63, "..--..", 3}, {64, ".--.-.", 1}, {95, "..--.-", 2},
    {97, ".-", 4},     {98, "-...", 4},    {99, "-.-.", 2},   {100, "-..", 4},   {101, ".", 5},
    {102, "..-.", 3},  {103, "--.", 4},    {104, "....", 5},  {105, "..", 5},    {106, ".---", 4},
    {107, "-.-", 3},   {108, ".-..", 3},   {109, "--", 5},    {110, "-.", 4},    {111, "---", 5},
    {112, ".--.", 3},  {113, "--.-", 3},   {114, ".-.", 3},   {115, "...", 5},   {116, "-", 5},
    {117, "..-", 4},   {118, "...-", 4},   {119, ".--", 4},   {120, "-..-", 3},  {121, "-.--", 3},
    {122, "--..", 4},  {132, ".-.-", 2},   {229, ".--.-", 2}, {230, ".-.-", 2},  {241, "--.--", 3},
    {246, "---.", 4},  {248, "---.", 4},   {252, "..-", 4},
};

// Plays the slots back into dots and dashes, checking the slot layout on the way.
std::string render(const CharPattern& pattern) {
    std::string marks;
    for (int slot = 0; slot < 6; ++slot) {
        const RunSlot& run = pattern.slots[static_cast<std::size_t>(slot)];
        // Runs sit right-aligned in the six slots, so every slot before firstSlot must still equal
        // a default RunSlot.
        if (slot < pattern.firstSlot) {
            EXPECT_EQ(run, RunSlot{}) << "slot " << slot << " below firstSlot";
            continue;
        }
        EXPECT_GT(run.repeats, 0) << "empty slot " << slot << " in use";
        EXPECT_TRUE(run.markUnits == 1 || run.markUnits == 3) << "slot " << slot;
        // Neighbouring runs must differ in unit length, which gives each pattern only one layout:
        // ".." must be a single run with repeats 2, not two runs of one dot.
        if (slot > pattern.firstSlot) {
            EXPECT_NE(run.markUnits, pattern.slots[static_cast<std::size_t>(slot - 1)].markUnits)
                << "runs " << slot - 1 << " and " << slot << " should have been one run";
        }
        // A one-unit run adds dots and a three-unit run adds dashes, repeats times.
        marks.append(static_cast<std::size_t>(run.repeats), run.markUnits == 1 ? '.' : '-');
    }
    return marks;
}

// The pattern every ErrorMark lookup must return: one run of unit length 6, repeated once, in the
// last slot.
CharPattern errorMark() {
    CharPattern pattern;
    pattern.slots[5] = {6, 1};
    pattern.firstSlot = 5;
    return pattern;
}

// For each row the kind must be Pattern, and both firstSlot and the rendered marks must match;
// ASSERT stops at a wrong kind because the pattern would mean nothing.
TEST(PatternTable, EveryListedCodeGivesItsPattern) {
    for (const Row& row : kExpectedRows) {
        SCOPED_TRACE("code " + std::to_string(row.code));
        const Lookup result = lookup(static_cast<std::uint8_t>(row.code));
        ASSERT_EQ(result.kind, LookupKind::Pattern);
        EXPECT_EQ(result.pattern.firstSlot, row.firstSlot);
        EXPECT_EQ(render(result.pattern), row.marks);
    }
}

TEST(PatternTable, EveryCodeHasItsOutcome) {
    // The map is used only to ask whether a code is listed; it decides which branch below applies.
    std::map<int, const Row*> listed;
    for (const Row& row : kExpectedRows) {
        listed[row.code] = &row;
    }
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const Lookup result = lookup(static_cast<std::uint8_t>(code));
        if (listed.count(code) != 0) {
            EXPECT_EQ(result.kind, LookupKind::Pattern);
        } else if (code == 32) {
            EXPECT_EQ(result.kind, LookupKind::WordPause);
            EXPECT_EQ(result.pattern, CharPattern{});
        } else if (code < 32 || code == 33) {
            EXPECT_EQ(result.kind, LookupKind::EndOfPlayback);
            EXPECT_EQ(result.pattern, CharPattern{});
        } else {
            EXPECT_EQ(result.kind, LookupKind::ErrorMark);
            EXPECT_EQ(result.pattern, errorMark());
        }
    }
}

// These patterns are built slot by slot and compared whole, empty slots included: "...-..-" for
// dollar is runs of 3 dots, 1 dash, 2 dots and 1 dash in slots 2 to 5.
TEST(PatternTable, EdgeCases) {
    CharPattern fullStop;
    fullStop.slots = {{{1, 1}, {3, 1}, {1, 1}, {3, 1}, {1, 1}, {3, 1}}};
    fullStop.firstSlot = 0;
    CharPattern dollar;
    dollar.slots = {{{}, {}, {1, 3}, {3, 1}, {1, 2}, {3, 1}}};
    dollar.firstSlot = 2;
    CharPattern letterA;
    letterA.slots = {{{}, {}, {}, {}, {1, 1}, {3, 1}}};
    letterA.firstSlot = 4;
    CharPattern zero;
    zero.slots[5] = {3, 5};
    zero.firstSlot = 5;

    const struct {
        const char* name;
        int code;
        LookupKind kind;
        CharPattern pattern;
    } cases[] = {
        {"full stop uses all six slots", 46, LookupKind::Pattern, fullStop},
        {"dollar is seven marks in four runs", 36, LookupKind::Pattern, dollar},
        {"letter a", 97, LookupKind::Pattern, letterA},
        {"digit 0 is one run", 48, LookupKind::Pattern, zero},
        {"capital A is not lower-cased here", 65, LookupKind::ErrorMark, errorMark()},
        {"a with diaeresis has no row", 228, LookupKind::ErrorMark, errorMark()},
        {"acute accent", 180, LookupKind::ErrorMark, errorMark()},
        {"y with diaeresis", 255, LookupKind::ErrorMark, errorMark()},
        {"carriage return ends playback", 13, LookupKind::EndOfPlayback, {}},
        {"code 0 ends playback", 0, LookupKind::EndOfPlayback, {}},
        {"exclamation mark ends playback", 33, LookupKind::EndOfPlayback, {}},
        {"space is the word pause", 32, LookupKind::WordPause, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Lookup result = lookup(static_cast<std::uint8_t>(c.code));
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.pattern, c.pattern);
    }
}

}  // namespace
}  // namespace blinkora
