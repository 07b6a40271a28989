// The lamp on the X server: the window as the server shows it, a change on the server before the
// call that made it returns, and every lit mark is painted even when a whole text's changes come in
// one turn of the event loop (a Speed 99 dot lasts 14 ms, less than a 60 Hz frame).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <cstdint>
#include <vector>

#include "tests/windows/lamp/form1_lamp_pixels.h"
#include "tests/windows/program_fixture.h"
#include "windows/lamp/lamp_shape.h"
#include "windows/panel/panel_memo.h"

namespace blinkora::testing {
namespace {

class LampOnXServerTest : public ProgramFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        form1.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    }

    // The client area (below the menu bar) as the X server holds it.
    QImage serverClientImage() {
        const QWidget* client = form1.centralWidget();
        const QPoint origin = client->mapTo(&form1, QPoint(0, 0));
        return form1.screen()
            ->grabWindow(form1.winId(), origin.x(), origin.y(), client->width(), client->height())
            .toImage();
    }

    // The lamp's centre column inside its outline, read back from the X server.
    std::vector<QColor> serverColumn() {
        const QPoint lamp = form1.Shape1->mapTo(&form1, QPoint(kLampSize / 2, 1));
        const QImage image = form1.screen()
                                 ->grabWindow(form1.winId(), lamp.x(), lamp.y(), 1, kLampSize - 2)
                                 .toImage();
        std::vector<QColor> column;
        for (int y = 0; y < image.height(); ++y) {
            column.push_back(image.pixelColor(0, y));
        }
        return column;
    }
};

TEST_F(LampOnXServerTest, ShowsTheDarkLampOnNavyThenTheLitYellowLamp) {
    const QImage dark = serverClientImage();
    EXPECT_TRUE(allAre(lampCorners(dark), qcolor(kNavy)));
    EXPECT_TRUE(allAre(lampOutlinePoints(dark), Qt::black));
    EXPECT_TRUE(isHatched(lampInteriorColumn(dark), qcolor(kNavy)));

    session.lampOn();
    const QImage lit = serverClientImage();
    EXPECT_TRUE(allAre(lampInteriorColumn(lit), QColor(255, 255, 0)));
    EXPECT_TRUE(allAre(lampCorners(lit), qcolor(kNavy)));
}

TEST_F(LampOnXServerTest, ChangeIsOnTheServerBeforeTheCallReturns) {
    session.signal().lampColour = LampColour::Lime;
    session.lampOn();
    EXPECT_TRUE(allAre(serverColumn(), QColor(0, 255, 0)));
    session.lampOff();
    EXPECT_TRUE(isHatched(serverColumn(), qcolor(kNavy)));
}

// On simulated time every tick of the text runs inside one call, with no event loop turn
// between changes: the worst case for changes merged into one paint.
TEST_F(LampOnXServerTest, EveryLitMarkIsPaintedAtItsOwnTime) {
    std::vector<std::int64_t> litPaintsMs;
    bool lit = false;
    form1.Shape1->setPaintObserver([&](Rgb, FillStyle style) {
        if ((style == FillStyle::Solid) != lit) {
            lit = !lit;
            if (lit) {
                litPaintsMs.push_back(clock.nowMs());
            }
        }
    });
    form2.Memo1->replaceText(QStringLiteral("paris 5e"));
    form2.Edit1->setText(QStringLiteral("99"));
    form2.Edit2->setText(QStringLiteral("99"));
    form2.Button1Click();
    ASSERT_TRUE(clock.runUntilIdle());

    // Each lampOn toggles Caps Lock ("CpsL LED" is checked at start): one entry per mark.
    std::vector<std::int64_t> lampOnsMs;
    for (const fakes::CallLog::Entry& entry : log.entries()) {
        if (entry.what == "caps 1") {
            lampOnsMs.push_back(entry.atMs);
        }
    }
    EXPECT_EQ(lampOnsMs.size(), 20u);  // paris: 4 + 2 + 3 + 2 + 3 marks, 5: 5, e: 1
    EXPECT_EQ(litPaintsMs, lampOnsMs);
}

}  // namespace
}  // namespace blinkora::testing
