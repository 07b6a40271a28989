/*
 * Reads the lamp's edges back into text, and derives mark counts and hand-keyed durations, all
 * from its own table kCode. decode walks the edges in lit/dark pairs and takes each lit span for
 * the nearest mark length. It takes the dark span before each mark for the nearest gap length,
 * where the in-letter candidate depends on whether the mark repeats the one before. Judge files
 * every measured span under its length's name: an outlier is noted at once, but a fault only when
 * judge() runs after the last edge.
 */
#include "morse.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace blinkora::e2e {
namespace {

// International Morse code of the letters and digits, written out here on its own so that the
// program's own table is checked against it rather than against itself.
constexpr std::array<std::pair<char, std::string_view>, 36> kCode = {{
    {'a', ".-"},    {'b', "-..."},  {'c', "-.-."},  {'d', "-.."},   {'e', "."},     {'f', "..-."},
    {'g', "--."},   {'h', "...."},  {'i', ".."},    {'j', ".---"},  {'k', "-.-"},   {'l', ".-.."},
    {'m', "--"},    {'n', "-."},    {'o', "---"},   {'p', ".--."},  {'q', "--.-"},  {'r', ".-."},
    {'s', "..."},   {'t', "-"},     {'u', "..-"},   {'v', "...-"},  {'w', ".--"},   {'x', "-..-"},
    {'y', "-.--"},  {'z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
    {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."},
}};

// InLetter keeps the current letter open, Letter closes it, and Word closes it and adds one space
// to the text.
enum class Gap { InLetter, Letter, Word };

// A nominal length of a mark or gap; name is both the wording of messages and the key under which
// Judge groups measurements.
template <typename Kind>
struct Length {
    Kind kind;
    double ms;
    const char* name;
};

// A length between two edges, as far as their spread leaves it open.
struct Measured {
    double lowMs;
    double highMs;

    // The later edge may have happened up to to.spreadMs earlier, which shortens the span; the
    // earlier edge may have too, which lengthens it. Edges at 0 and 149 with spread 31 on the
    // second give 118 to 149.
    static Measured between(const Edge& from, const Edge& to) {
        const double ms = to.ms - from.ms;
        return Measured{ms - to.spreadMs, ms + from.spreadMs};
    }
    double distanceTo(double ms) const {
        // Zero whenever the nominal length lies inside the range, so an edge seen late within its
        // spread counts as exactly on time.
        return ms < lowMs ? lowMs - ms : ms > highMs ? ms - highMs : 0;
    }
};

template <typename Kind, std::size_t N>
const Length<Kind>& nearest(const std::array<Length<Kind>, N>& lengths, Measured measured) {
    // Only a strictly nearer length replaces the best one, so on a tie the earlier entry of the
    // array wins.
    const Length<Kind>* best = &lengths[0];
    for (const Length<Kind>& length : lengths) {
        if (measured.distanceTo(length.ms) < measured.distanceTo(best->ms)) {
            best = &length;
        }
    }
    return *best;
}

// The lengths measured of each kind of mark and gap, judged against the kind's own length.
class Judge {
public:
    Judge(double toleranceMs, Decoded& out) : toleranceMs_(toleranceMs), out_(out) {}

    template <typename Kind>
    void record(const Length<Kind>& length, Measured measured, const std::string& what) {
        // try_emplace keeps the nominal length of the first record under a name; later records
        // only add measurements.
        Lengths& lengths = kinds_.try_emplace(length.name, Lengths{length.ms, {}}).first->second;
        lengths.measured.push_back(measured);
        if (measured.distanceTo(length.ms) > toleranceMs_) {
            std::ostringstream outlier;
            outlier << what << " lasted " << measured.lowMs << " to " << measured.highMs
                    << " ms; the " << length.name << " lasts " << length.ms << " ms";
            out_.outliers.push_back(outlier.str());
        }
    }

    // A kind whose lengths are mostly off is a fault of the timing.
    void judge() const {
        for (const auto& [name, lengths] : kinds_) {
            std::size_t inTime = 0;
            std::ostringstream seen;
            for (const Measured& m : lengths.measured) {
                inTime += m.distanceTo(lengths.nominalMs) <= toleranceMs_ ? 1 : 0;
                seen << " " << (m.lowMs + m.highMs) / 2;
            }
            // A fault only when fewer than half are in time: one in time out of two is no fault,
            // none out of two is.
            if (2 * inTime < lengths.measured.size()) {
                std::ostringstream fault;
                fault << "the " << name << " lasts " << lengths.nominalMs
                      << " ms, but mostly lasted:" << seen.str();
                out_.faults.push_back(fault.str());
            }
        }
    }

private:
    struct Lengths {
        double nominalMs;
        std::vector<Measured> measured;
    };

    double toleranceMs_;
    Decoded& out_;
    std::map<std::string, Lengths> kinds_;
};

// The error mark passes through as '#'; any pattern missing from kCode reads as '?'.
char letterOf(const std::string& pattern) {
    if (pattern == "#") {
        return '#';
    }
    for (const auto& [letter, code] : kCode) {
        if (code == pattern) {
            return letter;
        }
    }
    return '?';
}

}  // namespace

Keying Keying::forFields(int speed, int space) {
    // Integer division: Speed 12 and Space 8 give unit 59, step 200 and word pause 150.
    return Keying{710 / speed, 1600 / space, 1200 / space};
}

Decoded decode(const std::vector<Edge>& edges, const Keying& keying, double toleranceMs) {
    const double u = keying.unitMs;
    // With unit 59, a dot lasts 118 ms, a dash 354 ms and an error mark 708 ms.
    const std::array<Length<char>, 3> marks = {
        {{'.', 2 * u, "dot"}, {'-', 6 * u, "dash"}, {'#', 12 * u, "error mark"}}};
    const Length<Gap> betweenMarks{Gap::InLetter, u, "gap between marks of a run"};
    const Length<Gap> betweenRuns{Gap::InLetter, 2 * u, "gap between runs"};
    // With the keying of 12 and 8, this is 118 + 200 = 318 ms, and a space's gap is 118 + 400 +
    // 150 = 668 ms.
    const Length<Gap> betweenLetters{Gap::Letter, 2 * u + keying.kjoreMs, "gap between letters"};
    const Length<Gap> acrossSpace{Gap::Word, 2 * u + 2.0 * keying.kjoreMs + keying.wordPauseMs,
                                  "gap across a space"};

    Decoded out;
    Judge judge(toleranceMs, out);
    std::string letter;
    const auto endLetter = [&] {
        if (!letter.empty()) {
            out.text += letterOf(letter);
            letter.clear();
        }
    };
    // Each step takes a lit edge and the dark one after it; a trailing odd edge is left for the
    // check after the loop.
    for (std::size_t i = 0; i + 1 < edges.size(); i += 2) {
        const std::string number = std::to_string(i / 2 + 1);
        // Decoding stops here, returning the text read so far with this single fault.
        if (!edges[i].lit || edges[i + 1].lit) {
            out.faults.push_back("the lamp's changes do not alternate at mark " + number);
            return out;
        }
        const Measured lit = Measured::between(edges[i], edges[i + 1]);
        const Length<char>& mark = nearest(marks, lit);
        judge.record(mark, lit, "mark " + number);
        if (i > 0) {
            // Within a letter, the marks around a gap tell which gap it must be.
            const bool sameAsBefore = letter.back() == mark.kind;
            // Two equal marks are one unit apart, two different ones two units, so only the
            // fitting in-letter gap competes.
            const std::array<Length<Gap>, 3> gaps = {
                {sameAsBefore ? betweenMarks : betweenRuns, betweenLetters, acrossSpace}};
            const Measured dark = Measured::between(edges[i - 1], edges[i]);
            const Length<Gap>& gap = nearest(gaps, dark);
            judge.record(gap, dark, "the gap before mark " + number);
            if (gap.kind != Gap::InLetter) {
                endLetter();
            }
            if (gap.kind == Gap::Word) {
                out.text += ' ';
            }
        }
        letter += mark.kind;
    }
    endLetter();
    // An odd count means the last lighting had no dark edge after it.
    if (edges.size() % 2 != 0) {
        out.faults.push_back("the lamp is still lit at the end");
    }
    judge.judge();
    return out;
}

// Characters missing from kCode, such as spaces or capitals, add nothing: "paris" counts 4 + 2 + 3
// + 2 + 3 = 14.
int markCount(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        for (const auto& [letter, code] : kCode) {
            if (letter == c) {
                count += static_cast<int>(code.size());
            }
        }
    }
    return count;
}

// Holds and gaps alternate, starting and ending with a hold. Tracing "e e" at unit 50 gives 50,
// 350, 50; a leading space adds no gap, since none is pushed before the first hold.
std::vector<int> handKeyingMs(std::string_view text, int unitMs) {
    std::vector<int> durations;
    int gapUnits = 0;  // before the next mark: none before the first
    for (const char c : text) {
        if (c == ' ') {
            gapUnits = 7;
            continue;
        }
        for (const auto& [letter, code] : kCode) {
            if (letter != c) {
                continue;
            }
            for (const char mark : code) {
                if (!durations.empty()) {
                    durations.push_back(gapUnits * unitMs);
                }
                durations.push_back((mark == '.' ? 1 : 3) * unitMs);
                gapUnits = 1;
            }
        }
        // Raises the gap after a letter to three units but keeps seven when a space preceded a
        // character missing from kCode.
        gapUnits = std::max(gapUnits, 3);
    }
    return durations;
}

}  // namespace blinkora::e2e
