// The plot of days: each day's figure under the mouse and from the keyboard, its description in
// words, lines where the figures are, and a year's date axis that still reads.

#include "windows/progress/day_plot.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QTest>

#include "windows/progress/day_plot_axis.h"

namespace blinkora::testing {
namespace {

// Four days with a six-day gap between the second and the third; as the figures below read them,
// 45 of 50 is 90 % at 12 WpM, and the second day has a key sitting but no copy runs.
std::vector<DayProgress> fourDays() {
    return {{"2026-03-01", 2, 0, 45, 50, 12, 10 * 60000},
            {"2026-03-02", 0, 1, 0, 0, 0, 5 * 60000},
            {"2026-03-08", 1, 0, 25, 50, 20, 60000},
            {"2026-03-09", 4, 0, 100, 100, 15, 40 * 60000}};
}

// Day `index` days after 1 January 2025, with a share and a speed that move with it.
std::vector<DayProgress> aYear() {
    std::vector<DayProgress> days;
    const QDate first(2025, 1, 1);
    // Each day has 10 runs and one sitting of 25 min; the share cycles from 400 to 499 of 500 (80
    // % to 99.8 %) and the speed from 10 to 19 WpM.
    for (int i = 0; i < 365; ++i) {
        days.push_back({first.addDays(i).toString(Qt::ISODate).toStdString(), 10, 1, 400 + i % 100,
                        500, 10.0 + i % 10, 25 * 60000});
    }
    return days;
}

class DayPlotTest : public ::testing::Test {
protected:
    DayPlotTest() {
        // Every test starts from a 640 by 240 plot of the four days unless it sets others.
        plot.resize(640, 240);
        plot.setDays(fourDays());
    }
    // How many pixels of `area` have the colour `rgb`, give or take antialiasing.
    int pixelsNear(const QRect& area, QRgb rgb) {
        // The widget is grabbed afresh on each call, so the count reflects the latest setDays or
        // resize.
        const QImage image = plot.grab().toImage();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // A pixel counts when its red, green and blue differences add up to less than 30:
                // (0x2e, 0x80, 0x30) against the green line's (0x2e, 0x7d, 0x32) differs by 5 and
                // counts.
                count += std::abs(qRed(pixel) - qRed(rgb)) + std::abs(qGreen(pixel) - qGreen(rgb)) +
                                     std::abs(qBlue(pixel) - qBlue(rgb)) <
                                 30
                             ? 1
                             : 0;
            }
        }
        return count;
    }

    DayPlot plot;
};

TEST_F(DayPlotTest, DaysLieAlongTheCalendar) {
    const QRect area = plot.plotArea();
    // The first day sits on the plot area's left edge and the last on its right, so the days span
    // the whole width.
    EXPECT_EQ(plot.xOf(0), area.left());
    EXPECT_EQ(plot.xOf(3), area.right());
    // A week without practice between the second and the third day takes its width.
    EXPECT_GT(plot.xOf(2) - plot.xOf(1), 5 * (plot.xOf(1) - plot.xOf(0)));
}

TEST_F(DayPlotTest, EachDaysFigureUnderTheMouseAndFromTheKeyboard) {
    const QString figures[] = {
        "2026-03-01: 90 % right at 12 WpM, 2 runs, 0 key sittings, 10 min",
        "2026-03-02: no copy runs, 0 runs, 1 key sitting, 5 min",
        "2026-03-08: 50 % right at 20 WpM, 1 run, 0 key sittings, 1 min",
        "2026-03-09: 100 % right at 15 WpM, 4 runs, 0 key sittings, 40 min",
    };
    const int middle = plot.plotArea().center().y();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plot.figureAt(QPoint(plot.xOf(i), middle)), figures[i]);
    }
    // A point 2 px to the right of a day still gives that day's figure, so a point between days
    // answers with the day near it.
    EXPECT_EQ(plot.figureAt(QPoint(plot.xOf(1) + 2, middle)), figures[1]);
    // A corner point outside the plot area gives an empty string.
    EXPECT_EQ(plot.figureAt(QPoint(2, 2)), "");

    plot.show();
    plot.activateWindow();
    // Window activation and focus are waited for before the choice is read, since focusing the
    // plot is what leaves the latest day chosen here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plot));
    plot.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return plot.hasFocus(); }));
    EXPECT_EQ(plot.chosenFigure(), figures[3]);  // the latest day first
    EXPECT_TRUE(plot.accessibleDescription().startsWith("Chosen: " + figures[3] + ". 4 days"));
    // From the last day, Right stays put and Left at the first day stays at 0, so the arrows stop
    // at the ends; with four days PageDown and PageUp reach the ends as End and Home do.
    const struct {
        Qt::Key key;
        int chosen;
    } steps[] = {{Qt::Key_Right, 3},    {Qt::Key_Left, 2},   {Qt::Key_Home, 0}, {Qt::Key_Left, 0},
                 {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 0}, {Qt::Key_End, 3}};
    for (const auto& step : steps) {
        QTest::keyClick(&plot, step.key);
        EXPECT_EQ(plot.chosen(), step.chosen) << step.key;
    }
    plot.setDays({});
    // With no days there is no choice, and chosen() reads -1.
    EXPECT_EQ(plot.chosen(), -1);
    EXPECT_EQ(plot.accessibleDescription(), "No practice kept yet.");
}

