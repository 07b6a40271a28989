/*
 * Builds practice runs other than random groups: common words or QSO phrases limited to the
 * learner's characters, made-up callsigns, and the words of the learner's own text. One
 * SeededRandom made from the seed drives each run, so the same inputs repeat the same material.
 * When adaptive, items and characters are weighted by drawingWeight from the tally, which favours
 * the characters copied worst. TextPieces instead hands out the text's playable words in order,
 * wrapping round to the start.
 */
#include "engine/practice/practice_material.h"

#include <algorithm>

#include "engine/morse/pattern_table.h"
#include "engine/practice/group_drawing.h"
#include "engine/practice/seeded_random.h"
#include "engine/text/cp1252.h"
#include "engine/text/errors.h"

namespace blinkora {
namespace {

// The prefixes callsigns are made from: each is followed by a call area digit and one to three
// letters (k1abc, dl2xyz, ja1abc).
constexpr std::string_view kPrefixes[] = {
    "k",  "w",  "n",  "aa", "kd", "kb", "kc", "wa", "wb", "ve", "va", "g",  "m",
    "dl", "df", "dk", "f",  "i",  "ik", "iz", "ea", "ct", "on", "pa", "oh", "sm",
    "la", "oz", "sp", "ok", "om", "ha", "yo", "lz", "ja", "jh", "vk", "zl", "zs",
    "lu", "py", "ua", "ur", "ei", "gm", "gw", "oe", "es", "ly", "yl", "tf",
};

// A space is always allowed, because multi-word items are split later. Any other character must be
// among the learner's characters.
bool madeOf(std::string_view item, std::string_view characters) {
    return std::all_of(item.begin(), item.end(), [&](char c) {
        return c == ' ' || characters.find(c) != std::string_view::npos;
    });
}

// The mean drawing weight of the item's characters, or 1 for every item when not adaptive.
long itemWeight(std::string_view item, bool adaptive, const CharacterTally& tally) {
    if (!adaptive) {
        return 1;
    }
    // An integer mean: characters weighing 250 and 125 give 187.
    long sum = 0;
    long count = 0;
    for (char c : item) {
        if (c != ' ') {
            sum += drawingWeight(tally.of(c));
            ++count;
        }
    }
    // An item with no characters other than spaces falls back to weight 1, so it can still be
    // drawn.
    return count == 0 ? 1 : sum / count;
}

// Splits on spaces and skips empty pieces from leading or doubled spaces. A missing space gives
// npos, which min turns into the end of the item.
void appendGroups(std::vector<std::string>& groups, std::string_view item) {
    std::size_t start = 0;
    while (start < item.size()) {
        const std::size_t end = std::min(item.find(' ', start), item.size());
        if (end > start) {
            groups.emplace_back(item.substr(start, end - start));
        }
        start = end + 1;
    }
}

// items and weights stay index-parallel, so the index from random.weighted picks the item that
// weight belongs to.
std::vector<std::string> drawFromList(std::span<const std::string_view> list, const char* what,
                                      std::string_view characters, int count, bool adaptive,
                                      const CharacterTally& tally, SeededRandom& random) {
    std::vector<std::string_view> items;
    std::vector<long> weights;
    for (std::string_view item : list) {
        if (madeOf(item, characters)) {
            items.push_back(item);
            weights.push_back(itemWeight(item, adaptive, tally));
        }
    }
    // When nothing fits the characters there is nothing to draw, so the run is refused instead of
    // returning no groups.
    if (items.empty()) {
        throw Error(std::string("None of the ") + what +
                    " is made only of these characters: practise groups until a few more "
                    "characters are learned");
    }
    std::vector<std::string> groups;
    // items.size() is never a valid pick, so the first draw can never count as a repeat.
    std::size_t last = items.size();
    for (int i = 0; i < count; ++i) {
        std::size_t pick = random.weighted(weights);
        // A repeat is redrawn once, and the second pick stands even if it repeats again. With a
        // single item the redraw would always repeat, so it is skipped.
        if (pick == last && items.size() > 1) {
            pick = random.weighted(weights);  // a word twice in a row only half as often
        }
        last = pick;
        appendGroups(groups, items[pick]);
    }
    return groups;
}

// The characters of `pool` that are among `characters`, with their weights.
struct Choices {
    // Index-parallel to weights, for drawFrom.
    std::string characters;
    std::vector<long> weights;
};

Choices choicesOf(std::string_view pool, std::string_view characters, bool adaptive,
                  const CharacterTally& tally) {
    Choices choices;
    for (char c : pool) {
        if (characters.find(c) != std::string_view::npos) {
            choices.characters.push_back(c);
            choices.weights.push_back(adaptive ? drawingWeight(tally.of(c)) : 1);
        }
    }
    return choices;
}

// Needs at least one choice. The constructor guarantees this for digits_, and plain checks
// letters_ before drawing.
char drawFrom(const Choices& choices, SeededRandom& random) {
    return choices.characters[random.weighted(choices.weights)];
}

class CallsignMaker {
public:
    CallsignMaker(std::string_view characters, bool adaptive, const CharacterTally& tally)
        : digits_(choicesOf("0123456789", characters, adaptive, tally)),
          letters_(choicesOf("abcdefghijklmnopqrstuvwxyz", characters, adaptive, tally)),
          slash_(characters.find('/') != std::string_view::npos) {
        for (std::string_view prefix : kPrefixes) {
            if (madeOf(prefix, characters)) {
                prefixes_.push_back(prefix);
                prefixWeights_.push_back(itemWeight(prefix, adaptive, tally));
            }
        }
        // Letters are optional, since a call can end at its area digit. The digit and a usable
        // prefix are required.
        if (digits_.characters.empty() || prefixes_.empty()) {
            throw Error(
                "No callsign can be made of these characters: a callsign needs a digit and the "
                "letters of a prefix such as k, w, g or dl");
        }
    }

