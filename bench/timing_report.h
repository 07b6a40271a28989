#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/stall_watch.h"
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
    // Changes that fell into a stall of the processor they ran on, and the latest of the others.
    // A stall longer than the clock makes up for moves the rest of the rhythm later on purpose,
    // so the changes after such a stall are left out of this maximum (and counted).
    int changesInStalls = 0;
    int changesAfterLongStall = 0;
    double latenessP99OutsideStallsMs = 0;
    double latenessMaxOutsideStallsMs = 0;
    // Mean of (painted / nominal - 1) per interval kind, and how many intervals of it there were.
    std::array<double, kIntervalKinds> meanError{};
    std::array<int, kIntervalKinds> count{};
};

// paintedUs: the times at which the lamp was painted in a new state, lit first, alternating;
// paintedCpu: the processor each was painted on; startUs: the time of Start on the same clock;
// stalls: when the machine itself stalled, on which processor.
TimingSummary summarise(const NominalPlayback& nominal, std::int64_t startUs,
                        const std::vector<std::int64_t>& paintedUs,
                        const std::vector<int>& paintedCpu, const std::vector<Stall>& stalls);

// One block of lines describing the summary, headed by the given title.
std::string describe(const std::string& title, const TimingSummary& summary);

}  // namespace blinkora::bench