TEST_F(DayPlotTest, TheDescriptionGivesTheRangesAndTheLastDay) {
    // The ranges skip 2026-03-02, which has no copy runs: right runs from 50 % on 03-08 up to 100
    // %, and speed from 12 to 20 WpM rather than from 0.
    EXPECT_EQ(plot.accessibleDescription(),
              "4 days from 2026-03-01 to 2026-03-09. Right from 50 % to 100 %, the last day "
              "100 %. Speed from 12 WpM to 20 WpM, the last day 15 WpM.");
    // A lone day of key sittings gives no ranges at all, only that note.
    plot.setDays({{"2026-03-02", 0, 2, 0, 0, 0, 60000}});
    EXPECT_EQ(plot.accessibleDescription(),
              "1 day from 2026-03-02 to 2026-03-02. Key sittings only, no copy runs.");
}

TEST_F(DayPlotTest, TheLinesPassThroughEachDaysFigures) {
    const QRect area = plot.plotArea();
    const QRgb green = qRgb(0x2e, 0x7d, 0x32);
    const QRgb blue = qRgb(0x15, 0x65, 0xc0);
    // The last day: 100 % at the top; 15 of the axis's 20 WpM three quarters up.
    const int x = plot.xOf(3);
    // A 4 by 7 box ending at the day's x and centred on the top edge must hold more than four
    // pixels near the share line's green.
    EXPECT_GT(pixelsNear(QRect(x - 3, area.top() - 3, 4, 7), green), 4);
    // 15 WpM on an axis topping at 20 sits three quarters up: for an area 200 px high the line
    // lies 199 * 3 / 4 = 149 px above the bottom.
    const int speedY = area.bottom() - (area.height() - 1) * 3 / 4;
    EXPECT_GT(pixelsNear(QRect(x - 3, speedY - 3, 4, 7), blue), 4);
    // The day of key sittings only has no dot: at its x the lines only pass by.
    plot.setDays({{"2026-03-02", 0, 2, 0, 0, 0, 60000}});
    // No green is left anywhere in the area once the only day has no share to plot.
    EXPECT_EQ(pixelsNear(area, green), 0);
}

TEST_F(DayPlotTest, AYearOfDaysIsMarkedByMonthsWhereTheyFit) {
    plot.resize(1000, 240);
    plot.setDays(aYear());
    const QFontMetrics metrics = plot.fontMetrics();
    // The marks are worked out again with the plot's own font and the span from the first day's x
    // to the last's, the area's width less one.
    const std::vector<DateMark> marks =
        dateMarks(QDate(2025, 1, 1), QDate(2025, 12, 31), plot.plotArea().width() - 1,
                  [&metrics](const QString& label) { return metrics.horizontalAdvance(label); });
    // In the 1000 px plot every month gets a mark, twelve in all.
    ASSERT_EQ(marks.size(), 12u);
    EXPECT_EQ(marks[0].label, "Jan 2025");
    EXPECT_EQ(marks[1].label, "Feb");
    // Offsets count days from the first day, so February starts 31 days after 1 January; only the
    // first label carries the year.
    EXPECT_EQ(marks[1].offset, 31);
    EXPECT_EQ(plot.xOf(364), plot.plotArea().right());
    EXPECT_TRUE(plot.accessibleDescription().startsWith("365 days from 2025-01-01 to 2025-12-31."));
}

// A store edited by hand may hold a day that is no date: the plot still draws, in one place.
TEST_F(DayPlotTest, ADayThatIsNoDateStillDraws) {
    // "yesterday" parses as no date, yet the plot must still paint.
    plot.setDays({{"yesterday", 1, 0, 5, 10, 12, 60000}, {"2026-03-02", 1, 0, 5, 10, 12, 60000}});
    EXPECT_FALSE(plot.grab().isNull());
    // dateMarks gives no marks when the first date is invalid, and none when the first comes after
    // the last.
    EXPECT_TRUE(
        dateMarks(QDate(), QDate(2026, 3, 2), 600, [](const QString&) { return 10; }).empty());
    EXPECT_TRUE(dateMarks(QDate(2026, 3, 2), QDate(2026, 3, 1), 600, [](const QString&) {
                    return 10;
                }).empty());
}

TEST(DateMarks, TheFinestKindThatFits) {
    const struct {
        const char* name;
        QDate first;
        QDate last;
        int width;
        std::vector<QString> labels;
    } cases[] = {
        {"a few days: each day",
         QDate(2026, 3, 1),
         QDate(2026, 3, 3),
         600,
         {"1 Mar", "2 Mar", "3 Mar"}},
        {"a month: Mondays",
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         600,
         {"2 Mar", "9 Mar", "16 Mar", "23 Mar", "30 Mar"}},
        {"a year in little room: quarters",
         QDate(2025, 1, 1),
         QDate(2025, 12, 31),
         300,
         {"Jan 2025", "Apr", "Jul", "Oct"}},
        {"years in little room",
         QDate(2020, 6, 1),
         QDate(2025, 6, 1),
         400,
         {"2021", "2022", "2023", "2024", "2025"}},
        {"nothing fits: the first day", QDate(2026, 3, 3), QDate(2026, 3, 5), 50, {"3 Mar 2026"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> labels;
        // Ten pixels a character.
        const auto width = [](const QString& label) { return 10 * static_cast<int>(label.size()); };
        for (const DateMark& mark : dateMarks(c.first, c.last, c.width, width)) {
            labels.push_back(mark.label);
        }
        // Labels are compared in order; in the years case the range opens in June 2020 and the
        // labels start at 2021.
        EXPECT_EQ(labels, c.labels);
    }
}

}  // namespace
}  // namespace blinkora::testing
