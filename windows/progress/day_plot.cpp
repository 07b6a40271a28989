/*
 * Draws each day's progress as two polylines over a calendar x axis and lets the keyboard choose
 * one day. setDays stores the days, works out each day's offset in days from the first, sets the
 * top of the speed axis and keeps the chosen index in range. xOf, yOfShare and yOfSpeed map a day
 * into plotArea, which the drawing helpers, the tooltip lookup and the chosen marker all share.
 * paintEvent draws the background, axes, date marks and legend first, then the lines and the
 * chosen marker on top. Every change to the days or the choice goes through describe, so the
 * accessible description stays in step.
 */
#include "windows/progress/day_plot.h"

#include <QDate>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "windows/chart_choice.h"
#include "windows/progress/day_plot_axis.h"
#include "windows/progress/progress_words.h"

namespace blinkora {
namespace {

const QColor kShareColour(0x2e, 0x7d, 0x32);
const QColor kSpeedColour(0x15, 0x65, 0xc0);
// Below this many pixels between neighbouring days, dots would run together into the line.
constexpr int kLeastDotSpacing = 6;
// Page Up and Page Down move the chosen day by a week of entries.
constexpr int kDaysInAWeek = 7;

QDate dateOf(const DayProgress& day) {
    return QDate::fromString(QString::fromStdString(day.day), Qt::ISODate);
}

}  // namespace

DayPlot::DayPlot(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Plot of each day's share right and speed"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The accessible description is set here so it exists before any days arrive.
    describe();
}

void DayPlot::setDays(std::vector<DayProgress> days) {
    days_ = std::move(days);
    offsets_.clear();
    double fastest = 0;
    const QDate first = days_.empty() ? QDate() : dateOf(days_.front());
    for (const DayProgress& day : days_) {
        // Offsets count days from the first entry: entries on the 1st, 2nd and 9th of a month give
        // 0, 1 and 8.
        offsets_.push_back(static_cast<int>(first.daysTo(dateOf(day))));
        // Days with no copy total (key sittings only) do not raise the speed axis.
        fastest = std::max(fastest, day.total > 0 ? day.speedWpm : 0.0);
    }
    speedTop_ = speedAxisTop(fastest);
    const int last = static_cast<int>(days_.size()) - 1;
    // A choice is kept only while the plot has the focus, clamped into the new range; with focus
    // and nothing chosen, clamping turns -1 into 0. Without focus the choice is dropped, and
    // focusInEvent sets it again.
    chosen_ = hasFocus() && last >= 0 ? std::clamp(chosen_, 0, last) : -1;
    describe();
    update();
}

QSize DayPlot::sizeHint() const {
    return {640, 240};
}

QSize DayPlot::minimumSizeHint() const {
    return {320, 160};
}

QRect DayPlot::plotArea() const {
    const QFontMetrics metrics = fontMetrics();
    // The side margins fit the widest axis labels plus 10 px. The top leaves two text lines, one
    // for the legend and one for the chosen figure; the bottom leaves one for the date labels. The
    // minimum of 1 keeps a tiny widget from getting a zero or negative area.
    const int left = metrics.horizontalAdvance(QStringLiteral("100 %")) + 10;
    const int right = metrics.horizontalAdvance(QStringLiteral("100 WpM")) + 10;
    const int top = 2 * metrics.height() + 8;
    const int bottom = metrics.height() + 8;
    return {left, top, std::max(1, width() - left - right), std::max(1, height() - top - bottom)};
}

int DayPlot::xOf(int index) const {
    const QRect area = plotArea();
    const int span = offsets_.empty() ? 0 : offsets_.back();
    // With no days, or all of them on one date, the span is 0 and the days are centred, which also
    // avoids dividing by zero.
    if (span == 0) {
        return area.center().x();
    }
    // For example, with a width of 301, a span of 10 and an offset of 5, x is left + 5 * 300 / 10
    // = left + 150; the last day lands on area.right().
    return area.left() + offsets_[static_cast<std::size_t>(index)] * (area.width() - 1) / span;
}

int DayPlot::yOfShare(const DayProgress& day) const {
    const QRect area = plotArea();
    // The share is scaled to height - 1, so 100 % lands on area.top() and 0 % on area.bottom().
    return area.bottom() - (area.height() - 1) * percentOf(day.right, day.total) / 100;
}

int DayPlot::yOfSpeed(const DayProgress& day) const {
    const QRect area = plotArea();
    // A speed equal to speedTop_ lands on the top row; the cast truncates toward zero.
    return area.bottom() - static_cast<int>((area.height() - 1) * day.speedWpm / speedTop_);
}

int DayPlot::dayAt(QPoint at) const {
    // The area is widened by 4 px on each side, so a dot drawn on an edge can still be hit.
    if (days_.empty() || !plotArea().adjusted(-4, 0, 4, 0).contains(at)) {
        return -1;
    }
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(days_.size()); ++i) {
        // The strict comparison keeps the earliest of several days at the same distance.
        if (std::abs(xOf(i) - at.x()) < std::abs(xOf(nearest) - at.x())) {
            nearest = i;
        }
    }
    return nearest;
}

