/*
 * Drives a real KeyPracticeWindow with a fake hand key and a hand-moved clock, and reads back the
 * fake's call log, the window's labels and its read text. In that log each lamp-on adds "D" and
 * each lamp-off adds "U". Key events go straight to the key area through sendSpace, or through the
 * focused widget via QTest. keyBySpaceBar moves the clock with each lit or dark span, so every
 * timing the window measures comes from the clock and not from wall time. Read text and figures
 * appear only at the window's next tick, which runs in the event loop, so the tests wait for them
 * with qWaitFor. The last suite calls keyingCheckText directly.
 */
#include "windows/key_practice/key_practice_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/fake_hand_key.h"
#include "tests/support/keying_timings.h"
#include "tests/support/manual_tick_clock.h"
#include "windows/key_practice/key_area.h"
#include "windows/key_practice/keying_picture.h"
#include "windows/practice_text.h"

namespace blinkora {
namespace {

// Each test gets a fresh window that is already shown, so focus, painting and hiding all behave as
// they do on screen.
class KeyPracticeWindowTest : public ::testing::Test {
protected:
    // The key and clock members are declared before the window, so they are built before the
    // window's constructor receives them. Reordering those members would hand it unbuilt objects.
    KeyPracticeWindowTest() : window(key, clock) {
        window.show();
        // findChild returns null when no child has that object name, and the tests dereference
        // keyArea without checking it.
        keyArea = window.findChild<KeyArea*>(QStringLiteral("keyArea"));
    }

    // The result of findChild is dereferenced at once, so a misspelt label name crashes the test
    // instead of failing it.
    QString labelText(const char* name) const {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    QString shownText() const {
        return window.findChild<QPlainTextEdit*>(QStringLiteral("readText"))->toPlainText();
    }
    // The event is sent straight to the key area, whatever has focus. It carries " " as its text
    // and the given auto-repeat flag, so it looks like a real space bar event.
    void sendSpace(QEvent::Type type, bool autoRepeat = false) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QApplication::sendEvent(keyArea, &event);
    }
    // Keys text with the space bar at 20 wpm, the clock moving with it.
    void keyBySpaceBar(std::string_view text) {
        // Each span's event is sent at the span's start, and the clock is then moved by the span's
        // length. A dot lit for 60 ms is a press at time t followed by the next span's event at
        // t+60.
        for (const testing::LightSpan& span : testing::keyingTimings(text, testing::KeyingPlan{})) {
            sendSpace(span.lit ? QEvent::KeyPress : QEvent::KeyRelease);
            clock.now += span.durationMs;
        }
        // This ends with the key up, whatever the last span was.
        sendSpace(QEvent::KeyRelease);
    }

