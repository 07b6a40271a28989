#pragma once

#include <cstdint>

namespace blinkora {

// The lamp's own timing as the sequencer plays it from the control panel's Speed and Space (both
// positive): a unit of 710 div Speed ms, a dot of two units and a dash of six, one unit dark
// between equal marks and two (a dot) between a dot and a dash, a character step of 1600 div
// Space ms after the unit that ends a character and before the unit that starts the next, and
// a word pause of 1200 div Space ms with a second step. Integer division, as the sequencer has it.
inline constexpr std::int32_t kUnitDividend = 710;
inline constexpr std::int32_t kStepDividend = 1600;
inline constexpr std::int32_t kWordPauseDividend = 1200;

struct LampLengths {
    double unitMs = 0;
    double dotMs = 0;
    double dashMs = 0;
    double markGapMs = 0;    // between two equal marks of a character
    double changeGapMs = 0;  // between a dot and a dash of a character
    double charGapMs = 0;
    double wordGapMs = 0;
};

LampLengths lampLengths(std::int32_t speed, std::int32_t space);

// The Speed whose dot (two units) is dotMs long: what a learner's dot says of the lamp's Speed.
double lampSpeedOfDotMs(double dotMs);

}  // namespace blinkora
