/*
 * Finds bursts in one pass over the samples. Each sample louder than the threshold either extends
 * the last burst or starts a new one. It starts a new one only when it lies more than the merge
 * gap after the last burst's final loud sample.
 */
#include "audio_analysis.h"

#include <cstdlib>

namespace blinkora::test {

std::vector<Burst> findBursts(const std::vector<int>& deviation, int rate, int threshold,
                              double mergeGapMs) {
    // At a rate of 8000 samples per second, each sample is 0.125 ms, so sample 80 falls at 10 ms.
    const double msPerSample = 1000.0 / rate;
    std::vector<Burst> bursts;
    for (std::size_t i = 0; i < deviation.size(); ++i) {
        const int level = std::abs(deviation[i]);
        if (level <= threshold) {
            continue;
        }
        const double at = static_cast<double>(i) * msPerSample;
        if (bursts.empty() || at - bursts.back().endMs > mergeGapMs) {
            bursts.push_back(Burst{at, at, level});
        } else {
            bursts.back().endMs = at;
            bursts.back().peak = std::max(bursts.back().peak, level);
        }
    }
    return bursts;
}

}  // namespace blinkora::test
