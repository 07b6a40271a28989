// The chart of shares per character: an axis with its figures, a bar even at 0 %, and each
// bar's figure under the mouse and from the keyboard.

#include "windows/copy_practice/copy_practice_chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace blinkora::testing {
namespace {

class CharacterChartTest : public ::testing::Test {
protected:
    CharacterChartTest() {
        chart.resize(300, 140);
        chart.setShares({{'k', 4, 0}, {'m', 2, 50}, {'r', 5, 100}});
    }
    // Whether any pixel of `area` differs from the chart's background.
    bool drawnIn(const QRect& area) {
        const QImage image = chart.grab().toImage();
        const QRgb base = chart.palette().base().color().rgb();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixel(x, y) != base) {
                    return true;
                }
            }
        }
        return false;
    }

    CharacterChart chart;
};

TEST_F(CharacterChartTest, ACharacterAtZeroPercentStillShowsABar) {
    const QRect space = chart.barSpace(0);
    // Just above the 0 % line, where a bar of any height starts.
    EXPECT_TRUE(drawnIn(QRect(space.x() + 2, space.bottom() - 2, space.width() - 4, 2)));
    chart.setShares({});
    EXPECT_FALSE(drawnIn(QRect(space.x() + 2, space.bottom() - 2, space.width() - 4, 2)));
}

TEST_F(CharacterChartTest, TheAxisIsLabelledLeftOfTheBars) {
    const QRect space = chart.barSpace(0);
    // The "100 %" and "0 %" figures, beside the top and the bottom of the bars.
    EXPECT_TRUE(drawnIn(QRect(0, space.top() - 3, space.x() - 12, 7)));
    EXPECT_TRUE(drawnIn(QRect(0, space.bottom() - 3, space.x() - 12, 7)));
}

TEST_F(CharacterChartTest, EachBarsFigureUnderTheMouseAndFromTheKeyboard) {
    const struct {
        int bar;
        const char* figure;
    } cases[] = {
        {0, "k: 0 % right of 4 sent"},
        {1, "m: 50 % right of 2 sent"},
        {2, "r: 100 % right of 5 sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figure);
        EXPECT_EQ(chart.figureAt(chart.barSpace(c.bar).center()), c.figure);
    }
    EXPECT_EQ(chart.figureAt(QPoint(chart.width() - 2, 10)), "");

    chart.show();
    chart.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chart));
    chart.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return chart.hasFocus(); }));
    EXPECT_EQ(chart.chosenFigure(), cases[0].figure);
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(chart.chosenFigure(), cases[1].figure);
    QTest::keyClick(&chart, Qt::Key_End);
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(chart.chosenFigure(), cases[2].figure);
    QTest::keyClick(&chart, Qt::Key_Home);
    EXPECT_EQ(chart.chosen(), 0);
}

}  // namespace
}  // namespace blinkora::testing
