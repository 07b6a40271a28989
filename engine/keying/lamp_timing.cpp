/*
 * Turns the control panel's Speed and Space into the lamp's lengths in milliseconds, and turns a
 * dot length back into a Speed.
 */
#include "engine/keying/lamp_timing.h"

namespace blinkora {

LampLengths lampLengths(std::int32_t speed, std::int32_t space) {
    // The integer division happens before the conversion to double. For example, Speed 10 gives a
    // unit of 71, a dot of 142 and a dash of 426.
    const double unit = kUnitDividend / speed;
    const double step = kStepDividend / space;
    const double wordPause = kWordPauseDividend / space;
    return {.unitMs = unit,
            .dotMs = 2 * unit,
            .dashMs = 6 * unit,
            .markGapMs = unit,
            .changeGapMs = 2 * unit,
            .charGapMs = 2 * unit + step,
            .wordGapMs = 2 * unit + 2 * step + wordPause};
}

double lampSpeedOfDotMs(double dotMs) {
    // This inverts the dot length: a dot of 142 ms gives 1420 / 142 = 10.
    return 2 * kUnitDividend / dotMs;
}

}  // namespace blinkora
