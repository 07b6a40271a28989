#include "engine/morse/pattern_table.h"

#include <string_view>

namespace blinkora {
namespace {

struct Row {
    std::uint8_t code;
    std::string_view marks;  // '.' a dot, '-' a dash
};

// Every code with a pattern of its own. Only lower-case letters are listed: the text is
// lower-cased before playback, and a capital that slips through shows the error mark.
constexpr Row kRows[] = {
    {34, ".-..-."}, {36, "...-..-"}, {39, ".----."}, {40, "-.--.-"}, {41, "-.--.-"}, {43, ".-.-."},
    {44, "--..--"}, {45, "-....-"},  {46, ".-.-.-"}, {47, "-..-."},  {48, "-----"},  {49, ".----"},
    {50, "..---"},  {51, "...--"},   {52, "....-"},  {53, "....."},  {54, "-...."},  {55, "--..."},
    {56, "---.."},  {57, "----."},   {58, "---..."}, {61, "-...-"},  {63, "..--.."}, {64, ".--.-."},
    {95, "..--.-"}, {97, ".-"},      {98, "-..."},   {99, "-.-."},   {100, "-.."},   {101, "."},
    {102, "..-."},  {103, "--."},    {104, "...."},  {105, ".."},    {106, ".---"},  {107, "-.-"},
    {108, ".-.."},  {109, "--"},     {110, "-."},    {111, "---"},   {112, ".--."},  {113, "--.-"},
    {114, ".-."},   {115, "..."},    {116, "-"},     {117, "..-"},   {118, "...-"},  {119, ".--"},
    {120, "-..-"},  {121, "-.--"},   {122, "--.."},  {132, ".-.-"},  {229, ".--.-"}, {230, ".-.-"},
    {241, "--.--"}, {246, "---."},   {248, "---."},  {252, "..-"},
};

constexpr std::int32_t kDotUnits = 1;
constexpr std::int32_t kDashUnits = 3;
constexpr std::int32_t kErrorMarkUnits = 6;

// Cuts the marks into maximal runs and right-aligns them so the last run sits in slot 5.
// A row that is not dots and dashes, or needs more than six runs, stops the build: the
// throw cannot be evaluated in a constant expression.
constexpr CharPattern toPattern(std::string_view marks) {
    std::array<RunSlot, 6> runs{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < marks.size();) {
        const char mark = marks[i];
        if ((mark != '.' && mark != '-') || count == runs.size()) {
            throw "pattern rows hold at most six runs of '.' and '-'";
        }
        std::size_t end = i;
        while (end < marks.size() && marks[end] == mark) {
            ++end;
        }
        runs[count++] = {mark == '.' ? kDotUnits : kDashUnits, static_cast<std::int32_t>(end - i)};
        i = end;
    }
    CharPattern pattern;
    pattern.firstSlot = static_cast<std::int32_t>(runs.size() - count);
    for (std::size_t k = 0; k < count; ++k) {
        pattern.slots[runs.size() - count + k] = runs[k];
    }
    return pattern;
}

constexpr std::array<Lookup, 256> buildTable() {
    std::array<Lookup, 256> table{};
    CharPattern errorMark;
    errorMark.slots[5] = {kErrorMarkUnits, 1};
    errorMark.firstSlot = 5;
    for (std::size_t code = 0; code < table.size(); ++code) {
        if (code < 32 || code == 33) {
            table[code] = {LookupKind::EndOfPlayback, {}};
        } else if (code == 32) {
            table[code] = {LookupKind::WordPause, {}};
        } else {
            table[code] = {LookupKind::ErrorMark, errorMark};
        }
    }
    for (const Row& row : kRows) {
        table[row.code] = {LookupKind::Pattern, toPattern(row.marks)};
    }
    return table;
}

constexpr std::array<Lookup, 256> kTable = buildTable();

}  // namespace

Lookup lookup(std::uint8_t code) {
    return kTable[code];
}

}  // namespace blinkora
