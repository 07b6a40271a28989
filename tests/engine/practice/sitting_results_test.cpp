/*
 * Checks the practice results' CSV export: how one field is quoted, the run table with the
 * per-character table below it, and that a tally counts only characters that were sent.
 */
#include "engine/practice/sitting_results.h"

#include <gtest/gtest.h>

namespace blinkora {
namespace {

// Quoting is needed only for a comma, a double quote, CR or LF; inner quotes are doubled, so a
// lone quote turns into four.
TEST(SittingResults, CsvFieldQuotesOnlyWhatNeedsIt) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Koch lesson 5", "Koch lesson 5"},
        {"", ""},
        {"Own: a,b", "\"Own: a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"\"", "\"\"\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvField(c.text), c.field);
    }
}

TEST(SittingResults, CsvHoldsRunsThenCharacters) {
    SittingResults results;
    results.addRun(
        {"14:05:09", "Own: k,m", "copy", 12, false, 9, 10, {}, "2026-03-01", "3", "kmkm"});
    results.addRun({"14:07:00",
                    "Koch lesson 1",
                    "echo",
                    15,
                    true,
                    0,
                    0,
                    {TimingKind::Usual, {15, 10}},
                    "2026-03-01",
                    "",
                    "k"});
    // kmkm copied as kmkk gets both k right and one m of two, the 100 and 50 below.
    results.tally(alignCopy({"kmkm"}, "kmkk"));
    // 9 of 10 shows as 90, while zero counts leave Right empty; an empty timing prints as lamp,
    // and a blank line parts the two tables.
    EXPECT_EQ(results.csv(),
              "Date,Time,Set,Mode,Speed (WpM),Space,Right (%),Interrupted,Timing,Groups\r\n"
              "2026-03-01,14:05:09,\"Own: k,m\",copy,12,3,90,no,lamp,kmkm\r\n"
              "2026-03-01,14:07:00,Koch lesson 1,echo,15,,,yes,usual 15/10 wpm,k\r\n"
              "\r\n"
              "Character,Sent,Right (%)\r\n"
              "k,2,100\r\n"
              "m,2,50\r\n");
}

TEST(SittingResults, TallyCountsSentCharactersNotExtras) {
    SittingResults results;
    // The copy's extra x is not counted as sent, and d, missing from the copy, gets 0 %.
    results.tally(alignCopy({"ab", "cd"}, "axb c"));
    const auto shares = results.characterShares();
    ASSERT_EQ(shares.size(), 4u);
    EXPECT_EQ(shares[0].character, 'a');
    EXPECT_EQ(shares[3].character, 'd');
    EXPECT_EQ(shares[3].percentRight, 0);
    EXPECT_EQ(results.characterTally().of('x').sent, 0);
}

}  // namespace
}  // namespace blinkora
