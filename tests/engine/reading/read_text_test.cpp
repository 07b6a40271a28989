// The text and the plot's history the window keeps from a reading.

#include "engine/reading/read_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/light/reading_history.h"

namespace blinkora::testing {
namespace {

constexpr ReadSymbol kGap{ReadSymbol::Kind::WordSpace, 0};

// Cast through uint8_t so that bytes above 0x7F, such as 0xC4, keep their value where char is
// signed.
ReadSymbol letter(char c) {
    return {ReadSymbol::Kind::Character, static_cast<std::uint8_t>(c)};
}

struct TextRow {
    const char* name;
    std::vector<ReadSymbol> symbols;
    const char* text;
};

class ReadTextOf : public ::testing::TestWithParam<TextRow> {};

// Feeds each symbol in turn and compares the Windows-1252 bytes of the result.
TEST_P(ReadTextOf, PutsOneSpaceBetweenWords) {
    ::blinkora::ReadText text;
    for (const ReadSymbol& s : GetParam().symbols) {
        text.add(s);
    }
    EXPECT_EQ(text.cp1252(), GetParam().text);
}

// A word space is written only when a character follows it. Leading and trailing gaps vanish, and
// repeated gaps give one space.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadTextOf,
    ::testing::Values(TextRow{"Characters", {letter('s'), letter('o'), letter('s')}, "sos"},
                      TextRow{"WordGap", {letter('a'), kGap, letter('b')}, "a b"},
                      TextRow{"GapBeforeTheFirstCharacter", {kGap, letter('e')}, "e"},
                      TextRow{"TwoGapsInARow", {letter('a'), kGap, kGap, letter('b')}, "a b"},
                      TextRow{"GapAtTheEnd", {letter('a'), kGap}, "a"},
                      TextRow{"Windows1252", {letter('\xC4'), letter('*')}, "\xC4*"}),
    [](const auto& row) { return std::string(row.param.name); });

// A gap still waiting for a character is dropped by clear, so no space comes before b.
TEST(ReadTextOf, ClearForgetsAPendingGap) {
    ::blinkora::ReadText text;
    text.add(letter('a'));
    text.add(kGap);
    text.clear();
    text.add(letter('b'));
    EXPECT_EQ(text.cp1252(), "b");
}

TEST(ReadingHistoryOf, KeepsTheLastSpanOfTheReadingsTime) {
    ReadingHistory history(10'000);
    // This adds 251 readings 100 ms apart over 25 s. With a 10 s span, the ones kept run from 15
    // 000 to 25 000 inclusive, 101 in all.
    for (double t = 0; t <= 25'000; t += 100) {
        history.add({t, true, {}, t / 100, 50, false});
    }
    ASSERT_FALSE(history.readings().empty());
    EXPECT_DOUBLE_EQ(history.readings().front().timeMs, 15'000);
    EXPECT_DOUBLE_EQ(history.readings().back().timeMs, 25'000);
    EXPECT_EQ(history.readings().size(), 101u);
}

}  // namespace
}  // namespace blinkora::testing
