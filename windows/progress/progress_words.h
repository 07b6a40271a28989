#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "engine/practice/practice_store.h"
#include "engine/practice/progress_summary.h"

namespace blinkora {

// How the Progress window puts the kept practice into words; shared by its summary, its plot
// and its tables so that they say the same thing the same way.

// "1 run", "3 runs".
QString counted(int count, const QString& one, const QString& many);
// A duration in hours and minutes, rounded to the minute: "0 min", "25 min", "3 h 5 min".
QString hoursAndMinutes(std::int64_t milliseconds);
// Whole minutes, rounded half up.
std::int64_t roundedMinutes(std::int64_t milliseconds);
// A speed with at most one decimal: "12", "12.5".
QString speedText(double wpm);

// The summary line: "12 days practised, 3 h 5 min in all: 85 runs and 7 key sittings; the last
// day 2026-03-02." or "No practice kept yet." when there is no day.
QString summaryText(const ProgressTotals& totals);
// One day's figure: "2026-03-02: 92 % right at 18 WpM, 4 runs, 1 key sitting, 25 min"; a day of
// key sittings only says "no copy runs" in place of the share and the speed.
QString dayFigure(const DayProgress& day);
// The days in a few sentences, for a screen reader: how many, from when to when, the range of
// the share right and of the speed and the last day's.
QString daysInWords(const std::vector<DayProgress>& days);
// "better", "worse", "steady", "new", "not lately".
QString trendWord(Trend trend);

}  // namespace blinkora
