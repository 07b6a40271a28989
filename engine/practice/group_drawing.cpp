#include "engine/practice/group_drawing.h"

#include <numeric>
#include <utility>

#include "engine/text/errors.h"

namespace blinkora {
namespace {

// SplitMix64: small, fast and the same everywhere, unlike the standard library's distributions.
class DrawRandom {
public:
    explicit DrawRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in [0, n); n >= 1.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state_;
};

template <typename T>
void shuffle(std::vector<T>& items, DrawRandom& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[random.below(i)]);
    }
}

char drawWeighted(std::string_view characters, const std::vector<int>& weights, int total,
                  DrawRandom& random) {
    auto ticket = static_cast<int>(random.below(static_cast<std::size_t>(total)));
    for (std::size_t i = 0; i < characters.size(); ++i) {
        ticket -= weights[i];
        if (ticket < 0) {
            return characters[i];
        }
    }
    return characters.back();
}

}  // namespace

int drawingWeight(CharacterTally::Count count) {
    const int missed = count.sent - count.right;
    return 100 + 300 * (missed + 1) / (count.sent + 2);
}

std::vector<std::string> drawGroups(std::string_view characters, const DrawingOptions& options,
                                    const CharacterTally& tally, std::uint64_t seed) {
    if (characters.empty() || options.groups < 1 || options.groupLength < 1) {
        throw Error("A run needs characters, at least one group and a group length of 1 or more");
    }
    DrawRandom random(seed);
    const auto places = static_cast<std::size_t>(options.groups * options.groupLength);
    std::vector<char> drawn(characters.begin(), characters.end());
    shuffle(drawn, random);
    if (drawn.size() > places) {
        drawn.resize(places);
    }
    std::vector<int> weights;
    for (char c : characters) {
        weights.push_back(options.adaptive ? drawingWeight(tally.of(c)) : 1);
    }
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    while (drawn.size() < places) {
        drawn.push_back(drawWeighted(characters, weights, total, random));
    }
    shuffle(drawn, random);
    std::vector<std::string> groups;
    for (std::size_t start = 0; start < places; start += options.groupLength) {
        groups.emplace_back(
            drawn.begin() + static_cast<std::ptrdiff_t>(start),
            drawn.begin() + static_cast<std::ptrdiff_t>(start) + options.groupLength);
    }
    return groups;
}

std::string joinGroups(const std::vector<std::string>& groups) {
    std::string text;
    for (const std::string& group : groups) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text += group;
    }
    return text;
}

}  // namespace blinkora
