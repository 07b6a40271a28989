// The Windows-1252 codec and lower-casing on arbitrary bytes and arbitrary UTF-16 text (the
// input read as little-endian 16-bit units). Properties: bytes survive decode and encode; a
// unit encodes to the byte that decodes to it, or to '?' when no byte does; lower-casing keeps
// the length, is idempotent and agrees with the byte rule for every unit that has a byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/cp1252.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace cp = blinkora::cp1252;

// The byte of each BMP unit that has one, by searching the decoding direction, so the
// encoding direction is checked against the table rather than against itself.
struct Inverse {
    Inverse() {
        for (int b = 0; b < 256; ++b) {
            const char32_t unit = cp::toUnicode(static_cast<std::uint8_t>(b));
            FUZZ_CHECK(unit < byteOf.size());
            FUZZ_CHECK(byteOf[unit] < 0);
            byteOf[unit] = b;
        }
    }
    std::array<int, 0x10000> byteOf = makeEmpty();

private:
    static std::array<int, 0x10000> makeEmpty() {
        std::array<int, 0x10000> empty{};
        empty.fill(-1);
        return empty;
    }
};

const Inverse& inverse() {
    static const Inverse table;
    return table;
}

void checkBytes(std::string_view bytes) {
    const std::u16string text = cp::decode(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    FUZZ_CHECK(cp::encode(text) == bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        const std::uint8_t lower = cp::toLower(byte);
        FUZZ_CHECK(cp::toLower(lower) == lower);
    }
}

void checkText(std::u16string_view text) {
    const std::string bytes = cp::encode(text);
    FUZZ_CHECK(bytes.size() == text.size());
    const std::u16string lowered = cp::toLower(text);
    FUZZ_CHECK(lowered.size() == text.size());
    FUZZ_CHECK(cp::toLower(lowered) == lowered);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int byteOf = inverse().byteOf[text[i]];
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byteOf < 0) {
            FUZZ_CHECK(byte == cp::kSubstitute);
            FUZZ_CHECK(lowered[i] == text[i]);
        } else {
            FUZZ_CHECK(byte == byteOf);
            FUZZ_CHECK(lowered[i] == cp::toUnicode(cp::toLower(byte)));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    checkText(text);
    return 0;
}
