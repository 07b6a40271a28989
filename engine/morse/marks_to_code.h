#pragma once

#include <cstdint>
#include <string_view>

namespace blinkora {

// The placeholder for marks that spell no character of the pattern table, and for the
// program's error mark (one mark much longer than a dash).
inline constexpr std::uint8_t kUnreadable = '*';

// The character the program's own pattern table flashes as these marks ('.' a dot, '-' a dash,
// first mark first), or kUnreadable when no character has them. Where two codes
// share a pattern the canonical one is returned: a letter (a to z, or a code from 192 up) before
// any other code, then the lower code. So [-.--.-] reads '(' (not ')'), [.-.-] 230 æ (not 132),
// [---.] 246 ö (not 248 ø) and [..-] 'u' (not 252 ü). Any other text reads kUnreadable.
std::uint8_t codeForMarks(std::string_view marks);

}  // namespace blinkora
