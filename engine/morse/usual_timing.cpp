/*
 * Turns words-per-minute speeds into the lamp's lit and dark lengths under PARIS timing,
 * Farnsworth spacing included, and keeps speeds in the allowed range.
 */
#include "engine/morse/usual_timing.h"

#include <algorithm>

namespace blinkora {
namespace {

constexpr double kMsPerMinuteOverParisUnits = 1200;  // 60 000 ms / 50 units
constexpr double kParisCharacterUnits = 31;
constexpr double kParisSpacingUnits = 19;
constexpr double kMsPerMinute = 60'000;

}  // namespace

double dotMsOfWpm(double wordsPerMinute) {
    return kMsPerMinuteOverParisUnits / wordsPerMinute;
}

double wpmOfDotMs(double dotMs) {
    return kMsPerMinuteOverParisUnits / dotMs;
}

UsualLengths usualLengthsOfDot(double dotMs) {
    return {dotMs, 3 * dotMs, dotMs, 3 * dotMs, 7 * dotMs};
}

UsualLengths usualLengths(UsualSpeed speed) {
    const double n = speed.characterWpm;
    // An overall speed of zero or less, or above n, falls back to n, so the spacing unit is never
    // shorter than a dot.
    const double m = speed.overallWpm > 0 ? std::min<double>(speed.overallWpm, n) : n;
    UsualLengths lengths = usualLengthsOfDot(dotMsOfWpm(n));
    // A word at m minus its characters at n, over the spacing units of the word.
    const double spacingUnitMs =
        (kMsPerMinute / m - kParisCharacterUnits * lengths.dotMs) / kParisSpacingUnits;
    // For n = 20 and m = 10: a dot is 60 ms, characters take 31 × 60 = 1860 ms of a 6000 ms word,
    // the unit is 4140 / 19 ≈ 217.9 ms, so the gaps are about 653.7 and 1525.3 ms.
    lengths.charGapMs = 3 * spacingUnitMs;
    lengths.wordGapMs = 7 * spacingUnitMs;
    return lengths;
}

UsualSpeed clampedSpeed(UsualSpeed speed) {
    speed.characterWpm = std::clamp(speed.characterWpm, kMinUsualWpm, kMaxUsualWpm);
    speed.overallWpm = std::clamp(speed.overallWpm, kMinUsualWpm, speed.characterWpm);
    return speed;
}

}  // namespace blinkora
