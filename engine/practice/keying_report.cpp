/*
 * Turns the reader's measured timing into a report, and builds the ideal rhythm that keying is
 * compared against. The report's speed comes from averaging the unit implied by the dots, by the
 * dashes divided by three, and by the gaps inside characters. Ideal marks are laid out from the
 * pattern table's runs, with a longer gap wherever a run of dots changes to a run of dashes.
 */
#include "engine/practice/keying_report.h"

#include "engine/morse/pattern_table.h"

namespace blinkora {

KeyingReport reportOf(const ReaderTiming& timing) {
    KeyingReport report;
    report.dotMs = timing.dotMs;
    report.dashMs = timing.dashMs;
    report.markGapMs = timing.markGapMs;
    report.charGapMs = timing.charGapMs;
    report.wordGapMs = timing.wordGapMs;
    // The ratio is left at 0 until both a dot and a dash have been measured.
    if (timing.dotMs > 0 && timing.dashMs > 0) {
        report.dashToDot = timing.dashMs / timing.dotMs;
    }
    // The speed is what the whole rhythm inside characters says, not the dots alone, so that
    // a learner's short dots show up against it.
    double units = 0;
    int parts = 0;
    // Kinds not yet keyed (0) are skipped, so they do not pull the mean down. Example: a dot of
    // 60, a dash of 210 and a gap of 80 give (60 + 70 + 80) / 3 = 70 ms per unit.
    for (const auto& [ms, perUnit] : {std::pair{timing.dotMs, 1.0}, std::pair{timing.dashMs, 3.0},
                                      std::pair{timing.markGapMs, 1.0}}) {
        if (ms > 0) {
            units += ms / perUnit;
            ++parts;
        }
    }
    if (parts > 0) {
        report.unitMs = units / parts;
        report.wordsPerMinute = wpmOfDotMs(report.unitMs);
    }
    return report;
}

// The usual timing has no separate gap where dots change to dashes, so the mark gap serves for
// both.
IdealRhythm idealOf(const UsualLengths& usual) {
    return {usual.dotMs,     usual.dashMs,    usual.markGapMs,
            usual.markGapMs, usual.charGapMs, usual.wordGapMs};
}

IdealRhythm idealOf(const LampLengths& lamp) {
    return {lamp.dotMs,       lamp.dashMs,    lamp.markGapMs,
            lamp.changeGapMs, lamp.charGapMs, lamp.wordGapMs};
}

std::vector<KeyedMark> idealMarks(std::uint8_t code, double startMs, const IdealRhythm& rhythm) {
    std::vector<KeyedMark> marks;
    const Lookup found = lookup(code);
    if (found.kind != LookupKind::Pattern) {
        return marks;
    }
    double at = startMs;
    for (std::int32_t slot = found.pattern.firstSlot; slot < 6; ++slot) {
        const RunSlot& run = found.pattern.slots[static_cast<std::size_t>(slot)];
        if (!marks.empty()) {
            // The previous mark already advanced by markGapMs, so adding the difference makes the
            // gap between runs changeGapMs. Example: a dot of 50, a mark gap of 50 and a change
            // gap of 80 put a following dash at 130, which is 80 after the dot ends.
            at += rhythm.changeGapMs - rhythm.markGapMs;
        }
        for (std::int32_t i = 0; i < run.repeats; ++i) {
            const double length = run.markUnits == 1 ? rhythm.dotMs : rhythm.dashMs;
            marks.push_back({at, length});
            at += length + rhythm.markGapMs;
        }
    }
    return marks;
}

std::vector<KeyedMark> idealMarks(std::uint8_t code, double startMs, double unitMs) {
    return idealMarks(code, startMs, idealOf(usualLengthsOfDot(unitMs)));
}

}  // namespace blinkora
