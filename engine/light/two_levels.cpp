/*
 * Reads a brightness series as two levels. The values are sorted and split by Otsu's rule, each
 * group's median is taken as its level, and its scaled median deviation is taken as its noise. The
 * series is then walked in its own order with hysteresis to count switches. looksLikeBlinking
 * accepts it only when the switch count, the contrast and the contrast over noise all clear their
 * bounds.
 */
#include "engine/light/two_levels.h"

#include <algorithm>
#include <cmath>

namespace blinkora {

namespace {

// The levels must differ by this many times the noise...
constexpr double kSeparation = 6.0;
// ... and by this share of the background's brightness (the series is normalised to it).
constexpr double kMinContrast = 0.06;

// Takes its argument by value because nth_element reorders it. For an even count it returns the
// upper of the two middle values, so {1,2,3,4} gives 3.
double medianOf(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double deviationAround(const std::vector<double>& values, double centre) {
    std::vector<double> distances;
    distances.reserve(values.size());
    for (double v : values) {
        distances.push_back(std::abs(v - centre));
    }
    return 1.4826 * medianOf(std::move(distances));  // median deviation as a standard one
}

// The index in sorted values where the upper group starts, by Otsu's rule.
std::size_t bestSplit(const std::vector<double>& sorted) {
    const std::size_t n = sorted.size();
    double total = 0;
    for (double v : sorted) {
        total += v;
    }
    double below = 0;
    double bestScore = -1;
    std::size_t best = n / 2;
    // Starting at 1 keeps both groups non-empty. For {1,1,2,2} the score is 1.33 at i=1, 4 at i=2
    // and 1.33 at i=3, so the split falls at 2.
    for (std::size_t i = 1; i < n; ++i) {
        below += sorted[i - 1];
        const double nLow = static_cast<double>(i);
        const double nHigh = static_cast<double>(n - i);
        const double gap = (total - below) / nHigh - below / nLow;
        const double score = nLow * nHigh * gap * gap;
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

int countSwitches(const std::vector<double>& values, double dark, double lit) {
    // With dark 1 and lit 2, lighting needs 1.7 and darkening 1.3, so noise near the middle is not
    // counted. The starting state is not a switch.
    const double up = dark + 0.7 * (lit - dark);
    const double down = dark + 0.3 * (lit - dark);
    int switches = 0;
    bool isLit = !values.empty() && values.front() >= up;
    for (double v : values) {
        if (!isLit && v >= up) {
            isLit = true;
            ++switches;
        } else if (isLit && v <= down) {
            isLit = false;
            ++switches;
        }
    }
    return switches;
}

}  // namespace

TwoLevels splitIntoTwoLevels(const std::vector<double>& values) {
    TwoLevels levels;
    if (values.size() < 2) {
        levels.dark = levels.lit = values.empty() ? 0.0 : values.front();
        return levels;
    }
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto split = sorted.begin() + static_cast<std::ptrdiff_t>(bestSplit(sorted));
    const std::vector<double> low(sorted.begin(), split);
    const std::vector<double> high(split, sorted.end());
    levels.dark = medianOf(low);
    levels.lit = medianOf(high);
    // The noisier group sets the noise, so a steady level cannot hide a jittery one.
    levels.noise = std::max(deviationAround(low, levels.dark), deviationAround(high, levels.lit));
    levels.switches = countSwitches(values, levels.dark, levels.lit);
    return levels;
}

bool looksLikeBlinking(const TwoLevels& levels, int minSwitches) {
    const double contrast = levels.lit - levels.dark;
    return levels.switches >= minSwitches && contrast >= kMinContrast &&
           contrast >= kSeparation * levels.noise;
}

}  // namespace blinkora
