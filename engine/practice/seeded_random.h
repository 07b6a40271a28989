#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace blinkora {

// SplitMix64: small, fast and the same on every machine, unlike the standard library's
// distributions, so that a seed draws the same practice everywhere.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number in [0, n); n >= 1.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

    // An index drawn in proportion to the weights; none below 0 and at least one above.
    template <typename Weight>
    std::size_t weighted(const std::vector<Weight>& weights) {
        Weight total = 0;
        for (Weight w : weights) {
            total += w;
        }
        auto ticket = static_cast<Weight>(below(static_cast<std::size_t>(total)));
        for (std::size_t i = 0; i < weights.size(); ++i) {
            ticket -= weights[i];
            if (ticket < 0) {
                return i;
            }
        }
        return weights.size() - 1;
    }

private:
    std::uint64_t state_;
};

}  // namespace blinkora
