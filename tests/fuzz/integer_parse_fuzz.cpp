// The integer conversion of the numeric fields on arbitrary text, against a reference built on
// std::from_chars: same value for every text it accepts, the conversion error with the text
// for every other.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/errors.h"
#include "engine/text/integer_parse.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Digits of the given base, all of them, nothing after; nullopt for anything else.
std::optional<std::uint64_t> digits(std::string_view text, int base) {
    if (text.empty()) {
        return std::nullopt;
    }
    // from_chars would take a sign of its own; the field's sign was read already.
    if (text[0] == '-' || text[0] == '+') {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> reference(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') {
        ++i;
    }
    text.remove_prefix(i);
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        text.remove_prefix(1);
        base = 16;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    // Leading zeros do not count against the size.
    const std::size_t first = text.find_first_not_of('0');
    const std::string_view significant = first == std::string_view::npos
                                             ? text.substr(text.empty() ? 0 : text.size() - 1)
                                             : text.substr(first);
    const auto value = digits(significant, base);
    if (!value) {
        return std::nullopt;
    }
    if (base == 16) {
        if (*value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
        const auto bits = static_cast<std::uint32_t>(*value);
        return static_cast<int>(negative ? 0u - bits : bits);
    }
    if (*value > (negative ? 2147483648u : 2147483647u)) {
        return std::nullopt;
    }
    return static_cast<int>(negative ? -static_cast<std::int64_t>(*value)
                                     : static_cast<std::int64_t>(*value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> expected = reference(text);
    try {
        const int value = blinkora::parseInteger(text);
        FUZZ_CHECK(expected.has_value());
        FUZZ_CHECK(value == *expected);
    } catch (const blinkora::Error& e) {
        FUZZ_CHECK(!expected.has_value());
        // what() is a C string: a NUL in the text ends the message there.
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        FUZZ_CHECK(std::string_view(e.what()) == std::string_view(message.c_str()));
    }
    return 0;
}
