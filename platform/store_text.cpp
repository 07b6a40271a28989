/*
 * Converts the engine's Windows-1252 text to UTF-8 and back for storage. cp1252::toUnicode and
 * cp1252::fromUnicode map between single code-page bytes and code points, and the code here only
 * encodes and decodes UTF-8 around them.
 */
#include "platform/store_text.h"

#include <cstdint>

#include "engine/text/cp1252.h"

namespace blinkora {
namespace {

void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3f)));
    } else {
        // Example: 0x20AC gives 0xE2, 0x82, 0xAC.
        out.push_back(static_cast<char>(0xe0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3f)));
    }
}

// The length of the sequence a lead byte starts, or 0 for a byte that cannot lead one.
std::size_t sequenceLength(std::uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xe0) == 0xc0) {
        return 2;
    }
    if ((lead & 0xf0) == 0xe0) {
        return 3;
    }
    return (lead & 0xf8) == 0xf0 ? 4 : 0;
}

}  // namespace

std::string utf8FromCp1252(std::string_view cp1252Text) {
    std::string out;
    // This reserves one output byte per input byte; longer sequences grow the string.
    out.reserve(cp1252Text.size());
    for (const char byte : cp1252Text) {
        appendUtf8(out, cp1252::toUnicode(static_cast<std::uint8_t>(byte)));
    }
    return out;
}

std::string cp1252FromUtf8(std::string_view utf8Text) {
    std::string out;
    std::size_t at = 0;
    while (at < utf8Text.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8Text[at]);
        const std::size_t length = sequenceLength(lead);
        // An invalid lead byte, or a sequence cut short by the end, becomes one substitute byte,
        // and decoding resumes at the next byte. Continuation bytes are not checked.
        if (length == 0 || at + length > utf8Text.size()) {
            out.push_back(static_cast<char>(cp1252::kSubstitute));
            ++at;
            continue;
        }
        // 0x7f >> length keeps the lead byte's payload bits: 0x1f, 0x0f or 0x07 for 2, 3 or 4
        // bytes. Example: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t i = 1; i < length; ++i) {
            point = (point << 6) | (static_cast<std::uint8_t>(utf8Text[at + i]) & 0x3f);
        }
        out.push_back(static_cast<char>(cp1252::fromUnicode(point)));
        at += length;
    }
    return out;
}

}  // namespace blinkora