QString DayPlot::figureAt(QPoint at) const {
    const int index = dayAt(at);
    return index < 0 ? QString() : dayFigure(days_[static_cast<std::size_t>(index)]);
}

QString DayPlot::chosenFigure() const {
    // Relies on chosen_ being either -1 or a valid index into days_.
    return chosen_ < 0 ? QString() : dayFigure(days_[static_cast<std::size_t>(chosen_)]);
}

void DayPlot::describe() {
    const QString chosen = chosenFigure();
    setAccessibleDescription(
        (chosen.isEmpty() ? QString() : QStringLiteral("Chosen: %1. ").arg(chosen)) +
        daysInWords(days_));
}

void DayPlot::choose(int index) {
    chosen_ = index;
    describe();
    update();
}

void DayPlot::drawAxes(QPainter& painter) const {
    const QRect area = plotArea();
    const int line = fontMetrics().height();
    // Grid lines at 0, half and full height, labelled 0, 50 and 100 % on the left and 0, half and
    // all of speedTop_ on the right.
    for (const int step : {0, 1, 2}) {
        const int y = area.bottom() - (area.height() - 1) * step / 2;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(area.left(), y, area.right(), y);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(0, y - line / 2, area.left() - 6, line),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(step * 50));
        painter.drawText(QRect(area.right() + 6, y - line / 2, width(), line),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1 WpM").arg(speedText(speedTop_ * step / 2.0)));
    }
    painter.drawLine(area.left(), area.top(), area.left(), area.bottom());
    painter.drawLine(area.right(), area.top(), area.right(), area.bottom());
}

void DayPlot::drawDateMarks(QPainter& painter) const {
    if (days_.empty()) {
        return;
    }
    const QRect area = plotArea();
    const QFontMetrics metrics = fontMetrics();
    const QDate first = dateOf(days_.front());
    const QDate last = dateOf(days_.back());
    const auto labelWidth = [&metrics](const QString& label) {
        return metrics.horizontalAdvance(label);
    };
    // A span of at least 1 keeps the division safe; when every day is on one date the mark is
    // centred, as xOf does.
    const int span = std::max(1, offsets_.back());
    painter.setPen(palette().color(QPalette::Text));
    for (const DateMark& mark : dateMarks(first, last, area.width() - 1, labelWidth)) {
        const int x = offsets_.back() == 0 ? area.center().x()
                                           : area.left() + mark.offset * (area.width() - 1) / span;
        painter.drawLine(x, area.bottom(), x, area.bottom() + 4);
        const int half = metrics.horizontalAdvance(mark.label) / 2 + 1;
        // The label is kept inside the widget's width; the max(0, ...) covers a widget narrower
        // than the label.
        const int left = std::clamp(x - half, 0, std::max(0, width() - 2 * half));
        painter.drawText(QRect(left, area.bottom() + 4, 2 * half, metrics.height()),
                         Qt::AlignCenter, mark.label);
    }
}

