// The lamp window as the program starts: its look, its initial state, its menu and the boxes
// and windows the menu opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "tests/windows/lamp/form1_lamp_pixels.h"
#include "tests/windows/program_fixture.h"
#include "windows/lamp/lamp_shape.h"

namespace blinkora::testing {
namespace {

// The caption, position, font, icon and maximise button are checked before the window is shown.
TEST_F(ProgramFixture, LampWindowOpensWithItsCaptionPlaceAndSize) {
    EXPECT_EQ(form1.windowTitle(), QStringLiteral("Blinkora 3.03"));
    EXPECT_EQ(form1.pos(), QPoint(179, 95));
    EXPECT_EQ(form1.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form1.font().pixelSize(), 11);
    EXPECT_FALSE(form1.windowIcon().pixmap(32, 32).isNull());
    EXPECT_TRUE(form1.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    form1.show();
    // The central widget's size is checked only after show(), once the layout has been applied.
    EXPECT_EQ(form1.centralWidget()->size(), QSize(792, 610));
}

// The keying state, the signal options and the three timers start at fixed values: none of the six
// slots hold anything, no timer is pending and nothing is logged.
TEST_F(ProgramFixture, StartsIdleWithTheInitialKeyingState) {
    const KeyingState& keying = session.state();
    EXPECT_EQ(keying.unitMs, 50);
    EXPECT_EQ(keying.markCount, 0);
    EXPECT_EQ(keying.runLength, 0);
    EXPECT_EQ(keying.slotIndex, 0);
    EXPECT_EQ(keying.charPos, 0);
    EXPECT_FALSE(keying.loopOn);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(keying.markUnits[static_cast<std::size_t>(slot)], 0) << slot;
        EXPECT_EQ(keying.repeats[static_cast<std::size_t>(slot)], 0) << slot;
    }
    EXPECT_EQ(session.signal().lampColour, LampColour::Yellow);
    EXPECT_FALSE(session.signal().screenMode);

    EXPECT_FALSE(session.pa().enabled());
    EXPECT_FALSE(session.av().enabled());
    EXPECT_FALSE(session.kjore().enabled());
    EXPECT_EQ(session.av().interval(), 2000);
    EXPECT_EQ(session.kjore().interval(), 50);
    EXPECT_EQ(clock.pendingCount(), 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ProgramFixture, StartsWithADarkHatchedLampOnNavyAndNoLetter) {
    form1.show();
    // The lamp's geometry must match the constants that every pixel helper reads, so this pins
    // them for the other lamp tests.
    EXPECT_EQ(form1.Shape1->geometry(), QRect(kLampLeft, kLampTop, kLampSize, kLampSize));
    EXPECT_EQ(form1.background(), kNavy);
    // Label1 starts hidden, but its text is already "a".
    EXPECT_TRUE(form1.Label1->isHidden());
    EXPECT_EQ(form1.Label1->text(), QStringLiteral("a"));

    const QImage image = clientImage(form1);
    const QColor navy = qcolor(kNavy);
    EXPECT_EQ(image.pixelColor(400, 300), navy);
    EXPECT_TRUE(allAre(lampOutlinePoints(image), Qt::black));
    EXPECT_TRUE(allAre(lampCorners(image), navy));
    EXPECT_TRUE(isHatched(lampInteriorColumn(image), navy));
    // Just outside the lamp's square.
    EXPECT_EQ(image.pixelColor(kLampLeft - 1, kLampCentreY), navy);
    // kLampLeft + kLampSize is the first column past the lamp's square.
    EXPECT_EQ(image.pixelColor(kLampLeft + kLampSize, kLampCentreY), navy);
}

TEST_F(ProgramFixture, TheOtherWindowsAreCreatedHidden) {
    form1.show();
    EXPECT_TRUE(form1.isVisible());
    EXPECT_FALSE(form2.isVisible());
    EXPECT_FALSE(form3.isVisible());
}

// Each menu item is checked by its action pointer, object name and caption.
TEST_F(ProgramFixture, MenuBarHoldsItsItemsInOrder) {
    struct Item {
        QAction* action;
        const char* name;
        const char* caption;
    };
    // The captions are compared exactly as written, trailing space included.
    const std::vector<Item> bar = {{form1.Input1, "Input1", "Control "},
                                   {form1.ools1, "ools1", "Network"},
                                   {form1.Help1, "Help1", "Help"},
                                   {form1.practiceMenu, "practiceMenu", "&Practice"}};
    const std::vector<Item> help = {
        {form1.SupportedCharacters1, "SupportedCharacters1", "Supported characters"},
        {form1.omBlinkora1, "omBlinkora1", "about Blinkora"}};

    // An ASSERT inside this lambda returns only from the lambda. A size mismatch therefore skips
    // that one menu's loop, and the test then goes on to the next menu.
    auto check = [](const QList<QAction*>& actions, const std::vector<Item>& expected) {
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const QAction* action = actions[static_cast<qsizetype>(i)];
            EXPECT_EQ(action, expected[i].action) << expected[i].name;
            EXPECT_EQ(action->objectName(), QString::fromLatin1(expected[i].name));
            EXPECT_EQ(action->text(), QString::fromLatin1(expected[i].caption));
        }
    };
    check(form1.menuBar()->actions(), bar);
    // The submenu is checked for null before its actions are read.
    ASSERT_NE(form1.Help1->menu(), nullptr);
    check(form1.Help1->menu()->actions(), help);
    ASSERT_NE(form1.practiceMenu->menu(), nullptr);
    check(form1.practiceMenu->menu()->actions(),
          {{form1.copyPracticeItem, "copyPracticeItem", "&Copy practice"},
           {form1.keyPracticeItem, "keyPracticeItem", "&Key practice"},
           {form1.readLightItem, "readLightItem", "&Read light"},
           {form1.progressItem, "progressItem", "&Progress"}});
}

// What a message box showed; read from inside its modal loop, which the reader then closes.
struct ShownBox {
    // shown stays false when no message box was open as the reader ran.
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// The zero timer is queued before trigger(). If the action runs a modal loop, the timer fires
// inside it, copies the box's details and closes the box so that trigger() returns. If no modal
// loop ran, destroying context at return cancels the timer. A modal widget that is not a message
// box is closed but not recorded.
ShownBox triggerAndReadBox(QAction* action) {
    ShownBox seen;
    QObject context;  // cancels the reader when no box opened
    QTimer::singleShot(0, &context, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        }
        if (modal != nullptr) {
            modal->close();
        }
    });
    action->trigger();
    return seen;
}

TEST_F(ProgramFixture, SupportedCharactersBoxShowsTheSixLinesExactly) {
    const QString expected = QStringLiteral(
        "Supported characters :\r\n"
        "\r\n"
        "a b c d e f g h i j k l m n o p q r s t u v x y z \u00e6 \u00f8 \u00e5 \u00fc \u00e4 "
        "\u00f6 \u00f1\r\n"
        "1 2 3 4 5 6 7 8 9 0 \r\n"
        " +  (end of transmission)\r\n"
        "= (break)   ,  . ? $ ( ) : - _ @ / \" \u00b4 ");

    // The box text is split on "\r\n" to check its six lines; its letter line lists no w.
    const ShownBox box = triggerAndReadBox(form1.SupportedCharacters1);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, expected);
    const QStringList lines = box.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_FALSE(lines[2].contains(QLatin1Char('w')));
    EXPECT_EQ(box.caption, applicationTitle());
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST_F(ProgramFixture, AboutBoxBeginsWithTheVersion) {
    const ShownBox box = triggerAndReadBox(form1.omBlinkora1);
    ASSERT_TRUE(box.shown);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Blinkora V 3.0"))) << box.text.toStdString();
    EXPECT_EQ(box.caption, applicationTitle());
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// Input1 shows form2 only, and ools1 then shows form3.
TEST_F(ProgramFixture, ControlAndNetworkItemsShowTheirWindows) {
    form1.show();
    form1.Input1->trigger();
    EXPECT_TRUE(form2.isVisible());
    EXPECT_FALSE(form3.isVisible());
    form1.ools1->trigger();
    EXPECT_TRUE(form3.isVisible());
}

// The windows are local widgets, so the registrations are cleared at the end, before those widgets
// are destroyed.
TEST_F(ProgramFixture, PracticeItemsShowTheirWindows) {
    QWidget copy;
    QWidget key;
    QWidget read;
    QWidget progress;
    form1.setPracticeWindows(&copy, &key, &read);
    form1.setProgressWindow(&progress);
    form1.show();
    const std::vector<std::pair<QAction*, QWidget*>> items = {{form1.copyPracticeItem, &copy},
                                                              {form1.keyPracticeItem, &key},
                                                              {form1.readLightItem, &read},
                                                              {form1.progressItem, &progress}};
    for (const auto& [item, window] : items) {
        item->trigger();
        EXPECT_TRUE(window->isVisible()) << item->text().toStdString();
    }
    form1.setPracticeWindows(nullptr, nullptr, nullptr);
    form1.setProgressWindow(nullptr);
    // With null windows registered, triggering the items must do nothing, including not crashing.
    form1.copyPracticeItem->trigger();  // no window: nothing happens
    form1.progressItem->trigger();
}

// With no mouse: F10 reaches the menu bar, Alt+P the "Practice" menu, and each practice window
// has a shortcut of its own from any window.
TEST_F(ProgramFixture, PracticeWindowsOpenFromTheKeyboard) {
    QWidget copy;
    QWidget key;
    QWidget read;
    QWidget progress;
    form1.setPracticeWindows(&copy, &key, &read);
    form1.setProgressWindow(&progress);
    form1.show();
    // The window must be active for keyboard shortcuts and F10 to reach it.
    form1.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));

