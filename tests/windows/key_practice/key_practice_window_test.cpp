#include "windows/key_practice/key_practice_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/fake_hand_key.h"
#include "tests/support/keying_timings.h"
#include "tests/support/manual_tick_clock.h"
#include "windows/key_practice/key_area.h"
#include "windows/key_practice/keying_picture.h"

namespace blinkora {
namespace {

class KeyPracticeWindowTest : public ::testing::Test {
protected:
    KeyPracticeWindowTest() : window(key, clock) {
        window.show();
        keyArea = window.findChild<KeyArea*>(QStringLiteral("keyArea"));
    }

    QString labelText(const char* name) const {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    QString shownText() const {
        return window.findChild<QPlainTextEdit*>(QStringLiteral("readText"))->toPlainText();
    }
    void sendSpace(QEvent::Type type, bool autoRepeat = false) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QApplication::sendEvent(keyArea, &event);
    }
    // Keys text with the space bar at 20 wpm, the clock moving with it.
    void keyBySpaceBar(std::string_view text) {
        for (const testing::LightSpan& span : testing::keyingTimings(text, testing::KeyingPlan{})) {
            sendSpace(span.lit ? QEvent::KeyPress : QEvent::KeyRelease);
            clock.now += span.durationMs;
        }
        sendSpace(QEvent::KeyRelease);
    }

    testing::FakeHandKey key;
    testing::ManualTickClock clock;
    KeyPracticeWindow window;
    KeyArea* keyArea = nullptr;
};

TEST_F(KeyPracticeWindowTest, TheSpaceBarLightsTheLampWhileHeld) {
    sendSpace(QEvent::KeyPress);
    EXPECT_EQ(key.calls, "D");
    sendSpace(QEvent::KeyRelease);
    EXPECT_EQ(key.calls, "DU");
}

TEST_F(KeyPracticeWindowTest, AutoRepeatOfAHeldKeyMakesNoMarks) {
    sendSpace(QEvent::KeyPress);
    for (int i = 0; i < 5; ++i) {
        sendSpace(QEvent::KeyRelease, true);
        sendSpace(QEvent::KeyPress, true);
    }
    sendSpace(QEvent::KeyRelease);
    EXPECT_EQ(key.calls, "DU");
}

TEST_F(KeyPracticeWindowTest, AMouseButtonOnTheKeyAreaLightsTheLamp) {
    QTest::mousePress(keyArea, Qt::LeftButton);
    EXPECT_EQ(key.calls, "D");
    QTest::mouseRelease(keyArea, Qt::LeftButton);
    EXPECT_EQ(key.calls, "DU");
}

TEST_F(KeyPracticeWindowTest, ShowsTheTextAsItIsReadAndTheTiming) {
    keyBySpaceBar("paris paris");
    clock.now += 1000;  // the last character's gap, seen at the window's next tick
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText() == QStringLiteral("paris paris "); }))
        << shownText().toStdString();
    EXPECT_EQ(window.readText(), QStringLiteral("paris paris "));
    EXPECT_EQ(labelText("dotValue"), QStringLiteral("60 ms (ideal 60 ms)"));
    EXPECT_EQ(labelText("ratioValue"), QStringLiteral("3.0 (ideal 3)"));
    EXPECT_TRUE(labelText("speedValue").startsWith(QStringLiteral("20 words per minute")));
    const auto& drawn =
        window.findChild<KeyingPicture*>(QStringLiteral("keyingPicture"))->characters();
    ASSERT_EQ(drawn.size(), KeyPractice::kRecentCharacters);  // "paris" of the second word
    EXPECT_EQ(drawn.front().keyed.size(), 4u);                // p: four marks keyed
    EXPECT_EQ(drawn.front().ideal.size(), 4u);                // and four ideal ones beneath
}

TEST_F(KeyPracticeWindowTest, AStuckKeyDarkensTheLampAndSaysSo) {
    sendSpace(QEvent::KeyPress);
    clock.now += 5001;
    EXPECT_TRUE(QTest::qWaitFor([&] { return key.calls == "DU"; }));
    EXPECT_TRUE(labelText("keyStatus").contains(QStringLiteral("stuck key")));
    sendSpace(QEvent::KeyRelease);
    EXPECT_EQ(key.calls, "DU");
    sendSpace(QEvent::KeyPress);
    EXPECT_EQ(key.calls, "DUD");
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelText("keyStatus").isEmpty(); }));
}

TEST_F(KeyPracticeWindowTest, ChecksTheTargetThroughTheHook) {
    window.setTextCheck([](const QString& target, const QString& read) {
        return target + QLatin1Char('|') + read;
    });
    window.findChild<QLineEdit*>(QStringLiteral("targetText"))->setText(QStringLiteral("ee"));
    EXPECT_EQ(labelText("checkResult"), QStringLiteral("ee|"));
    keyBySpaceBar("e");
    clock.now += 1000;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return labelText("checkResult") == QStringLiteral("ee|e "); }));
}

TEST_F(KeyPracticeWindowTest, EveryControlHasAnAccessibleName) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(widget) ||
                             qobject_cast<QPushButton*>(widget) ||
                             qobject_cast<QPlainTextEdit*>(widget) ||
                             qobject_cast<KeyArea*>(widget) || !widget->objectName().isEmpty();
        if (control && !widget->objectName().startsWith(QLatin1String("qt_"))) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
        }
    }
}

TEST_F(KeyPracticeWindowTest, HidingTheWindowWithTheKeyDownDarkensTheLamp) {
    sendSpace(QEvent::KeyPress);
    window.hide();
    EXPECT_EQ(key.calls, "DU");
}

}  // namespace
}  // namespace blinkora
