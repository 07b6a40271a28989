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
    if (timing.dotMs > 0 && timing.dashMs > 0) {
        report.dashToDot = timing.dashMs / timing.dotMs;
    }
    // The speed is what the whole rhythm inside characters says, not the dots alone, so that
    // a learner's short dots show up against it.
    double units = 0;
    int parts = 0;
    for (const auto& [ms, perUnit] : {std::pair{timing.dotMs, 1.0}, std::pair{timing.dashMs, 3.0},
                                      std::pair{timing.markGapMs, 1.0}}) {
        if (ms > 0) {
            units += ms / perUnit;
            ++parts;
        }
    }
    if (parts > 0) {
        report.unitMs = units / parts;
        report.wordsPerMinute = 1200 / report.unitMs;
    }
    return report;
}

std::vector<KeyedMark> idealMarks(std::uint8_t code, double startMs, double unitMs) {
    std::vector<KeyedMark> marks;
    const Lookup found = lookup(code);
    if (found.kind != LookupKind::Pattern) {
        return marks;
    }
    double at = startMs;
    for (std::int32_t slot = found.pattern.firstSlot; slot < 6; ++slot) {
        const RunSlot& run = found.pattern.slots[static_cast<std::size_t>(slot)];
        for (std::int32_t i = 0; i < run.repeats; ++i) {
            const double length = unitMs * run.markUnits;
            marks.push_back({at, length});
            at += length + unitMs;
        }
    }
    return marks;
}

}  // namespace blinkora
