// Picking the light on the picture: a click lands on the pixel of the picture under the mouse
// whatever the widget's size and the picture's bars; the keyboard's cross does the same.

#include "windows/read_light/light_picture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace blinkora::testing {
namespace {

class LightPictureTest : public ::testing::Test {
protected:
    LightPictureTest() {
        QImage grey(320, 240, QImage::Format_Grayscale8);
        grey.fill(90);
        picture.setPicture(grey);
        // Wider than the picture: bars left and right, scale 300 / 240.
        picture.resize(640, 300);
    }
    std::pair<int, int> picked() const {
        EXPECT_EQ(spy.count(), 1);
        if (spy.isEmpty()) {
            return {-1, -1};
        }
        return {spy.last().at(0).toInt(), spy.last().at(1).toInt()};
    }

    LightPicture picture;
    QSignalSpy spy{&picture, &LightPicture::lightPicked};
};

TEST_F(LightPictureTest, AClickPicksThePixelUnderTheMouse) {
    const QRect drawn = picture.pictureRect();
    EXPECT_EQ(drawn, QRect(120, 0, 400, 300));
    // The centre of pixel (212, 92) of the picture.
    QTest::mouseClick(&picture, Qt::LeftButton, {},
                      QPoint(120 + (212 * 400 + 200) / 320, (92 * 300 + 150) / 240));
    EXPECT_EQ(picked(), std::make_pair(212, 92));
}

TEST_F(LightPictureTest, AClickBesideThePictureOrWithAnotherButtonPicksNothing) {
    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(60, 150));
    QTest::mouseClick(&picture, Qt::RightButton, {}, QPoint(320, 150));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(LightPictureTest, TheKeyboardMovesACrossAndPicksUnderIt) {
    // The cross starts in the middle and moves a twentieth of the picture, one pixel with Shift.
    QTest::keyClick(&picture, Qt::Key_Right);
    QTest::keyClick(&picture, Qt::Key_Right);
    QTest::keyClick(&picture, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&picture, Qt::Key_Return);
    EXPECT_EQ(picked(), std::make_pair(160 + 2 * 16, 120 - 1));
}

TEST_F(LightPictureTest, TheCrossStaysOnThePicture) {
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(&picture, Qt::Key_Left);
        QTest::keyClick(&picture, Qt::Key_Down);
    }
    QTest::keyClick(&picture, Qt::Key_Space);
    EXPECT_EQ(picked(), std::make_pair(0, 239));
}

}  // namespace
}  // namespace blinkora::testing
