#include "engine/text/integer_parse.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/errors.h"

namespace blinkora {
namespace {

std::optional<std::uint32_t> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint32_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint32_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint32_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Hexadecimal is read as a 32-bit pattern: any value up to FFFFFFFF is accepted and taken as
// the signed integer with those bits ("$FFFFFFFF" is -1), and a minus sign negates it with
// wrap-around ("-$80000000" stays INT_MIN). A value needing more than 32 bits is an error;
// leading zeros do not count against it.
std::optional<int> parseHex(std::string_view digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        const auto digit = hexDigit(c);
        if (!digit || value > 0x0FFFFFFFu) {
            return std::nullopt;
        }
        value = (value << 4) | *digit;
    }
    return static_cast<int>(negative ? 0u - value : value);
}

// Decimal must fit a 32-bit signed integer together with its sign: "-2147483648" is the
// smallest value, "2147483648" is an error.
std::optional<int> parseDecimal(std::string_view digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

bool isHexPrefix(char c) {
    return c == '$' || c == 'x' || c == 'X';
}

std::optional<int> parse(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view rest = text.substr(i);
    if (!rest.empty() && isHexPrefix(rest[0])) {
        return parseHex(rest.substr(1), negative);
    }
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        return parseHex(rest.substr(2), negative);
    }
    return parseDecimal(rest, negative);
}

}  // namespace

int parseInteger(std::string_view text) {
    if (const auto value = parse(text)) {
        return *value;
    }
    throw Error("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace blinkora
