#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace blinkora::cp1252 {

// Windows-1252, exactly: every byte 0x00..0xFF maps to one Unicode code point. The five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
// same value, as Windows' own conversion does, so every byte survives a round trip.
char32_t toUnicode(std::uint8_t byte);

// The byte for a code point. Code points with no byte in the code page (and lone UTF-16
// surrogates) become '?' (0x3F), the substitution Windows makes when it converts such text
// to the code page; the lamp then shows them as a question mark.
inline constexpr std::uint8_t kSubstitute = 0x3F;
std::uint8_t fromUnicode(char32_t codePoint);

// The code page's lower-casing: A..Z, the accented capitals 0xC0..0xDE except 0xD7 (x sign),
// and Š, Œ, Ž, Ÿ (0x8A, 0x8C, 0x8E, 0x9F). Every other byte is returned unchanged.
std::uint8_t toLower(std::uint8_t byte);

// Whole-text helpers over UTF-16 code units (the unit a QString holds), one byte per unit,
// so positions and lengths agree with the text widget's. A character outside the Basic
// Multilingual Plane is two surrogate units and so encodes as two '?'.
std::string encode(std::u16string_view text);
std::u16string decode(std::string_view bytes);
// Lower-cases every unit that has a byte in the code page by the byte rule above. A unit with
// no byte is left as it is (the user's text is not rewritten); it still reads as '?' wherever
// the text is encoded.
std::u16string toLower(std::u16string_view text);

}  // namespace blinkora::cp1252
