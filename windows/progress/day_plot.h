#pragma once

#include <QWidget>
#include <vector>

#include "engine/practice/practice_store.h"

namespace blinkora {

// Each day's share right (a solid line with dots, 0 to 100 % on the left axis) and speed (a
// dashed line with squares, 0 WpM up to the fastest day on the right axis) along the calendar,
// so that a week without practice shows as a gap in time. A day of key sittings only has no
// share or speed and is skipped by both lines. The date axis marks days, weeks, months or
// quarters, whichever fits the width, so that a year of days still reads.
//
// The figure of a day ("2026-03-02: 92 % right at 18 WpM, ...") shows as a tooltip under the
// mouse, and for the day chosen from the keyboard (Left, Right, Page Up and Page Down by a week
// of entries, Home, End while the plot has the focus; the latest day when it takes the focus)
// above the plot. It only draws what it was last given; its accessible description says the
// same in words for a screen reader, the chosen day's figure first.
class DayPlot : public QWidget {
    Q_OBJECT

public:
    explicit DayPlot(QWidget* parent = nullptr);

    // days: oldest first, each "YYYY-MM-DD" once, as PracticeProgress::days.
    void setDays(std::vector<DayProgress> days);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the figures are drawn: the top is 100 % and the fastest speed, the bottom 0.
    QRect plotArea() const;
    // The x of day `index` of those given, in this widget's coordinates.
    int xOf(int index) const;
    // The figure of the day nearest to `at` within the plot area, empty where there is none.
    QString figureAt(QPoint at) const;
    // The day chosen from the keyboard and its figure; -1 and empty while none is.
    int chosen() const { return chosen_; }
    QString chosenFigure() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int dayAt(QPoint at) const;
    int yOfShare(const DayProgress& day) const;
    int yOfSpeed(const DayProgress& day) const;
    void choose(int index);
    void describe();
    void drawAxes(QPainter& painter) const;
    void drawDateMarks(QPainter& painter) const;
    void drawLegend(QPainter& painter) const;
    void drawLines(QPainter& painter) const;
    void drawChosen(QPainter& painter) const;

    std::vector<DayProgress> days_;
    std::vector<int> offsets_;  // each day's count of days since the first
    int speedTop_ = 5;          // WpM at the top of the right axis
    int chosen_ = -1;
};

}  // namespace blinkora