    testing::FakeHandKey key;
    testing::ManualTickClock clock;
    KeyPracticeWindow window;
    KeyArea* keyArea = nullptr;
};

// Only the press and the release reach the fake key; nothing is sent to it while the key is held.
TEST_F(KeyPracticeWindowTest, TheSpaceBarLightsTheLampWhileHeld) {
    sendSpace(QEvent::KeyPress);
    EXPECT_EQ(key.calls, "D");
    sendSpace(QEvent::KeyRelease);
    EXPECT_EQ(key.calls, "DU");
}

// A held key yields auto-repeat release/press pairs flagged autoRepeat. The window must ignore all
// five pairs and give one mark only: one D, then one U at the real release.
TEST_F(KeyPracticeWindowTest, AutoRepeatOfAHeldKeyMakesNoMarks) {
    sendSpace(QEvent::KeyPress);
    for (int i = 0; i < 5; ++i) {
        sendSpace(QEvent::KeyRelease, true);
        sendSpace(QEvent::KeyPress, true);
    }
    sendSpace(QEvent::KeyRelease);
    EXPECT_EQ(key.calls, "DU");
}

// A left mouse press and release on the key area key the lamp just as the space bar does.
TEST_F(KeyPracticeWindowTest, AMouseButtonOnTheKeyAreaLightsTheLamp) {
    QTest::mousePress(keyArea, Qt::LeftButton);
    EXPECT_EQ(key.calls, "D");
    QTest::mouseRelease(keyArea, Qt::LeftButton);
    EXPECT_EQ(key.calls, "DU");
}

// At 20 wpm on "paris" a unit is 1200 / 20 = 60 ms and a dash is three units, which gives the 60
// ms dot and the 3.0 ratio expected below. The trailing space in the read text is the final gap
// read as a word space.
TEST_F(KeyPracticeWindowTest, ShowsTheTextAsItIsReadAndTheTiming) {
    keyBySpaceBar("paris paris");
    clock.now += 1000;  // the last character's gap, seen at the window's next tick
    // This waits in the event loop until a tick reads the last gap. On failure it prints what was
    // shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText() == QStringLiteral("paris paris "); }))
        << shownText().toStdString();
    EXPECT_EQ(window.readText(), QStringLiteral("paris paris "));
    EXPECT_EQ(labelText("dotValue"), QStringLiteral("60 ms (ideal 60 ms)"));
    EXPECT_EQ(labelText("ratioValue"), QStringLiteral("3.0 (ideal 3)"));
    EXPECT_TRUE(labelText("speedValue").startsWith(QStringLiteral("20 words per minute")));
    const auto& drawn =
        window.findChild<KeyingPicture*>(QStringLiteral("keyingPicture"))->characters();
    // The picture keeps only the latest kRecentCharacters characters, and front() is the oldest of
    // them.
    ASSERT_EQ(drawn.size(), KeyPractice::kRecentCharacters);  // "paris" of the second word
    EXPECT_EQ(drawn.front().keyed.size(), 4u);                // p: four marks keyed
    EXPECT_EQ(drawn.front().ideal.size(), 4u);                // and four ideal ones beneath
}

// A key held past the 5000 ms limit is released by the window itself, which writes "U" and says so
// in keyStatus. The real release that follows adds no second U. A fresh press lights the lamp
// again and clears the status.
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

// The fake check joins its arguments with "|", so the label shows exactly which target and read
// text the window passed: "ee|e " after keying one e.
TEST_F(KeyPracticeWindowTest, ChecksTheTargetThroughTheHook) {
    window.setTextCheck([](const QString& target, const QString& read) {
        return target + QLatin1Char('|') + read;
    });
    window.findChild<QLineEdit*>(QStringLiteral("targetText"))->setText(QStringLiteral("ee"));
    // With nothing read yet the label shows "-", before the hook is ever consulted.
    EXPECT_EQ(labelText("checkResult"), QStringLiteral("-"));  // nothing keyed, nothing checked
    keyBySpaceBar("e");
    clock.now += 1000;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return labelText("checkResult") == QStringLiteral("ee|e "); }));
}

// Wherever the focus is, the space bar keys, except in the field where the target is typed.
TEST_F(KeyPracticeWindowTest, TheSpaceBarKeysUnlessTheTargetIsBeingTyped) {
    // The window must be active for QTest key clicks to reach the focused widget.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* target = window.findChild<QLineEdit*>(QStringLiteral("targetText"));
    auto* clear = window.findChild<QPushButton*>(QStringLiteral("clearButton"));
    // Each row gives the widget to focus, the calls the fake key should then log, what the target
    // field should contain and whether the key area reports itself armed.
    const struct {
        const char* name;
        QWidget* focus;
        const char* lamp;
        QString typed;
        bool keyFramed;
    } rows[] = {
        {"target field", target, "", QStringLiteral(" "), false},
        {"Clear", clear, "DU", QString(), true},
        {"key area", keyArea, "DU", QString(), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The log and the target field are reset for each row, so one row's marks or typed space
        // cannot leak into the next.
        key.calls.clear();
        target->clear();
        // A focused QPushButton normally clicks on space. A count of zero shows the window takes
        // the space bar away from Clear.
        QSignalSpy cleared(clear, &QPushButton::clicked);
        row.focus->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return row.focus->hasFocus(); }));
        EXPECT_EQ(keyArea->armed(), row.keyFramed);
        // keyClick sends a press and then a release, so a keying widget logs "DU".
        QTest::keyClick(row.focus, Qt::Key_Space);
        EXPECT_EQ(key.calls, row.lamp);
        EXPECT_EQ(target->text(), row.typed);
        EXPECT_EQ(cleared.count(), 0);
    }
}

// Typing in the target changes the key area's caption to its mouse-only wording. Enter or Escape
// must return focus to the key area and restore the space bar caption, and both keys are tried in
// turn.
TEST_F(KeyPracticeWindowTest, EnterOrEscapeInTheTargetGivesTheSpaceBarBack) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* target = window.findChild<QLineEdit*>(QStringLiteral("targetText"));
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(leave);
        target->setFocus();
        QTest::keyClicks(target, QStringLiteral("ab"));
        EXPECT_EQ(keyArea->caption().left(6), QStringLiteral("Mouse:"));
        QTest::keyClick(target, leave);
        EXPECT_TRUE(keyArea->hasFocus());
        EXPECT_EQ(keyArea->caption(), QStringLiteral("Space bar or mouse: key"));
        key.calls.clear();
        // The space is sent to whichever widget now has focus, so this checks the real focus path
        // rather than the key area directly.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(key.calls, "DU");
        target->clear();
    }
}