    std::string make(SeededRandom& random) {
        std::string call = plain(random);
        if (!slash_) {
            return call;
        }
        // One draw in eight gives a prefixed area, one in eight adds "/p", and the remaining six
        // give the plain call.
        switch (random.below(8)) {
            case 0:
                return area(random) + "/" + call;  // ve3/g4abc: g4abc in the third area of ve
            case 1:
                return call + "/p";
            default:
                return call;
        }
    }

private:
    // A prefix and its call area digit.
    std::string area(SeededRandom& random) {
        std::string area(prefixes_[random.weighted(prefixWeights_)]);
        area.push_back(drawFrom(digits_, random));
        return area;
    }
    std::string plain(SeededRandom& random) {
        std::string call = area(random);
        // 1 + below(3) gives between one and three letters after the area.
        const std::size_t letters = 1 + random.below(3);
        // With no learned letters the call stays as the prefix and its digit.
        for (std::size_t i = 0; i < letters && !letters_.characters.empty(); ++i) {
            call.push_back(drawFrom(letters_, random));
        }
        return call;
    }

    Choices digits_;
    Choices letters_;
    bool slash_;
    std::vector<std::string_view> prefixes_;
    std::vector<long> prefixWeights_;
};

}  // namespace

std::vector<std::string> drawMaterial(Material material, std::string_view characters, int count,
                                      bool adaptive, const CharacterTally& tally,
                                      std::uint64_t seed) {
    if (count < 1) {
        throw Error("A run needs at least one word, callsign or phrase");
    }
    SeededRandom random(seed);
    // Words and Phrases return from inside the switch; Callsigns breaks out to the maker below.
    switch (material) {
        case Material::Words:
            return drawFromList(commonWords(), "common words", characters, count, adaptive, tally,
                                random);
        case Material::Phrases:
            return drawFromList(qsoPhrases(), "QSO phrases", characters, count, adaptive, tally,
                                random);
        case Material::Callsigns:
            break;
    }
    // The maker filters prefixes, digits and letters once, and then every callsign of the run is
    // drawn from it.
    CallsignMaker maker(characters, adaptive, tally);
    std::vector<std::string> groups;
    for (int i = 0; i < count; ++i) {
        groups.push_back(maker.make(random));
    }
    return groups;
}

TextPieces::TextPieces(std::string_view cp1252Text) {
    std::string word;
    for (char raw : cp1252Text) {
        // Lower-casing first lets capitals match the lower-case pattern codes.
        const auto code = cp1252::toLower(static_cast<std::uint8_t>(raw));
        // Space and every control code (tab, line break) end a word. Codes without a pattern are
        // dropped, so a word made only of them disappears.
        if (code <= ' ') {
            if (!word.empty()) {
                words_.push_back(std::move(word));
                word.clear();
            }
        } else if (lookup(code).kind == LookupKind::Pattern) {
            word.push_back(static_cast<char>(code));
        }
    }
    if (!word.empty()) {
        words_.push_back(std::move(word));
    }
    if (words_.empty()) {
        throw Error("The text has nothing the lamp can play");
    }
}

// position_ persists between calls and wraps with the modulo, so successive pieces walk through
// the text and start over. Asking for fewer than one word still gives one.
std::vector<std::string> TextPieces::next(int words) {
    std::vector<std::string> piece;
    for (int i = 0; i < std::max(words, 1); ++i) {
        piece.push_back(words_[position_]);
        position_ = (position_ + 1) % words_.size();
    }
    return piece;
}

}  // namespace blinkora
