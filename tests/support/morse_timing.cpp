/*
 * Places a text's lit spans directly on a time line in one of two fixed timings, without jitter.
 * durationsOf gives the dot, dash and gap lengths, and keyText advances a running time through
 * each character's pattern-table runs.
 */
#include "tests/support/morse_timing.h"

#include "engine/morse/pattern_table.h"

namespace blinkora::testing {

namespace {

struct Durations {
    double dot, dash, equalGap, mixedGap, charGap, wordGap;
};

Durations durationsOf(const Keying& k) {
    if (k.style == Keying::Style::Standard) {
        const double dot = 1200.0 / k.wordsPerMinute;
        return {dot, 3 * dot, dot, dot, 3 * dot, 7 * dot};
    }
    // Integer division truncates to whole milliseconds: Speed 6 and Space 6 give unit 118, dot
    // 236, dash 708, a character gap of 502 and a word gap of 968.
    const int unit = 710 / k.speed;
    const int gap = 1600 / k.space;
    return {2.0 * unit, 6.0 * unit,       1.0 * unit,
            2.0 * unit, 2.0 * unit + gap, 2.0 * unit + 2 * gap + 1200 / k.space};
}

}  // namespace

std::vector<LitSpan> keyText(std::string_view text, const Keying& keying, double startMs,
                             std::vector<double>* characterEnds) {
    const Durations d = durationsOf(keying);
    std::vector<LitSpan> spans;
    double t = startMs;
    bool afterCharacter = false;
    for (const char c : text) {
        if (c == ' ') {
            // A space adds wordGap minus charGap, so together with the next character's charGap
            // the dark totals one word gap.
            t += d.wordGap - d.charGap;
            continue;
        }
        if (afterCharacter) {
            t += d.charGap;
        }
        const Lookup found = lookup(static_cast<std::uint8_t>(c));
        // Reset for each character, so its first mark waits for no inner gap; later marks wait
        // equalGap after a mark of the same markUnits and mixedGap after a different one.
        int previousUnits = 0;
        for (int s = found.pattern.firstSlot; s < 6; ++s) {
            const RunSlot run = found.pattern.slots[s];
            for (int i = 0; i < run.repeats; ++i) {
                if (previousUnits != 0) {
                    t += previousUnits == run.markUnits ? d.equalGap : d.mixedGap;
                }
                const double length = run.markUnits == 1 ? d.dot : d.dash;
                spans.push_back({t, t + length});
                t += length;
                previousUnits = run.markUnits;
            }
        }
        afterCharacter = true;
        if (characterEnds != nullptr) {
            characterEnds->push_back(t);
        }
    }
    return spans;
}

}  // namespace blinkora::testing
