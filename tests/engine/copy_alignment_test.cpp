/*
 * Tests alignCopy, which matches typed text against the groups that were sent, and normalizeCopy,
 * which cleans typed text. The written helper turns the aligned result into a compact string so
 * that each expectation reads as one line. The table cases show that a typed space does not decide
 * where a group ends, that capitals and runs of blanks make no difference, and that a group left
 * out entirely is marked as missed rather than shifting the groups that follow.
 */
#include "engine/copy_alignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blinkora {
namespace {

// A copy written out compactly: right characters as themselves, "{s>h}" s read as h, "{s>}"
// s missed, "{>x}" x typed extra; groups separated by " | ".
std::string written(const std::vector<GroupCopy>& groups) {
    std::string text;
    for (const GroupCopy& group : groups) {
        // The separator goes only between groups. An empty first group would leave text empty, so
        // no separator would follow it.
        text += text.empty() ? "" : " | ";
        for (const CopiedCharacter& cell : group.cells) {
            // Each CopyMark value has its own notation, so a change in the mark of any cell shows
            // up in the compared string.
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
            }
        }
    }
    return text;
}

const std::vector<std::string> kTwoGroups = {"sauce", "kmrst"};
const std::vector<std::string> kThreeGroups = {"sauce", "kmrst", "aptlo"};

// Each row is run under SCOPED_TRACE so a failure names its row. All rows share the fixed groups
// above, which keeps the expectations short.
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
    // Every row is checked even after one fails, because EXPECT_EQ does not stop the test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(alignCopy(c.sent, c.typed)), c.expected);
    }
}

// An extra character stays in its group's typed text ("aptxlo"), while sent keeps the original
// five characters. The typed spaces are dropped even though one of them was missing between the
// second and third groups.
TEST(CopyAlignment, TypedTextPerGroupHasNoSpaces) {
    const auto groups = alignCopy(kThreeGroups, "sauce kmrstaptxlo");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].typed, "sauce");
    EXPECT_EQ(groups[1].typed, "kmrst");
    EXPECT_EQ(groups[2].typed, "aptxlo");
    EXPECT_EQ(groups[2].sent, "aptlo");
}

// With no groups sent, the typed text cannot produce any groups.
TEST(CopyAlignment, NothingSentGivesNoGroups) {
    EXPECT_TRUE(alignCopy({}, "abc").empty());
}

// CR, LF and tab each count as blanks. A run of them becomes one space, blanks at both ends are
// trimmed, and a byte above 0x7F is lowered along with the ASCII letters.
TEST(CopyAlignment, NormalizeFoldsBlanksAndLowerCasesTheCodePage) {
    EXPECT_EQ(normalizeCopy("  Ab\r\n\tC\xC5  "), "ab c\xE5");
    EXPECT_EQ(normalizeCopy(""), "");
}

}  // namespace
}  // namespace blinkora
