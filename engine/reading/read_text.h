#pragma once

#include <string>

#include "engine/reading/morse_reader.h"

namespace blinkora {

// The text a reader has read, in Windows-1252: each character as read, and a single space for a
// word gap between two characters (none before the first character, none for a second gap).
class ReadText {
public:
    void add(ReadSymbol symbol);
    void clear();
    // A word gap at the end shows only once a character follows it.
    const std::string& cp1252() const { return text_; }

private:
    std::string text_;
    bool spacePending_ = false;
};

}  // namespace blinkora