// The space bar keys wherever the focus is; Alt+K reaches the target and Alt+C clears.
TEST_F(KeyPracticeWindowTest, MnemonicsReachTheTargetAndClear) {
    // Something is keyed first, so that clearing can be seen as the read text emptying.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    keyBySpaceBar("e");
    clock.now += 1000;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownText().isEmpty(); }));
    QTest::keyClick(&window, Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(window.findChild<QLineEdit*>(QStringLiteral("targetText"))->hasFocus());
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);  // the button's click comes a bit later
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText().isEmpty(); }));
    // After Clear, focus goes back to the key area so the space bar keys again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyArea->hasFocus(); }));
}

// Nothing is shown for what has not been keyed: no dot for dashes alone, no check of nothing.
TEST_F(KeyPracticeWindowTest, ShowsAFigureOnlyOnceMeasured) {
    // "mot" holds dashes only (m --, o ---, t -), so no dot is measured: the dot and ratio stay
    // "-" while the dash shows 180 ms. Compared with "paris" it scores 0 %.
    window.setTextCheck(&keyingCheckText);
    window.findChild<QLineEdit*>(QStringLiteral("targetText"))->setText(QStringLiteral("paris"));
    EXPECT_EQ(labelText("checkResult"), QStringLiteral("-"));
    keyBySpaceBar("mot");
    clock.now += 1000;
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText() == QStringLiteral("mot "); }));
    EXPECT_EQ(labelText("dotValue"), QStringLiteral("-"));
    EXPECT_EQ(labelText("ratioValue"), QStringLiteral("-"));
    EXPECT_EQ(labelText("dashValue"), QStringLiteral("180 ms (ideal 180 ms)"));
    EXPECT_TRUE(labelText("checkResult").startsWith(QStringLiteral("0 % right")));
}

// A screen reader reads a figure from its accessible name.
TEST_F(KeyPracticeWindowTest, FiguresSayTheirValueToAScreenReader) {
    // Keying "paris" gives each of these figures a measured value, so the check below does not
    // pass on "-".
    keyBySpaceBar("paris");
    clock.now += 1000;
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText() == QStringLiteral("paris "); }));
    for (const char* name : {"speedValue", "dotValue", "dashValue", "markGapValue"}) {
        const auto* figure = window.findChild<QLabel*>(QString::fromLatin1(name));
        // The accessible name must end in ": " plus the label's current text, so it has to be
        // updated whenever the figure changes.
        EXPECT_TRUE(figure->accessibleName().endsWith(QStringLiteral(": ") + figure->text()))
            << name;
        EXPECT_NE(figure->text(), QStringLiteral("-")) << name;
    }
}

TEST_F(KeyPracticeWindowTest, EveryControlHasAnAccessibleName) {
    // A control is any line edit, button, text edit or key area, or any widget with an object
    // name. Names beginning "qt_" are Qt's own internal children and are skipped.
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

// Hiding must darken a lit lamp even though no key release ever arrives.
TEST_F(KeyPracticeWindowTest, HidingTheWindowWithTheKeyDownDarkensTheLamp) {
    sendSpace(QEvent::KeyPress);
    window.hide();
    EXPECT_EQ(key.calls, "DU");
}

}  // namespace
}  // namespace blinkora

namespace blinkora {
namespace {

// The check speaks of keying in the words copy practice uses.
TEST(KeyingCheckText, SaysWhatRanTogetherAndWhatWasSplit) {
    // Each row gives the target, the read text and the sentence expected. For "p+ee" against
    // "pari", "+" (.-.-.) is a followed by r with no gap, and "ee" is i (..) split in two. Only p
    // is right, so the score is 1 of 4, which is 25 %.
    const struct {
        const char* target;
        const char* read;
        const char* said;
    } rows[] = {
        {"pari", "pari", "100 % right"},
        {"pari", "p+ee", "25 % right: a and r ran together, i was split"},
        {"stet", "sk", "25 % right: t, e and t ran together"},
        {"pari", "pxri", "75 % right: a read as x"},
    };
    // keyingCheckText is called directly, with no window.
    for (const auto& row : rows) {
        EXPECT_EQ(keyingCheckText(QString::fromLatin1(row.target), QString::fromLatin1(row.read)),
                  QString::fromLatin1(row.said));
    }
}

}  // namespace
}  // namespace blinkora
