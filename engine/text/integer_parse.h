#pragma once

#include <string_view>

namespace blinkora {

// The integer conversion used for every numeric field (Speed, Space, port numbers):
// leading blanks (spaces and control characters up to ' '), an optional '+' or '-', then
// either decimal digits, or '$', 'x', 'X', '0x' or '0X' followed by hexadecimal digits in
// either case. Nothing may follow the digits, not even a blank. The value must fit a 32-bit
// signed integer (hexadecimal may also give the full 32-bit pattern, e.g. "$FFFFFFFF" is -1).
// Throws Error("'<text>' is not a valid integer value") otherwise; <text> is the input as given.
int parseInteger(std::string_view text);

}  // namespace blinkora
