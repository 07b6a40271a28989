#pragma once

#include <vector>

namespace blinkora {

// A brightness series seen as a light switching between a dark and a lit level.
struct TwoLevels {
    double dark = 0;   // the typical value while dark
    double lit = 0;    // the typical value while lit (> dark)
    double noise = 0;  // the spread of values around their level (a robust deviation)
    int switches = 0;  // how many times the series went from one level to the other
};

// Splits values into the two groups that best separate them (the split that leaves the least
// spread inside each group) and measures each group. With fewer than two values the levels are
// equal and there are no switches.
TwoLevels splitIntoTwoLevels(const std::vector<double>& values);

// Whether levels look like a light that blinks rather than noise or a scene that drifts: the two
// levels stand clearly apart from the noise and from each other, and the series switched at least
// minSwitches times.
bool looksLikeBlinking(const TwoLevels& levels, int minSwitches);

}  // namespace blinkora
