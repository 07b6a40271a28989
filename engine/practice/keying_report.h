#pragma once

#include <cstdint>
#include <vector>

#include "engine/keying/lamp_timing.h"
#include "engine/morse/usual_timing.h"
#include "engine/practice/key_practice.h"
#include "engine/reading/morse_reader.h"

namespace blinkora {

// A learner's timing against the usual ideal at the speed the reader estimated: dash three
// dots, one dot dark inside a character, three between characters, seven between words. All
// in ms; a measured value is 0 where nothing of that kind has been keyed yet.
struct KeyingReport {
    double unitMs = 0;          // the estimated dot: the mean unit of the dots, dashes and gaps
    double wordsPerMinute = 0;  // wpmOfDotMs(unitMs)
    double dotMs = 0;
    double dashMs = 0;
    double dashToDot = 0;  // ideal 3
    double markGapMs = 0;  // ideal 1 unit
    double charGapMs = 0;  // ideal 3 units
    double wordGapMs = 0;  // ideal 7 units
};

KeyingReport reportOf(const ReaderTiming& timing);

// The rhythm a learner's keying is held against, ms.
struct IdealRhythm {
    double dotMs = 0;
    double dashMs = 0;
    double markGapMs = 0;    // between two equal marks of a character
    double changeGapMs = 0;  // between a dot and a dash of a character
    double charGapMs = 0;
    double wordGapMs = 0;
};

IdealRhythm idealOf(const UsualLengths& usual);
IdealRhythm idealOf(const LampLengths& lamp);

// The ideal marks of a character in rhythm, starting at startMs; empty for a code without a
// pattern.
std::vector<KeyedMark> idealMarks(std::uint8_t code, double startMs, const IdealRhythm& rhythm);

// The same in the usual timing with a dot of unitMs.
std::vector<KeyedMark> idealMarks(std::uint8_t code, double startMs, double unitMs);

}  // namespace blinkora
