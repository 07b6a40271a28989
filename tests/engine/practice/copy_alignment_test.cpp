/*
 * Tests alignCopy, which lines a learner's typed copy up against the sent groups. It returns one
 * GroupCopy per sent group, marking each cell Right, Wrong, Missed, Extra, RanTogether or Split,
 * and records the group's typed text without spaces. written turns that result into a compact
 * notation so each case can state its expected alignment as one string. The cases show that typed
 * spaces do not decide where groups break, that case is folded, and that run-together and split
 * characters are recognised by their Morse. A seeded random test checks that the number of
 * mistakes equals the plain edit distance of the texts with spaces removed. normalizeCopy is
 * tested at the end.
 */
#include "engine/practice/copy_alignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/practice/group_drawing.h"

namespace blinkora {
namespace {

// A copy written out compactly: right characters as themselves, "{s>h}" s read as h, "{s>}"
// s missed, "{>x}" x typed extra, "{ar>+}" a and r ran together into +, "{i>ee}" i split into
// ee; groups separated by " | ".
std::string written(const std::vector<GroupCopy>& groups) {
    std::string text;
    for (const GroupCopy& group : groups) {
        // The separator goes only between groups, so a result with a single group has no bars.
        text += text.empty() ? "" : " | ";
        const auto& cells = group.cells;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const CopiedCharacter& cell = cells[i];
            switch (cell.mark) {
                case CopyMark::Right:
                    text += cell.sent;
                    break;
                case CopyMark::Wrong:
                    text += std::string("{") + cell.sent + ">" + cell.typed + "}";
                    break;
                case CopyMark::Missed:
                    text += std::string("{") + cell.sent + ">}";
                    break;
                case CopyMark::Extra:
                    text += std::string("{>") + cell.typed + "}";
                    break;
                // Only the first cell of a run-together carries the typed character; the cells
                // that follow have typed '\0' and are folded into the same brace, so "ar" read as
                // "+" prints "{ar>+}".
                case CopyMark::RanTogether: {
                    text += std::string("{") + cell.sent;
                    const char typed = cell.typed;
                    // The loop moves i forward so the outer loop skips the folded cells; a
                    // RanTogether cell that has its own typed character opens a new brace instead.
                    for (; i + 1 < cells.size() && cells[i + 1].mark == CopyMark::RanTogether &&
                           cells[i + 1].typed == '\0';
                         ++i) {
                        text += cells[i + 1].sent;
                    }
                    text += std::string(">") + typed + "}";
                    break;
                }
                // A split works the other way round: the first cell holds the sent character and
                // the first typed one, and each following cell, with sent '\0', adds one more
                // typed character, so i read as "ee" prints "{i>ee}".
                case CopyMark::Split:
                    text += std::string("{") + cell.sent + ">" + cell.typed;
                    for (; i + 1 < cells.size() && cells[i + 1].mark == CopyMark::Split &&
                           cells[i + 1].sent == '\0';
                         ++i) {
                        text += cells[i + 1].typed;
                    }
                    text += "}";
                    break;
            }
        }
    }
    return text;
}

const std::vector<std::string> kTwoGroups = {"sauce", "kmrst"};
const std::vector<std::string> kThreeGroups = {"sauce", "kmrst", "aptlo"};

TEST(CopyAlignment, MarksEachCharacterOfEachGroup) {
    const struct {
        const char* name;
        std::vector<std::string> sent;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"exact copy", kTwoGroups, "sauce kmrst", "sauce | kmrst"},
        {"one wrong character", kTwoGroups, "hauce kmrst", "{s>h}auce | kmrst"},
        {"a missed character", kTwoGroups, "suce kmrst", "s{a>}uce | kmrst"},
        {"an extra character", kTwoGroups, "sauce kmxrst", "sauce | km{>x}rst"},
        {"an extra character at the end", kTwoGroups, "sauce kmrstq", "sauce | kmrst{>q}"},
        {"a lost space", kThreeGroups, "sauce kmrstaptlo", "sauce | kmrst | aptlo"},
        {"a misplaced space", kThreeGroups, "sauc ekmrst aptlo", "sauce | kmrst | aptlo"},
        {"every space in the wrong place", kThreeGroups, "sau cekm rsta ptlo",
         "sauce | kmrst | aptlo"},
        {"two groups run together", kTwoGroups, "saucekmrst", "sauce | kmrst"},
        {"run together with a mistake", kTwoGroups, "saucekmrsl", "sauce | kmrs{t>l}"},
        {"extra and doubled spaces", kTwoGroups, "  sau ce\n\t kmrst  ", "sauce | kmrst"},
        {"capitals from the lit Caps Lock", kTwoGroups, "SAUCE kMRST", "sauce | kmrst"},
        {"an empty answer", kTwoGroups, "", "{s>}{a>}{u>}{c>}{e>} | {k>}{m>}{r>}{s>}{t>}"},
        {"only blanks", kTwoGroups, " \n ", "{s>}{a>}{u>}{c>}{e>} | {k>}{m>}{r>}{s>}{t>}"},
        {"a lost group", kThreeGroups, "sauce aptlo", "sauce | {k>}{m>}{r>}{s>}{t>} | aptlo"},
        {"the last group lost", kThreeGroups, "sauce kmrst",
         "sauce | kmrst | {a>}{p>}{t>}{l>}{o>}"},
        {"the first group lost", kThreeGroups, "kmrst aptlo",
         "{s>}{a>}{u>}{c>}{e>} | kmrst | aptlo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(alignCopy(c.sent, c.typed)), c.expected);
    }
}

// Characters whose Morse together is what was read, and one whose Morse is several read.
TEST(CopyAlignment, FindsCharactersRunTogetherOrSplit) {
    const struct {
        const char* name;
        std::vector<std::string> sent;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"two run together", {"pari"}, "p+i", "p{ar>+}i"},
        {"three run together", {"stet"}, "sk", "s{tet>k}"},
        {"one split in two", {"pari"}, "paree", "par{i>ee}"},
        {"one split in three", {"sat"}, "eeeat", "{s>eee}at"},
        {"run together and split in one group", {"pari"}, "p+ee", "p{ar>+}{i>ee}"},
        {"in the second group", kTwoGroups, "sauce kmriet", "sauce | kmr{s>ie}t"},
        {"a wrong character whose Morse is no join", {"pari"}, "pxri", "p{a>x}ri"},
        {"never across a word space", {"a", "r"}, "+", "{a>+} | {r>}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(alignCopy(c.sent, c.typed)), c.expected);
    }
}

// Plain Levenshtein distance, written for the test without any regard to spaces.
int editDistance(const std::string& a, const std::string& b) {
    // Keeps one row of the table: before row[j] is overwritten it holds the value from the row
    // above, and diagonal carries that row's value at j-1.
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = static_cast<int>(j);
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            // The cheapest of a deletion, an insertion, or a substitution that costs nothing when
            // the characters are equal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string withoutSpaces(std::string text) {
    // Only ' ' is removed, which is enough because space is the only blank in the random test's
    // alphabet.
    std::erase(text, ' ');
    return text;
}

// Over many random copies of random runs: every sent character is accounted for once in its
// own group, every typed one once in order, and the mistakes are exactly as few as the
// characters alone allow, wherever the learner put spaces.
TEST(CopyAlignment, FewestMistakesAndEveryCharacterAccountedFor) {
    // A fixed seed makes every run draw the same 2000 cases; shifting right by 8 drops the low
    // bits, which cycle with short periods in a power-of-two linear congruential generator.
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    const std::string alphabet = "kmrs ";
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE(round);
        // Sent groups take 1 to 4 groups of 1 to 5 characters drawn by next(4), so they never hold
        // a space; typed text is 0 to 24 characters drawn by next(5), so it can.
        std::vector<std::string> sent(1 + next(4));
        for (std::string& group : sent) {
            for (std::uint32_t i = 0, n = 1 + next(5); i < n; ++i) {
                group.push_back(alphabet[next(4)]);
            }
        }
        std::string typed;
        for (std::uint32_t i = 0, n = next(25); i < n; ++i) {
            typed.push_back(alphabet[next(5)]);
        }
        const auto groups = alignCopy(sent, typed);
        ASSERT_EQ(groups.size(), sent.size());
        std::string allTyped;
        int mistakes = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            std::string sentBack;
            for (const CopiedCharacter& cell : groups[g].cells) {
                // Every cell except an Extra one gives back its sent character, and together they
                // must rebuild the group in order.
                if (cell.mark != CopyMark::Extra) {
                    sentBack.push_back(cell.sent);
                }
                mistakes += cell.mark == CopyMark::Right ? 0 : 1;
            }
            ASSERT_EQ(sentBack, sent[g]);
            allTyped += groups[g].typed;
        }
        ASSERT_EQ(allTyped, withoutSpaces(typed));
        // Each non-Right cell counts as one mistake, and the total must equal the edit distance
        // between sent and typed with all spaces removed, so misplaced spaces never cost anything.
        ASSERT_EQ(mistakes, editDistance(withoutSpaces(joinGroups(sent)), withoutSpaces(typed)));
    }
}

TEST(CopyAlignment, TypedTextPerGroupHasNoSpaces) {
    // The typed text has no space between the last two groups, yet the stray x still stays in the
    // third group's typed text, while its sent text is unchanged.
    const auto groups = alignCopy(kThreeGroups, "sauce kmrstaptxlo");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].typed, "sauce");
    EXPECT_EQ(groups[1].typed, "kmrst");
    EXPECT_EQ(groups[2].typed, "aptxlo");
    EXPECT_EQ(groups[2].sent, "aptlo");
}

TEST(CopyAlignment, NothingSentGivesNoGroups) {
    // With nothing sent there is nothing to align against, so the typed text gives no groups at
    // all.
    EXPECT_TRUE(alignCopy({}, "abc").empty());
}

TEST(CopyAlignment, NormalizeFoldsBlanksAndLowerCasesTheCodePage) {
    // Leading and trailing blanks are dropped, each inner run of spaces, returns, newlines and
    // tabs becomes one space, and letters are lower-cased, including the byte above 127 here.
    EXPECT_EQ(normalizeCopy("  Ab\r\n\tC\xC5  "), "ab c\xE5");
    EXPECT_EQ(normalizeCopy(""), "");
}

}  // namespace
}  // namespace blinkora
