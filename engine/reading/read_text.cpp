/*
 * Builds the read text one symbol at a time, holding a word gap back as a flag until a character
 * follows it.
 */
#include "engine/reading/read_text.h"

namespace blinkora {

void ReadText::add(ReadSymbol symbol) {
    if (symbol.kind == ReadSymbol::Kind::WordSpace) {
        // A gap before any text sets no space, and a second gap changes nothing.
        spacePending_ = !text_.empty();
        return;
    }
    if (spacePending_) {
        text_ += ' ';
        spacePending_ = false;
    }
    text_ += static_cast<char>(symbol.code);
}

void ReadText::clear() {
    text_.clear();
    spacePending_ = false;
}

}  // namespace blinkora
