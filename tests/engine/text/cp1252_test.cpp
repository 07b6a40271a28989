/*
 * Tests the Windows-1252 codec: single bytes to code points and back, whole strings through decode
 * and encode, the substitute for code points with no byte, and lower-casing of bytes and of UTF-16
 * text. Each table-driven test loops over its rows under SCOPED_TRACE, so a failure names the row
 * that broke.
 */
#include "engine/text/cp1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace blinkora::cp1252 {
namespace {

// Formats a code point as "U+" and at least four upper-case hex digits, so 0x20AC gives "U+20AC"
// and 0x1F600 gives "U+1F600"; sixteen bytes hold even eight digits with the prefix and the
// terminator.
std::string hex(char32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(value));
    return buffer;
}

// The range where Windows-1252 differs from Latin-1, from the code page's published chart.
TEST(Cp1252, HighControlRangeBothWays) {
    // Each row is checked in both directions, so toUnicode and fromUnicode are pinned to the same
    // pairs, including the bytes whose code point has the same value.
    const struct {
        std::uint8_t byte;
        char32_t codePoint;
    } cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E},
        {0x85, 0x2026}, {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030},
        {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C},
        {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC},
        {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
        {0x9E, 0x017E}, {0x9F, 0x0178},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(c.codePoint));
        EXPECT_EQ(toUnicode(c.byte), c.codePoint);
        EXPECT_EQ(fromUnicode(c.codePoint), c.byte);
    }
}

// Only bytes outside 0x80..0x9F must decode to the code point of the same value; inside that range
// the test above pins the values and this one checks only the round trip.
TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        SCOPED_TRACE(value);
        if (byte < 0x80 || byte >= 0xA0) {
            EXPECT_EQ(toUnicode(byte), char32_t{byte});
        }
        EXPECT_EQ(fromUnicode(toUnicode(byte)), byte);
        all.push_back(static_cast<char>(byte));
    }
    // Decoding gives one UTF-16 unit per byte, so the 256 bytes must come back as 256 units and
    // encode to the same string.
    const std::u16string text = decode(all);
    EXPECT_EQ(text.size(), 256u);
    EXPECT_EQ(encode(text), all);
}

// Code points in 0x80..0x9F whose byte decodes to something else, code points just past one with a
// byte, surrogates and characters beyond the BMP all encode to kSubstitute.
TEST(Cp1252, CodePointsWithoutAByteBecomeQuestionMarks) {
    const char32_t cases[] = {
        0x0080,  // its byte is the euro sign's
        0x009F, 0x0100, 0x0153 + 1, 0x20AD, 0xD800, 0xDFFF, 0xFFFD, 0xFFFF, 0x1F600, 0x10FFFF,
    };
    for (char32_t codePoint : cases) {
        SCOPED_TRACE(hex(codePoint));
        EXPECT_EQ(fromUnicode(codePoint), kSubstitute);
    }
}

TEST(Cp1252, EncodeWorksOnCodeUnits) {
    // The literal is split because "\x80b" would be read as a single hex escape that swallows the
    // b.
    EXPECT_EQ(encode(u"a\u20ACb"),
              "a\x80"
              "b");
    EXPECT_EQ(encode(u"x\U0001F600y"), "x??y");  // a surrogate pair is two units
    // A plain array is used because a lone surrogate cannot be written in a u"" literal; the
    // length 3 is passed explicitly.
    const char16_t loneSurrogate[] = {u'a', 0xDC00, u'b'};
    EXPECT_EQ(encode(std::u16string_view(loneSurrogate, 3)), "a?b");
    EXPECT_EQ(encode(u""), "");
    EXPECT_EQ(decode("\x80\x9F"), u"\u20AC\u0178");
}

TEST(Cp1252, ToLowerByte) {
    const struct {
        const char* name;
        std::uint8_t byte;
        std::uint8_t lower;
    } cases[] = {
        {"A", 'A', 'a'},
        {"Z", 'Z', 'z'},
        {"at sign before A", '@', '@'},
        {"bracket after Z", '[', '['},
        {"already lower", 'q', 'q'},
        {"digit", '7', '7'},
        {"S caron", 0x8A, 0x9A},
        {"OE ligature", 0x8C, 0x9C},
        {"Z caron", 0x8E, 0x9E},
        {"Y diaeresis", 0x9F, 0xFF},
        {"A grave", 0xC0, 0xE0},
        {"A ring", 0xC5, 0xE5},
        {"AE", 0xC6, 0xE6},
        {"O slash", 0xD8, 0xF8},
        {"thorn", 0xDE, 0xFE},
        {"times sign", 0xD7, 0xD7},
        {"sharp s", 0xDF, 0xDF},
        {"small s caron", 0x9A, 0x9A},
        {"small a grave", 0xE0, 0xE0},
        {"small y diaeresis", 0xFF, 0xFF},
        {"euro sign", 0x80, 0x80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toLower(c.byte), c.lower);
    }
}

TEST(Cp1252, ToLowerChangesOnlyCapitals) {
    int changed = 0;
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const std::uint8_t lower = toLower(byte);
        if (lower != byte) {
            ++changed;
            // Each changed byte must already be lower-case once changed, so no capital maps to
            // another capital.
            EXPECT_EQ(toLower(lower), lower) << "byte " << value;
        }
    }
    EXPECT_EQ(changed, 26 + 30 + 4);  // A..Z, 0xC0..0xDE but 0xD7, Š Œ Ž Ÿ
}

TEST(Cp1252, ToLowerText) {
    // The text overload applies the byte rule to each unit that has a byte.
    EXPECT_EQ(toLower(u"Start ÆØÅ ŠŒŽŸ ×ß"), u"start æøå šœžÿ ×ß");
    // Characters the code page lacks are kept, not replaced.
    EXPECT_EQ(toLower(u"Ā\U0001F600A"), u"Ā\U0001F600a");
    EXPECT_EQ(toLower(u""), u"");
}

}  // namespace
}  // namespace blinkora::cp1252
