#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reading/morse_reader.h"

namespace blinkora::testing {

// The one test keyer: a text keyed with the usual timing or with the program's own, as steady
// states of a light (keyingTimings) or as the lit times on a time line (litSpans).

// One steady state of a light: lit or dark for durationMs.
struct LightSpan {
    bool lit = false;
    double durationMs = 0;
};

// A time during which the light is lit, in milliseconds on a time line (of a clip, of a test).
struct LitSpan {
    double startMs = 0;
    double endMs = 0;
};

enum class TimingStyle {
    Usual,    // dot 1200 / wpm ms, dash 3 dots, dark 1 dot inside, 3 between characters, 7 words
    Program,  // the keying sequencer's timing at Speed and Space
};

struct KeyingPlan {
    TimingStyle style = TimingStyle::Usual;
    double wpm = 20;  // Usual
    // Usual: the dark between characters and between words, in dots (a sender's own spacing:
    // a hand's long letter gaps, Farnsworth spacing).
    double charGapDots = 3;
    double wordGapDots = 7;
    int speed = 6;  // Program: unit 710 div Speed ms
    int space = 6;  // Program: character step 1600 div Space ms, word pause 1200 div Space ms
    // Every duration is multiplied by a factor drawn evenly from [1 - jitter, 1 + jitter], or
    // with gaussianJitter from a normal distribution of standard deviation jitter around 1 (a
    // hand's: mostly close, now and then far off), kept above 0.2.
    double jitter = 0;
    bool gaussianJitter = false;
    std::uint32_t seed = 1;
    // Scales the durations of the n-th character of the text and of the dark before it (2 is
    // half the speed); empty for a steady speed.
    std::function<double(std::size_t)> tempo;
};

// The usual timing at wpm words per minute, and the program's at Speed and Space.
KeyingPlan usualPlan(double wpm, double jitter = 0);
KeyingPlan programPlan(int speed, int space, double jitter = 0);

// The light of a text keyed as plan says, from the first mark's start to the last mark's end.
// Each character is flashed as the program's pattern table has it (error mark included); a
// space is a word gap. The text's characters are Windows-1252 codes; no end-of-playback codes.
std::vector<LightSpan> keyingTimings(std::string_view text, const KeyingPlan& plan);

// The lit spans of keyingTimings(text, plan), the first mark starting at startMs. characterEnds,
// if given, receives the end of each character's last mark, one per character other than a space.
std::vector<LitSpan> litSpans(std::string_view text, const KeyingPlan& plan, double startMs,
                              std::vector<double>* characterEnds = nullptr);

// What a perfect reader reads from keyingTimings(text): the canonical code of each character,
// kUnreadable for an error mark, one space between words.
std::string expectedReading(std::string_view text);

// Feeds spans to a reader from startMs on, as light changes, calling idle() every idleEveryMs
// of dark (0: never), then finish(). Returns the end time.
double feedReader(MorseReader& reader, const std::vector<LightSpan>& spans, double startMs,
                  double idleEveryMs);

// Collects what a reader reads as text: codes, and ' ' for a word space.
struct CollectedText {
    std::string text;
    MorseReader::Sink sink() {
        return [this](ReadSymbol symbol) {
            text.push_back(
                symbol.kind == ReadSymbol::Kind::WordSpace ? ' ' : static_cast<char>(symbol.code));
        };
    }
};

// Edit distance (insertions, deletions, substitutions) between what was read and what was sent.
std::size_t characterErrors(std::string_view read, std::string_view expected);

}  // namespace blinkora::testing
