/*
 * Draws the character groups for a practice run and joins them into the text the lamp plays. One
 * SeededRandom made from the seed drives every choice, so the same inputs give the same groups.
 * The characters are first shuffled so that each appears once when there is room. Any places left
 * are filled by a weighted draw, and the whole draw is then shuffled again before it is cut into
 * equal groups.
 */
#include "engine/practice/group_drawing.h"

#include <utility>

#include "engine/practice/seeded_random.h"
#include "engine/text/errors.h"

namespace blinkora {
namespace {

// Fisher–Yates shuffle: walking down from the end, each place i-1 swaps with an index picked by
// random.below(i), so every order is reachable from the seed.
template <typename T>
void shuffle(std::vector<T>& items, SeededRandom& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[random.below(i)]);
    }
}

}  // namespace

// Integer arithmetic throughout, with missed and sent each offset before dividing. Nothing sent
// gives 100 + 300*1/2 = 250. Ten sent and ten right gives 100 + 300/12 = 125. Ten sent and none
// right gives 100 + 3300/12 = 375.
int drawingWeight(CharacterTally::Count count) {
    const int missed = count.sent - count.right;
    return 100 + 300 * (missed + 1) / (count.sent + 2);
}

std::vector<std::string> drawGroups(std::string_view characters, const DrawingOptions& options,
                                    const CharacterTally& tally, std::uint64_t seed) {
    if (characters.empty() || options.groups < 1 || options.groupLength < 1) {
        throw Error("A run needs characters, at least one group and a group length of 1 or more");
    }
    SeededRandom random(seed);
    // For example, 10 groups of 5 gives 50 places.
    const auto places = static_cast<std::size_t>(options.groups * options.groupLength);
    std::vector<char> drawn(characters.begin(), characters.end());
    shuffle(drawn, random);
    // With more characters than places (40 characters, 2 groups of 5), the shuffle followed by
    // this cut keeps a random 10 of them.
    if (drawn.size() > places) {
        drawn.resize(places);
    }
    // weights[i] belongs to characters[i], which lets the index from random.weighted go straight
    // back into characters.
    std::vector<int> weights;
    for (char c : characters) {
        weights.push_back(options.adaptive ? drawingWeight(tally.of(c)) : 1);
    }
    while (drawn.size() < places) {
        drawn.push_back(characters[random.weighted(weights)]);
    }
    // The guaranteed characters sit at the front until this second shuffle spreads them among the
    // drawn ones.
    shuffle(drawn, random);
    std::vector<std::string> groups;
    // Places is a whole multiple of groupLength, so every slice is a full group.
    for (std::size_t start = 0; start < places; start += options.groupLength) {
        groups.emplace_back(
            drawn.begin() + static_cast<std::ptrdiff_t>(start),
            drawn.begin() + static_cast<std::ptrdiff_t>(start) + options.groupLength);
    }
    return groups;
}

// An empty list gives an empty string, and there is no trailing space.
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
