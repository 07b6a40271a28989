#pragma once

#include <ostream>
#include <vector>

namespace blinkora::test {

// A stretch of sound in a recording: from the first to the last sample whose distance from
// silence exceeds the threshold, with quieter gaps shorter than the merge gap inside it.
struct Burst {
    double startMs = 0;
    double endMs = 0;  // time of the last loud sample
    int peak = 0;      // largest distance from silence

    // For failure messages: "[start-end ms, peak]".
    friend void PrintTo(const Burst& b, std::ostream* out) {
        *out << "[" << b.startMs << "-" << b.endMs << " ms, " << b.peak << "]";
    }
};

// deviation: each sample's signed distance from silence; rate in samples per second.
std::vector<Burst> findBursts(const std::vector<int>& deviation, int rate, int threshold,
                              double mergeGapMs);

}  // namespace blinkora::test
