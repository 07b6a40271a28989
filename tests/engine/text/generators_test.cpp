// The practice texts' random numbers and draws, without any window.

#include "engine/text/generators.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace blinkora {
namespace {

struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// Known values of the generator, worked out by hand from seed := seed * 134775813 + 1
// (mod 2^32) and r(n) = (seed * n) div 2^32.
struct Step {
    const char* name;
    std::uint32_t seedBefore;
    std::uint32_t n;
    std::uint32_t seedAfter;
    std::uint32_t r;
};

void PrintTo(const Step& row, std::ostream* out) {
    *out << row.name;
}

class RandomStep : public ::testing::TestWithParam<Step> {};

TEST_P(RandomStep, AdvancesTheSeedAndScalesItToN) {
    const Step& row = GetParam();
    PracticeRandom random(row.seedBefore);
    EXPECT_EQ(random.r(row.n), row.r);
    EXPECT_EQ(random.seedValue(), row.seedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    KnownValues, RandomStep,
    ::testing::Values(
        // 0 * 134775813 + 1 = 1; 1 * 10 < 2^32.
        Step{"FromZero", 0, 10, 1, 0},
        // 1 * 134775813 + 1 = 134775814; 134775814 * 100 = 13477581400 = 3.14 * 2^32.
        Step{"FromOne", 1, 100, 134775814, 3},
        // (2^32 - 1) * 134775813 + 1 = -134775812 = 4160191484 (mod 2^32);
        // 4160191484 * 36 = 149766893424 = 34.87 * 2^32: the product needs 64 bits.
        Step{"FromTheLargestSeed", 0xFFFFFFFFu, 36, 4160191484u, 34},
        // 134775814 * 134775813 + 1 = 3698175007 (mod 2^32); * 50 = 43.05 * 2^32.
        Step{"SecondStepFromOne", 134775814u, 50, 3698175007u, 43}),
    RowName());

TEST(PracticeRandom, ASeriesFromOneSeedRepeatsExactly) {
    // Seeds 1, 134775814, 3698175007, 870078620 scaled to 26.
    PracticeRandom random(0);
    std::u16string letters;
    for (int i = 0; i < 4; ++i) {
        letters.push_back(drawLetter(random));
    }
    EXPECT_EQ(letters, u"aawf");
}

// Each draw at the edges of its range. Every seed below is the one whose next value is the
// smallest that scales to the wanted r(n): next = ceil(r * 2^32 / n), seed = (next - 1) times
// the inverse of 134775813 modulo 2^32.
struct DrawCase {
    const char* name;
    char16_t (*draw)(PracticeRandom&);
    std::uint32_t seed;
    char16_t expected;
};

void PrintTo(const DrawCase& row, std::ostream* out) {
    *out << row.name;
}

class Draw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Draw, MapsTheRandomNumberToItsCharacter) {
    const DrawCase& row = GetParam();
    PracticeRandom random(row.seed);
    EXPECT_EQ(row.draw(random), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Draw,
    ::testing::Values(DrawCase{"LetterZ", drawLetter, 1586579582u, u'z'},               // r(26)=25
                      DrawCase{"NordicZ", drawLetterOrNordic, 3773047257u, u'z'},       // r(29)=25
                      DrawCase{"NordicARing", drawLetterOrNordic, 520029078u, u'å'},    // 26
                      DrawCase{"NordicAe", drawLetterOrNordic, 2211069062u, u'æ'},      // 27
                      DrawCase{"NordicOSlash", drawLetterOrNordic, 3253018179u, u'ø'},  // 28
                      DrawCase{"DigitNine", drawDigit, 3266113454u, u'9'},              // r(10)=9
                      DrawCase{"MixFirst", drawMix, 649090867u, u'+'},                  // r(47)=0
                      DrawCase{"MixLast", drawMix, 4272637233u, u'Y'},                  // 46
                      DrawCase{"MixAoaZ", drawMixOrNordic, 241681154u, u'Z'},           // r(50)=47
                      DrawCase{"MixAoaARing", drawMixOrNordic, 3024432300u, u'å'},      // 48
                      DrawCase{"MixAoaAe", drawMixOrNordic, 1512216150u, u'æ'},         // 49
                      DrawCase{"AlnumNine", drawLetterOrDigit, 1722832691u, u'9'},      // r(36)=9
                      DrawCase{"AlnumA", drawLetterOrDigit, 1742386267u, u'a'},         // 10
                      DrawCase{"AlnumZ", drawLetterOrDigit, 4275413720u, u'z'}),        // 35
    RowName());

TEST(AppendGroups, GivesFiveHundredGroupsOfFiveDrawsAndASpace) {
    int draws = 0;
    std::u16string text;
    appendGroups(
        [&draws] {
            ++draws;
            return u'x';
        },
        [&text](char16_t c) { text.push_back(c); });
    EXPECT_EQ(draws, 2500);
    ASSERT_EQ(text.size(), 3000u);
    std::u16string group = u"xxxxx ";
    for (std::size_t i = 0; i < text.size(); i += 6) {
        ASSERT_EQ(text.substr(i, 6), group) << "group at " << i;
    }
}

}  // namespace
}  // namespace blinkora
