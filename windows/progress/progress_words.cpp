/*
 * Turns kept practice figures into the English text the Progress window shows and reads out. Small
 * helpers build the pieces: counts with their nouns, rounded minutes, durations and speeds.
 * summaryText, dayFigure and daysInWords join these pieces into sentences. Each of the three
 * checks for an empty input or a day without copy runs before it divides or gives a range. Shares
 * come from percentOf, so these texts give the same share the tables do.
 */
#include "windows/progress/progress_words.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace blinkora {

QString counted(int count, const QString& one, const QString& many) {
    // Any count but 1 takes the plural, 0 included: "0 runs".
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

std::int64_t roundedMinutes(std::int64_t milliseconds) {
    // Adding half a minute before the whole division rounds half up: 89 999 ms gives 1 and 90 000
    // ms gives 2. A negative duration counts as 0.
    return (std::max<std::int64_t>(milliseconds, 0) + 30000) / 60000;
}

QString hoursAndMinutes(std::int64_t milliseconds) {
    const std::int64_t minutes = roundedMinutes(milliseconds);
    if (minutes < 60) {
        return QStringLiteral("%1 min").arg(minutes);
    }
    // 185 minutes give "3 h 5 min".
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

QString speedText(double wpm) {
    // Rounded to a tenth and written with a point whatever the user's locale, then a trailing ".0"
    // is dropped: 12.46 gives "12.5", and 11.96 gives "12.0", then "12".
    return QLocale::c().toString(std::round(wpm * 10) / 10, 'f', 1).remove(QStringLiteral(".0"));
}

QString summaryText(const ProgressTotals& totals) {
    // With no day there is no last day to name, so the sentence is not built.
    if (totals.days == 0) {
        return QStringLiteral("No practice kept yet.");
    }
    return QStringLiteral("%1 practised, %2 in all: %3 and %4; the last day %5.")
        .arg(counted(totals.days, QStringLiteral("day"), QStringLiteral("days")),
             hoursAndMinutes(totals.practiceMs),
             counted(totals.runs, QStringLiteral("run"), QStringLiteral("runs")),
             counted(totals.keySittings, QStringLiteral("key sitting"),
                     QStringLiteral("key sittings")),
             QString::fromStdString(totals.lastDay));
}

QString dayFigure(const DayProgress& day) {
    // The share and the speed are written only for a day whose total is above 0.
    const QString share = day.total > 0 ? QStringLiteral("%1 % right at %2 WpM")
                                              .arg(percentOf(day.right, day.total))
                                              .arg(speedText(day.speedWpm))
                                        : QStringLiteral("no copy runs");
    return QStringLiteral("%1: %2, %3, %4, %5")
        .arg(
            QString::fromStdString(day.day), share,
            counted(day.runs, QStringLiteral("run"), QStringLiteral("runs")),
            counted(day.keySittings, QStringLiteral("key sitting"), QStringLiteral("key sittings")),
            QStringLiteral("%1 min").arg(roundedMinutes(day.practiceMs)));
}

namespace {

// "from 62 % to 98 %", or "62 %" when every day had the same.
QString rangeText(const QString& least, const QString& most, const QString& unit) {
    // Compared as the text shown, so two values that print the same count as one.
    if (least == most) {
        return QStringLiteral("%1 %2").arg(least, unit);
    }
    // %3 appears twice, so both ends carry the unit: "from 12 WpM to 18.5 WpM".
    return QStringLiteral("from %1 %3 to %2 %3").arg(least, most, unit);
}

}  // namespace

QString daysInWords(const std::vector<DayProgress>& days) {
    if (days.empty()) {
        return QStringLiteral("No practice kept yet.");
    }
    // The first and last entries of days name the range, so days are taken to be in order of date.
    QString words =
        QStringLiteral("%1 from %2 to %3.")
            .arg(counted(static_cast<int>(days.size()), QStringLiteral("day"),
                         QStringLiteral("days")),
                 QString::fromStdString(days.front().day), QString::fromStdString(days.back().day));
    // Pointers into days, kept in the same order, so that the days with copy runs need not be
    // copied.
    std::vector<const DayProgress*> scored;
    for (const DayProgress& day : days) {
        if (day.total > 0) {
            scored.push_back(&day);
        }
    }
    // Without a scored day there is no share or speed to give a range of.
    if (scored.empty()) {
        return words + QStringLiteral(" Key sittings only, no copy runs.");
    }
    const auto share = [](const DayProgress* day) { return percentOf(day->right, day->total); };
    // Days are compared by their percentage, so the least and the most are the very figures the
    // sentence prints.
    const auto [leastShare, mostShare] = std::minmax_element(
        scored.begin(), scored.end(), [&](auto a, auto b) { return share(a) < share(b); });
    const auto [slowest, fastest] = std::minmax_element(
        scored.begin(), scored.end(), [](auto a, auto b) { return a->speedWpm < b->speedWpm; });
    // The last day's figures come from the last scored day, which is not the last entry of days
    // when that entry had only key sittings.
    return words + QStringLiteral(" Right %1, the last day %2 %. Speed %3, the last day %4 WpM.")
                       .arg(rangeText(QString::number(share(*leastShare)),
                                      QString::number(share(*mostShare)), QStringLiteral("%")),
                            QString::number(share(scored.back())),
                            rangeText(speedText((*slowest)->speedWpm),
                                      speedText((*fastest)->speedWpm), QStringLiteral("WpM")),
                            speedText(scored.back()->speedWpm));
}

QString trendWord(Trend trend) {
    switch (trend) {
        case Trend::Better:
            return QStringLiteral("better");
        case Trend::Worse:
            return QStringLiteral("worse");
        case Trend::Steady:
            return QStringLiteral("steady");
        case Trend::New:
            return QStringLiteral("new");
        case Trend::NotLately:
            return QStringLiteral("not lately");
    }
    // Reached only for a value outside the five listed, which gets empty text.
    return {};
}

}  // namespace blinkora