    // F10 opens the first menu; from there the arrows reach the items without one too.
    QTest::keyClick(&form1, Qt::Key_F10);
    EXPECT_EQ(form1.menuBar()->activeAction(), form1.Help1);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    // Left moves from Help1 to the menu before it, ools1. Return then triggers ools1, which shows
    // form3.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
    EXPECT_EQ(form1.menuBar()->activeAction(), form1.ools1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form3.isVisible(); }));
    form1.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));

    // Alt+P opens the Practice menu through the & in its caption, and C picks "&Copy practice" the
    // same way.
    QTest::keyClick(&form1, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form1.practiceMenu->menu()->isVisible(); }));
    QTest::keyClick(form1.practiceMenu->menu(), Qt::Key_C);
    EXPECT_TRUE(QTest::qWaitFor([&] { return copy.isVisible(); }));

    const std::vector<std::pair<QKeyCombination, QWidget*>> shortcuts = {
        {Qt::CTRL | Qt::SHIFT | Qt::Key_K, &key},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_R, &read},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_P, &progress}};
    for (const auto& [combination, window] : shortcuts) {
        // The window is activated again before each shortcut, since the window opened by the last
        // one may have taken activation.
        form1.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
        QTest::keyClick(&form1, combination.key(), combination.keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
    }
    form1.setPracticeWindows(nullptr, nullptr, nullptr);
    form1.setProgressWindow(nullptr);
}

