#pragma once

#include <span>

namespace blinkora {

// How much longer a light's marks come through than they were keyed, and its darks as much
// shorter, in milliseconds: a slow lamp (a filament, a distant lamp) stays above the threshold
// for a while after it is switched off, and a camera shows a lamp that saturates it fully lit in
// frames it was lit for part of. Subtracted from every mark and added to every dark, it gives
// back the lengths keyed, so that dots and dashes, and the darks inside and between characters,
// are told apart as the sender meant them.
//
// It is measured twice from what came through, each time against a rule both timing styles
// keep (the usual one and the program's): a dash is three dots, and the darks inside a
// character are on average no longer than a dot (a dot in the usual timing; half a dot or a dot
// in the program's). Each measure alone can be far off: a hand's dashes may be longer or shorter
// than three dots, and the program's darks between equal marks make the second measure too
// large. They err in different directions, so only the bias both agree on is taken: the smaller
// of the two where both say marks come through long, the smaller in size where both say short,
// none where they disagree. Single-threaded.
class LengthBias {
public:
    // One character's marks as they came through (ms), and which of them were read as dashes.
    void learnMarks(std::span<const double> marksMs, std::span<const bool> isDash);
    // A dark inside a character, as it came through (ms).
    void learnMarkGap(double ms);

    // The bias (ms): positive when marks come through longer than keyed; 0 until dots, dashes
    // and darks inside characters have all been seen.
    double ms() const { return biasMs_; }

private:
    struct Mean {
        double ms = 0;
        int seen = 0;
        void add(double value);
    };
    void update();

    Mean dot_;
    Mean dash_;
    Mean markGap_;
    double biasMs_ = 0;
};

}  // namespace blinkora
