#pragma once

#include <string_view>
#include <vector>

#include "tests/support/light_scene.h"

namespace blinkora::testing {

// How a text is keyed. Standard: words per minute by the word PARIS (a dot 1200 / wpm ms, a dash
// three dots, one dot dark inside a character, three between characters, seven between words).
// Program: the lamp's own timing at a Speed and Space (unit 710 / Speed ms, dots two units,
// dashes six, one or two units dark inside a character, the character and word gaps set by
// Space), as the sequencer keys it.
struct Keying {
    enum class Style { Standard, Program };
    Style style = Style::Standard;
    int wordsPerMinute = 12;
    int speed = 6;
    int space = 6;
};

// The lit spans of a text (lower-case letters, digits and the punctuation of the pattern table,
// single spaces between words) keyed from startMs on. characterEnds, if given, receives the end
// of each character's last mark, one per character other than a space.
std::vector<LitSpan> keyText(std::string_view text, const Keying& keying, double startMs,
                             std::vector<double>* characterEnds = nullptr);

}  // namespace blinkora::testing
