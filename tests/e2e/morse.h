#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace blinkora::e2e {

// The lamp's timing for the control panel's Speed and Space fields, in milliseconds.
struct Keying {
    int unitMs = 0;       // 710 div Speed
    int kjoreMs = 0;      // 1600 div Space: the step from one character to the next
    int wordPauseMs = 0;  // 1200 div Space: the extra pause of a space

    static Keying forFields(int speed, int space);
};

// One change of the lamp seen on the screen, in milliseconds on the observer's clock. It
// happened at ms or up to spreadMs before: the observer looks from time to time, and a busy
// machine may keep it from looking for a while.
struct Edge {
    double ms = 0;
    bool lit = false;
    double spreadMs = 0;
};

// The text read back from the lamp: letters as played, one space per word gap, '#' for the
// error mark and '?' for a pattern that is no character. Each mark and gap is taken for the
// allowed length nearest to it; one further than the tolerance from that length (as far as
// the edges' spread leaves it open) is an outlier, which a busy machine causes now and then by
// holding up one change. A kind of mark or gap (dots, gaps between letters, ...) that is
// mostly off its length, or lamp changes that do not alternate, are faults of the timing.
struct Decoded {
    std::string text;
    std::vector<std::string> faults;
    std::vector<std::string> outliers;

    // Whether a busy machine may have spoilt this reading of a lamp that played `expected`: it
    // is wrong in some way, and the decoder saw a change held up.
    bool inDoubt(std::string_view expected) const {
        return !outliers.empty() && (text != expected || !faults.empty());
    }
};

// Decodes the lamp's changes, which must begin with it lighting up. Marks are told apart by
// their lit time (dot, dash, error mark), gaps by their dark time: between marks of one run,
// between runs, between letters and across a space.
Decoded decode(const std::vector<Edge>& edges, const Keying& keying, double toleranceMs);

// How many marks the lamp shows for a lower-case text of letters, digits and spaces.
int markCount(std::string_view text);

// A lower-case text of letters, digits and spaces keyed by hand with the usual timing (a dash
// three units, one unit dark inside a character, three between characters, seven between
// words): how long the key is held, released, held... in milliseconds, the last hold last.
std::vector<int> handKeyingMs(std::string_view text, int unitMs);

}  // namespace blinkora::e2e