// The maker is called on every trigger. It creates the widget only once and keeps it in read.
TEST_F(ProgramFixture, ReadLightWindowIsMadeWhenItsItemIsFirstChosen) {
    std::unique_ptr<QWidget> read;
    int makings = 0;
    form1.setReadLightWindow([&]() -> QWidget* {
        ++makings;
        if (!read) {
            read = std::make_unique<QWidget>();
        }
        return read.get();
    });
    form1.show();
    EXPECT_EQ(read, nullptr);
    form1.readLightItem->trigger();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isVisible());
    read->hide();
    form1.readLightItem->trigger();
    EXPECT_TRUE(read->isVisible());
    EXPECT_EQ(makings, 2);  // asked each time, so the maker decides what "made once" means
}

// Triggering Input1 for a minimised form2 leaves it minimised and visible.
TEST_F(ProgramFixture, ShowingAMinimisedWindowAgainLeavesItMinimised) {
    form1.show();
    form1.Input1->trigger();
    form2.showMinimized();
    form1.Input1->trigger();
    EXPECT_TRUE(form2.windowState().testFlag(Qt::WindowMinimized));
    EXPECT_TRUE(form2.isVisible());
}

TEST_F(ProgramFixture, ClosingTheLampWindowEndsTheProgram) {
    form1.show();
    form1.Input1->trigger();
    form1.ools1->trigger();
    QObject context;
    // The close is queued so that it runs inside exec(). The 5000 ms timer ends the loop with 1
    // only if closing did not end it. Destroying context cancels whichever timer has not fired.
    QTimer::singleShot(0, &context, [this] { form1.close(); });
    // Only reached when closing did not end the loop.
    QTimer::singleShot(5000, &context, [] { QCoreApplication::exit(1); });
    // Closing the lamp window must end the program with 0, even with form2 and form3 still
    // visible.
    EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
}  // namespace blinkora::testing
