#pragma once

#include <string>
#include <string_view>

namespace blinkora {

// The practice store keeps text as UTF-8, so that any SQLite tool reads it; the engine works
// in Windows-1252. Every byte of the code page survives the round trip.
std::string utf8FromCp1252(std::string_view cp1252Text);
// Code points with no byte in the code page become '?', and malformed UTF-8 one '?' per byte.
std::string cp1252FromUtf8(std::string_view utf8Text);

}  // namespace blinkora
