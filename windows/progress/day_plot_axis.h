#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace blinkora {

// The axes of the plot of days: marks along the dates and the top of the speed axis.

// A mark on the date axis, `offset` days after the first day.
struct DateMark {
    int offset = 0;
    QString label;
};

// How many pixels a label takes.
using LabelWidth = std::function<int(const QString&)>;

// Marks from `first` to `last` (none where either is no date or last comes first), drawn `width`
// pixels apart from the first day to the last, of the finest kind whose labels, each centred on its
// mark, keep kLabelGap pixels apart: every day, every Monday, the first of every month, of every
// quarter, of every year. Days and Mondays read "2 Mar", months "Mar" (with the year at January and
// at the first mark), years "2026". Where no kind fits, or none falls within the span, the first
// day alone is marked ("2 Mar 2026").
inline constexpr int kLabelGap = 8;
std::vector<DateMark> dateMarks(QDate first, QDate last, int width, const LabelWidth& labelWidth);

// The top of the speed axis: the fastest speed rounded up to a multiple of 5 WpM, at least 5.
int speedAxisTop(double fastestWpm);

}  // namespace blinkora
