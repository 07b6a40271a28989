#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace blinkora::bench {

// The kinds of interval between two lamp changes.
enum class IntervalKind {
    Dot,           // lit 2 units
    Dash,          // lit 6 units
    ErrorMark,     // lit 12 units
    IntraCharGap,  // dark inside a character: 1 unit between equal marks, 2 between runs
    InterCharGap,  // dark between two characters: 2 units + one character step
    WordGap,       // dark across spaces: 2 units + a character step and a pause per space + one
};
inline constexpr int kIntervalKinds = 6;
std::string kindName(IntervalKind kind);

// When each lamp change of a text falls due by the keying rules, counted in microseconds from
// Start: edgesUs alternates lit, dark, lit, ...; kinds[i] is the kind of the interval from
// edgesUs[i] to edgesUs[i + 1]. endUs is when the step that finds the end of the text runs.
struct NominalPlayback {
    std::vector<std::int64_t> edgesUs;
    std::vector<IntervalKind> kinds;
    std::int64_t endUs = 0;
    int marks() const { return static_cast<int>(edgesUs.size() / 2); }
};

// The text as Start plays it (already lower case, one line) at Speed and Space (1..99).
NominalPlayback nominalPlayback(std::string_view text, int speed, int space);

}  // namespace blinkora::bench