void DayPlot::drawLegend(QPainter& painter) const {
    const QFontMetrics metrics = fontMetrics();
    // The legend uses the first text line above the plot; drawChosen uses the second.
    const int y = 4 + metrics.height() / 2;
    int x = plotArea().left();
    const auto entry = [&](const QColor& colour, Qt::PenStyle style, const QString& text) {
        painter.setPen(QPen(colour, 2, style));
        painter.drawLine(x, y, x + 24, y);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPoint(x + 30, 4 + metrics.ascent()), text);
        // The next entry starts after the 24 px sample, a 6 px gap, the text and a 20 px gap.
        x += 30 + metrics.horizontalAdvance(text) + 20;
    };
    entry(kShareColour, Qt::SolidLine, QStringLiteral("Right (%), left axis"));
    entry(kSpeedColour, Qt::DashLine, QStringLiteral("Speed (WpM), right axis"));
}

void DayPlot::drawLines(QPainter& painter) const {
    std::vector<QPoint> sharePoints;
    std::vector<QPoint> speedPoints;
    for (int i = 0; i < static_cast<int>(days_.size()); ++i) {
        const DayProgress& day = days_[static_cast<std::size_t>(i)];
        // Days without a copy total get no point, so each line joins the days on either side of
        // them.
        if (day.total <= 0) {
            continue;
        }
        sharePoints.emplace_back(xOf(i), yOfShare(day));
        speedPoints.emplace_back(xOf(i), yOfSpeed(day));
    }
    const auto draw = [&painter](const std::vector<QPoint>& points, const QColor& colour,
                                 Qt::PenStyle style, bool dots, bool square) {
        painter.setPen(QPen(colour, 2, style));
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        // Dropping the pen leaves the dots and squares filled with no outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (std::size_t i = 0; dots && i < points.size(); ++i) {
            if (square) {
                painter.drawRect(points[i].x() - 3, points[i].y() - 3, 6, 6);
            } else {
                painter.drawEllipse(points[i], 3, 3);
            }
        }
    };
    const int span = offsets_.empty() ? 0 : offsets_.back();
    // Dots are drawn only when the average pixels per day reach kLeastDotSpacing: a width of 300
    // over a span of 60 gives 5, so no dots are drawn. A span of 0 always keeps them.
    const bool dots = span == 0 || plotArea().width() / span >= kLeastDotSpacing;
    // Speed is drawn first, so the share line lies on top of it.
    draw(speedPoints, kSpeedColour, Qt::DashLine, dots, true);
    draw(sharePoints, kShareColour, Qt::SolidLine, dots, false);
}

void DayPlot::drawChosen(QPainter& painter) const {
    if (chosen_ < 0) {
        return;
    }
    const QRect area = plotArea();
    const int x = xOf(chosen_);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(x, area.top(), x, area.bottom());
    const QFontMetrics metrics = fontMetrics();
    const QRect line(area.left(), 6 + metrics.height(), area.width(), metrics.height());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(chosenFigure(), Qt::ElideRight, line.width()));
}

void DayPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    drawAxes(painter);
    drawDateMarks(painter);
    drawLegend(painter);
    // Antialiasing is switched on only after the axes and text, so the grid stays crisp and only
    // the lines and marker are smoothed.
    painter.setRenderHint(QPainter::Antialiasing);
    drawLines(painter);
    drawChosen(painter);
}

bool DayPlot::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        showFigureTip(*this, *help, figureAt(help->pos()));
        return true;
    }
    return QWidget::event(event);
}

void DayPlot::focusInEvent(QFocusEvent* event) {
    // A choice that already exists is kept, so taking the focus back does not move it.
    if (chosen_ < 0 && !days_.empty()) {
        choose(static_cast<int>(days_.size()) - 1);  // the latest day is the one most asked for
    }
    QWidget::focusInEvent(event);
}

void DayPlot::keyPressEvent(QKeyEvent* event) {
    const std::optional<int> next =
        choiceAfterKey(event->key(), chosen_, static_cast<int>(days_.size()), kDaysInAWeek);
    if (!next) {
        QWidget::keyPressEvent(event);
        return;
    }
    // No value means the key is not one the plot handles, so it passes to QWidget. A negative
    // value is taken as handled without changing the choice.
    if (*next >= 0) {
        choose(*next);
    }
}

}  // namespace blinkora
