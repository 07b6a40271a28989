#pragma once

#include <optional>
#include <string_view>

namespace blinkora {

// The control panel's Speed and Space as the lamp plays them, with the figure a Morse learner
// knows: words per minute by the standard word PARIS.
struct PlaybackSpeed {
    int unitMs = 0;  // 710 div Speed: the gap inside a run of marks
    int dotMs = 0;   // a dot is lit two units
    // How many times "paris " (the word and one word space) plays in a minute.
    double parisWordsPerMinute = 0;
};

// The sequencer's timing of Speed and Space (whole numbers, as the panel's fields read): nullopt
// when either is below 1, as the panel refuses them.
std::optional<PlaybackSpeed> playbackSpeed(int speed, int space);

// Milliseconds the sequencer takes to play `cp1252Text` (lower-case, as a run plays it) at
// Speed and Space, counted from one character step to the step after the text: with u = 710
// div Speed and K = 1600 div Space, each run of r marks of m dot lengths takes u + r (2 m u +
// u), each character K more, and a space 1200 div Space + K. Playback ends at the first code
// that ends it (a line break). Speed and Space: 1 or more.
long playingMs(std::string_view cp1252Text, int speed, int space);

}  // namespace blinkora
