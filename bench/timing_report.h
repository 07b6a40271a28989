#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/timing_nominal.h"

namespace blinkora::bench {

// How one playback's painted lamp changes compare with their nominal times.
struct TimingSummary {
    int nominalMarks = 0;
    int paintedMarks = 0;         // lit marks seen painted
    double latenessMedianMs = 0;  // painted time minus nominal time, over every change
    double latenessP99Ms = 0;
    double latenessMaxMs = 0;
    double driftMs = 0;  // lateness over the last 20 changes minus that over the first 20
    // Mean of (painted / nominal - 1) per interval kind, and how many intervals of it there were.
    std::array<double, kIntervalKinds> meanError{};
    std::array<int, kIntervalKinds> count{};
};

// paintedUs: the times at which the lamp was painted in a new state, lit first, alternating;
// startUs: the time of Start on the same clock.
TimingSummary summarise(const NominalPlayback& nominal, std::int64_t startUs,
                        const std::vector<std::int64_t>& paintedUs);

// One block of lines describing the summary, headed by the given title.
std::string describe(const std::string& title, const TimingSummary& summary);

}  // namespace blinkora::bench
