#include "bench/timing_nominal.h"

#include "engine/morse/pattern_table.h"

namespace blinkora::bench {
namespace {

constexpr std::int64_t kUsPerMs = 1000;

IntervalKind markKind(std::int32_t markUnits) {
    switch (markUnits) {
        case 1:
            return IntervalKind::Dot;
        case 3:
            return IntervalKind::Dash;
        default:
            return IntervalKind::ErrorMark;
    }
}

// Walks the text the way the keying rules time it: the first character step K after Start;
// each mark after a pause of one unit u, lit 2u per dot length; one more unit after each run;
// a character step K after a character, and a pause S and a step K for each space.
class Timeline {
public:
    Timeline(int speed, int space)
        : unitUs_(710 / speed * kUsPerMs),
          stepUs_(1600 / space * kUsPerMs),
          pauseUs_(1200 / space * kUsPerMs) {}

    NominalPlayback play(std::string_view text) {
        now_ = stepUs_;
        for (const char character : text) {
            const Lookup found = lookup(static_cast<std::uint8_t>(character));
            if (found.kind == LookupKind::EndOfPlayback) {
                break;
            }
            if (found.kind == LookupKind::WordPause) {
                now_ += pauseUs_ + stepUs_;
                gap_ = IntervalKind::WordGap;
                continue;
            }
            playPattern(found.pattern);
            now_ += stepUs_;
            gap_ = IntervalKind::InterCharGap;
        }
        result_.endUs = now_;
        return result_;
    }

private:
    void playPattern(const CharPattern& pattern) {
        for (int k = pattern.firstSlot; k < 6; ++k) {
            const RunSlot& run = pattern.slots[static_cast<std::size_t>(k)];
            for (int mark = 0; mark < run.repeats; ++mark) {
                now_ += unitUs_;
                edge(gap_);
                now_ += 2 * unitUs_ * run.markUnits;
                edge(markKind(run.markUnits));
                gap_ = IntervalKind::IntraCharGap;
            }
            now_ += unitUs_;  // the pause tick that ends the run
        }
    }

    // A lamp change now, ending an interval of the given kind (none before the first).
    void edge(IntervalKind ended) {
        if (!result_.edgesUs.empty()) {
            result_.kinds.push_back(ended);
        }
        result_.edgesUs.push_back(now_);
    }

    std::int64_t unitUs_;
    std::int64_t stepUs_;
    std::int64_t pauseUs_;
    std::int64_t now_ = 0;
    IntervalKind gap_ = IntervalKind::InterCharGap;
    NominalPlayback result_;
};

}  // namespace

std::string kindName(IntervalKind kind) {
    switch (kind) {
        case IntervalKind::Dot:
            return "dot";
        case IntervalKind::Dash:
            return "dash";
        case IntervalKind::ErrorMark:
            return "error mark";
        case IntervalKind::IntraCharGap:
            return "intra-char gap";
        case IntervalKind::InterCharGap:
            return "inter-char gap";
        case IntervalKind::WordGap:
            return "word gap";
    }
    return "?";
}

NominalPlayback nominalPlayback(std::string_view text, int speed, int space) {
    return Timeline(speed, space).play(text);
}

}  // namespace blinkora::bench
