/*
 * Compares the times at which lamp changes were painted with the times the keying rules give them,
 * and condenses that into a TimingSummary that describe turns into text. summarise pairs the i-th
 * painted change with the i-th nominal edge, shifted by startUs, and computes its lateness. It
 * sorts each change into one of three groups: inside a stall of the processor it ran on, after a
 * stall too long to catch up, or neither. From the same pairs it takes the drift between the first
 * and last 20 latenesses and the mean relative error of each interval kind.
 */
#include "bench/timing_report.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace blinkora::bench {
namespace {

double toMs(std::int64_t us) {
    return static_cast<double>(us) / 1000.0;
}

// The value below which the given fraction of the sorted values lie (nearest rank).
double percentile(const std::vector<double>& sorted, double fraction) {
    // An empty list yields 0, so a summary with no values outside stalls reports 0 rather than
    // reading out of range.
    if (sorted.empty()) {
        return 0;
    }
    // Nearest rank: with 5 values and fraction 0.5, ceil(2.5) = 3, so index 2, the middle; the
    // clamp sends fraction 0 to the first value and 1.0 to the last.
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// The drift compares the lateness at the end with that at the start, each the median of this
// many changes, so that the jitter of a single change does not pass for drift.
constexpr std::ptrdiff_t kDriftWindow = 20;

// Copies the range before sorting, because the caller's lateness vector must stay in playback
// order for the other window.
double medianOf(std::vector<double>::const_iterator first,
                std::vector<double>::const_iterator last) {
    std::vector<double> values(first, last);
    std::sort(values.begin(), values.end());
    return percentile(values, 0.5);
}

// The clock wakes up to 1.5 ms before a due time and finishes with a precise wait, so a stall
// from that long before the due time on can hold a change up.
constexpr std::int64_t kWakeUpLeadUs = 1500;
// The most lateness the clock catches up after a stall (QtClock).
constexpr std::int64_t kMaxCatchUpUs = 50'000;

// Half-open overlap on the same processor only: a stall that ends exactly at fromUs, or starts
// exactly at toUs, does not count.
bool overlapsStall(const std::vector<Stall>& stalls, int cpu, std::int64_t fromUs,
                   std::int64_t toUs) {
    return std::any_of(stalls.begin(), stalls.end(), [&](const Stall& stall) {
        return stall.cpu == cpu && stall.fromUs < toUs && stall.toUs > fromUs;
    });
}

// Output longer than 63 characters is cut off by snprintf.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

TimingSummary summarise(const NominalPlayback& nominal, std::int64_t startUs,
                        const std::vector<std::int64_t>& paintedUs,
                        const std::vector<int>& paintedCpu, const std::vector<Stall>& stalls) {
    TimingSummary summary;
    summary.nominalMarks = nominal.marks();
    // Painting starts lit, so an odd count ends on a lit mark without its dark change: 5 changes
    // make 3 marks.
    summary.paintedMarks = static_cast<int>((paintedUs.size() + 1) / 2);
    // Only changes present in both lists are compared; extra painted or nominal changes are
    // ignored.
    const std::size_t edges = std::min(nominal.edgesUs.size(), paintedUs.size());
    // Both drift windows must fit inside the compared changes; below 20 only the two mark counts
    // are filled in.
    if (edges < static_cast<std::size_t>(kDriftWindow)) {
        return summary;
    }
    std::vector<double> lateness;
    std::vector<double> latenessOutsideStalls;
    // Once set, the flag never clears, so every later change goes to changesAfterLongStall and
    // none reaches the outside-stall list.
    bool afterLongStall = false;
    for (std::size_t i = 0; i < edges; ++i) {
        const std::int64_t dueUs = startUs + nominal.edgesUs[i];
        const std::int64_t lateUs = paintedUs[i] - dueUs;
        lateness.push_back(toMs(lateUs));
        if (afterLongStall) {
            ++summary.changesAfterLongStall;
        } else if (overlapsStall(stalls, paintedCpu[i], dueUs - kWakeUpLeadUs, paintedUs[i])) {
            ++summary.changesInStalls;
            // For example, a change painted 60 ms late inside a stall gives 60000 > 50000, and
            // every change after it is set aside.
            afterLongStall = lateUs > kMaxCatchUpUs;
        } else {
            latenessOutsideStalls.push_back(toMs(lateUs));
        }
    }
    // With exactly 20 changes both windows are the same and the drift is 0; it is computed before
    // lateness is sorted below.
    summary.driftMs = medianOf(lateness.end() - kDriftWindow, lateness.end()) -
                      medianOf(lateness.begin(), lateness.begin() + kDriftWindow);
    std::array<double, kIntervalKinds> errorSum{};
    // Interval i runs from change i to change i + 1, with kind nominal.kinds[i]. A nominal 10 ms
    // dot painted over 10.5 ms adds +0.05.
    for (std::size_t i = 0; i + 1 < edges; ++i) {
        const auto kind = static_cast<std::size_t>(nominal.kinds[i]);
        const double measured = toMs(paintedUs[i + 1] - paintedUs[i]);
        const double expected = toMs(nominal.edgesUs[i + 1] - nominal.edgesUs[i]);
        errorSum[kind] += measured / expected - 1.0;
        ++summary.count[kind];
    }
    // Kinds with no intervals keep a mean error of 0 and are skipped by describe.
    for (std::size_t kind = 0; kind < errorSum.size(); ++kind) {
        if (summary.count[kind] > 0) {
            summary.meanError[kind] = errorSum[kind] / summary.count[kind];
        }
    }
    std::sort(latenessOutsideStalls.begin(), latenessOutsideStalls.end());
    summary.latenessP99OutsideStallsMs = percentile(latenessOutsideStalls, 0.99);
    summary.latenessMaxOutsideStallsMs = percentile(latenessOutsideStalls, 1.0);
    std::sort(lateness.begin(), lateness.end());
    summary.latenessMedianMs = percentile(lateness, 0.5);
    summary.latenessP99Ms = percentile(lateness, 0.99);
    // lateness holds at least 20 values here, so back() is the largest.
    summary.latenessMaxMs = lateness.back();
    return summary;
}

// One line each for marks, lateness, stall split, drift and interval errors; the note on changes
// left out appears only when there are some.
std::string describe(const std::string& title, const TimingSummary& summary) {
    std::string text = title + "\n";
    text += "  marks painted " + std::to_string(summary.paintedMarks) + " of " +
            std::to_string(summary.nominalMarks) + "\n";
    text += "  edge lateness ms: median" + format(" %.3f", summary.latenessMedianMs) + ", p99" +
            format(" %.3f", summary.latenessP99Ms) + ", max" +
            format(" %.3f", summary.latenessMaxMs) + "\n";
    text += "  changes in a stall of their processor: " + std::to_string(summary.changesInStalls) +
            "; lateness of the others ms: p99" +
            format(" %.3f", summary.latenessP99OutsideStallsMs) + ", max" +
            format(" %.3f", summary.latenessMaxOutsideStallsMs);
    if (summary.changesAfterLongStall > 0) {
        text += " (" + std::to_string(summary.changesAfterLongStall) +
                " changes left out: they came after a stall longer than the clock catches up)";
    }
    text += "\n";
    text += "  drift at the end ms:" + format(" %+.3f", summary.driftMs) + "\n";
    text += "  mean interval error:";
    // Errors print as signed percentages: a mean of 0.05 shows as +5.000%, followed by the
    // interval count.
    for (int kind = 0; kind < kIntervalKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        if (summary.count[k] > 0) {
            text += " " + kindName(static_cast<IntervalKind>(kind)) +
                    format(" %+.3f%%", 100.0 * summary.meanError[k]) + " (" +
                    std::to_string(summary.count[k]) + ");";
        }
    }
    return text + "\n";
}

}  // namespace blinkora::bench
