/*
 * Chooses the labelled marks for a plot's date axis and the top of its speed axis. dateMarks tries
 * five kinds of mark from finest to coarsest. For each kind, marksOf walks every date from first
 * to last and collects the dates that kind marks, and fits checks whether the labels, placed in
 * proportion to their day offsets over the width, leave room for each other. The first kind that
 * yields marks and fits is returned; otherwise only the first day is marked.
 */
#include "windows/progress/day_plot_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace blinkora {
namespace {

// One kind of mark: whether a date carries one, and its label.
struct MarkKind {
    std::function<bool(QDate)> marks;
    std::function<QString(QDate, bool first)> label;
};

QString dayLabel(QDate date, bool) {
    return date.toString(QStringLiteral("d MMM"));
}

QString monthLabel(QDate date, bool first) {
    // The year is shown at each January and on the first mark of the list, so a span that starts
    // mid-year still names its year.
    return date.toString(date.month() == 1 || first ? QStringLiteral("MMM yyyy")
                                                    : QStringLiteral("MMM"));
}

std::vector<DateMark> marksOf(const MarkKind& kind, QDate first, QDate last) {
    std::vector<DateMark> marks;
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        if (kind.marks(date)) {
            marks.push_back(
                {static_cast<int>(first.daysTo(date)), kind.label(date, marks.empty())});
        }
    }
    return marks;
}

// Whether neighbouring labels keep their gap when `width` pixels stand for `span` days.
bool fits(const std::vector<DateMark>& marks, int span, int width, const LabelWidth& labelWidth) {
    for (std::size_t i = 1; i < marks.size(); ++i) {
        // Pixels between neighbouring marks, worked out in 64 bits so that the offset times the
        // width cannot overflow; a span of 0 days counts as 1.
        const std::int64_t apart =
            std::int64_t{marks[i].offset - marks[i - 1].offset} * width / std::max(1, span);
        const int needed =
            (labelWidth(marks[i - 1].label) + labelWidth(marks[i].label)) / 2 + kLabelGap;
        if (apart < needed) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<DateMark> dateMarks(QDate first, QDate last, int width, const LabelWidth& labelWidth) {
    if (!first.isValid() || !last.isValid() || last < first) {
        return {};
    }
    const MarkKind kinds[] = {
        {[](QDate) { return true; }, dayLabel},
        {[](QDate date) { return date.dayOfWeek() == Qt::Monday; }, dayLabel},
        {[](QDate date) { return date.day() == 1; }, monthLabel},
        {[](QDate date) { return date.day() == 1 && date.month() % 3 == 1; }, monthLabel},
        {[](QDate date) { return date.dayOfYear() == 1; },
         [](QDate date, bool) { return date.toString(QStringLiteral("yyyy")); }},
    };
    const auto span = static_cast<int>(first.daysTo(last));
    for (const MarkKind& kind : kinds) {
        std::vector<DateMark> marks = marksOf(kind, first, last);
        if (!marks.empty() && fits(marks, span, width, labelWidth)) {
            return marks;
        }
    }
    return {{0, first.toString(QStringLiteral("d MMM yyyy"))}};
}

int speedAxisTop(double fastestWpm) {
    // 23.2 WpM gives ceil(4.64) = 5, so 25; 0 gives 0, raised to 5.
    return std::max(5, static_cast<int>(std::ceil(fastestWpm / 5)) * 5);
}

}  // namespace blinkora
