#include "engine/text/cp1252.h"

#include <array>

namespace blinkora::cp1252 {
namespace {

// Bytes 0x80..0x9F, the only range where the code page differs from Latin-1. The five bytes
// it leaves undefined keep the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr std::uint8_t kHighFirst = 0x80;
constexpr std::uint8_t kHighLast = 0x9F;

}  // namespace

char32_t toUnicode(std::uint8_t byte) {
    if (byte >= kHighFirst && byte <= kHighLast) {
        return kHighControls[byte - kHighFirst];
    }
    return byte;
}

std::uint8_t fromUnicode(char32_t codePoint) {
    // Everything outside 0x80..0x9F that Latin-1 shares with the code page maps directly.
    if (codePoint < kHighFirst || (codePoint > kHighLast && codePoint <= 0xFF)) {
        return static_cast<std::uint8_t>(codePoint);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) {
            return static_cast<std::uint8_t>(kHighFirst + i);
        }
    }
    return kSubstitute;
}

std::uint8_t toLower(std::uint8_t byte) {
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
        return static_cast<std::uint8_t>(byte + 0x20);
    }
    switch (byte) {
        case 0x8A:  // Š
        case 0x8C:  // Œ
        case 0x8E:  // Ž
            return static_cast<std::uint8_t>(byte + 0x10);
        case 0x9F:  // Ÿ
            return 0xFF;
        default:
            return byte;
    }
}

std::string encode(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t unit : text) {
        // A lone surrogate unit is no code point of its own; fromUnicode substitutes it.
        bytes.push_back(static_cast<char>(fromUnicode(unit)));
    }
    return bytes;
}

std::u16string decode(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        // Every code point of the code page lies in the Basic Multilingual Plane.
        text.push_back(static_cast<char16_t>(toUnicode(static_cast<std::uint8_t>(byte))));
    }
    return text;
}

std::u16string toLower(std::u16string_view text) {
    std::u16string lowered(text);
    for (char16_t& unit : lowered) {
        const std::uint8_t byte = fromUnicode(unit);
        if (byte != kSubstitute) {
            unit = static_cast<char16_t>(toUnicode(toLower(byte)));
        }
    }
    return lowered;
}

}  // namespace blinkora::cp1252
