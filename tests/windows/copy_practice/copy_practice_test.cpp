/*
 * Drives the copy-practice window through whole runs, with fakes for the player, the clock, the
 * local time and the results file, and checks what a learner sees and hears. Each test starts a
 * run with Enter, ends the fake playback with player.end, types a copy, then presses Enter again
 * to have it checked. The checks cover the results text, the status line, the table of runs and
 * where the focus goes. Error boxes are caught in a list rather than shown, so a test can count
 * them. One test uses the real CSV writer with a fixed path.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "platform/error_box.h"
#include "tests/windows/copy_practice/copy_practice_fakes.h"
#include "windows/copy_practice/copy_practice_window.h"
#include "windows/csv_save_dialog.h"

namespace blinkora::testing {
namespace {

// The fakes are declared before the window because members are built in declaration order, and the
// window keeps references to all four.
class CopyPracticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Catches every error box's text, so each test can assert how many were raised and what
        // they said.
        setErrorBoxPresenter([this](const QString&, const QString& text) { errorBoxes << text; });
        window.show();
        // Focus and key-click checks need a shown, exposed window; the assert stops SetUp before
        // any test runs against a hidden one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Puts back the default presenter, so the lambda, which captures this fixture, is not called
    // after the fixture is gone.
    void TearDown() override { setErrorBoxPresenter(nullptr); }

    // Looks a child widget up by object name and type, and records a failure naming it when it is
    // missing. The null it then returns makes the caller's next use crash, rather than letting the
    // test go on.
    template <typename T>
    T* child(const char* name) {
        T* found = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* copyField() { return child<QLineEdit>("copyField"); }
    QString resultText() { return child<QTextBrowser>("results")->toPlainText(); }
    QString status() { return child<QLabel>("status")->text(); }
    QString runCell(int row, int column) {
        const QTableWidgetItem* item = child<QTableWidget>("runs")->item(row, column);
        return item != nullptr ? item->text() : QStringLiteral("<none>");
    }

    void pressEnter() { QTest::keyClick(copyField(), Qt::Key_Return); }
    void type(const std::string& text) {
        QTest::keyClicks(copyField(), QString::fromStdString(text));
    }
    // Starts a copy run of `groups` groups of Koch lesson 1 ("km") and returns what it plays.
    std::string startCopyRun(int groups) {
        // The set is left at its default here, which the tests rely on being Koch lesson 1.
        child<QSpinBox>("groupCount")->setValue(groups);
        pressEnter();
        // Expects this to be the fixture's first run; a second call in the same test would fail
        // this check.
        EXPECT_EQ(player.played.size(), 1u);
        return player.played.empty() ? std::string() : player.played.back();
    }

    FakePracticePlayer player;
    ManualTickClock clock;
    FixedLocalTime localTime;
    MemoryResultsFile file;
    CopyPracticeWindow window{player, clock, localTime, file};
    QStringList errorBoxes;
};

// The sent text with its first character turned into the other one of lesson 1.
std::string withFirstCharacterWrong(std::string text) {
    // The text must not be empty. A 'k' becomes 'm', and any other character becomes 'k', so
    // exactly one character differs from what was sent.
    text[0] = text[0] == 'k' ? 'm' : 'k';
    return text;
}

TEST_F(CopyPracticeTest, ARunByKeyboardNamesTheOneMistake) {
    EXPECT_EQ(window.windowTitle(), "Copy practice");
    const std::string sent = startCopyRun(3);
    // Three groups of five joined by single spaces: 15 characters plus 2 spaces.
    EXPECT_EQ(sent.size(), 3u * 5u + 2u);
    EXPECT_TRUE(copyField()->hasFocus());
    const std::string copy = withFirstCharacterWrong(sent);
    type(copy);
    // Enter during playback only gathers the copy; the run stays active and no answer is revealed.
    pressEnter();  // still playing: nothing is checked yet
    EXPECT_TRUE(window.runActive());
    EXPECT_FALSE(resultText().contains(QString::fromStdString(sent.substr(0, 5))))
        << "the answer is never shown while the run plays";

    // The check happens on the first Enter after playback ends, using what was typed during the
    // run.
    player.end(RunEnd::Finished);
    pressEnter();
    EXPECT_FALSE(window.runActive());
    const QString mistake = QStringLiteral("%1 read as %2").arg(sent[0]).arg(copy[0]);
    EXPECT_TRUE(resultText().contains(mistake + ": 1")) << resultText().toStdString();
    // The mistake is listed once under its group and once more in the summary for the whole run.
    EXPECT_EQ(resultText().count(QStringLiteral(" read as ")), 2) << "in its group and in the sum";
    // 14 of the 15 characters are right, and 14/15 is 93.3 %, shown as 93.
    EXPECT_TRUE(resultText().contains(QStringLiteral("Right: 93 %")));
    // A line a group, as a screen reader reads them: no table flattened into one line.
    const QStringList lines = resultText().split(QLatin1Char('\n'));
    for (int group = 1; group <= 3; ++group) {
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Group %1: ").arg(group))).size(),
                  1)
            << resultText().toStdString();
    }
    EXPECT_FALSE(resultText().contains(QChar(0xFDD0)));
    EXPECT_EQ(runCell(0, 1), "Koch lesson 1");
    // Columns here: 1 the set, 3 the speed (12 by default), 4 the share right, 5 whether the run
    // was interrupted.
    EXPECT_EQ(runCell(0, 3), "12");
    EXPECT_EQ(runCell(0, 4), "93");
    EXPECT_EQ(runCell(0, 5), "no");
    EXPECT_TRUE(errorBoxes.isEmpty());
}

// The timing chosen goes to the player with the run and into the table; the speeds cannot be
// set while the lamp's timing is chosen, nor the overall speed above the character speed.
TEST_F(CopyPracticeTest, TheTimingChosenPlaysTheRunAndIsRecorded) {
    auto* choice = child<QComboBox>("timingChoice");
    auto* characterWpm = child<QSpinBox>("characterWpm");
    auto* overallWpm = child<QSpinBox>("overallWpm");
    // The default timing is the lamp's own, which keeps the speed boxes disabled.
    EXPECT_EQ(choice->currentText(), "As the lamp plays it (Speed, Space)");
    EXPECT_FALSE(characterWpm->isEnabled());
    choice->setCurrentIndex(1);
    ASSERT_TRUE(characterWpm->isEnabled());
    characterWpm->setValue(15);
    overallWpm->setValue(25);
    // The overall speed is held to the character speed: asking for 25 while characters go at 15
    // leaves 15.
    EXPECT_EQ(overallWpm->value(), 15);
    overallWpm->setValue(10);
    const std::string sent = startCopyRun(1);
    // The player receives the chosen kind of timing together with the character and overall
    // speeds.
    EXPECT_EQ(player.timing, (PracticeTiming{TimingKind::Usual, {15, 10}}));
    EXPECT_FALSE(choice->isEnabled()) << "not changed during a run";
    player.end(RunEnd::Finished);
    type(sent);
    pressEnter();
    EXPECT_EQ(runCell(0, 3), "15");
    // Column 6 records the timing: the kind plus the character and overall speeds.
    EXPECT_EQ(runCell(0, 6), "usual 15/10 wpm");

    choice->setCurrentIndex(0);
    // With lamp timing chosen again, the second run is ended by Escape. It is still added as row
    // 1, with the default speed of 12.
    pressEnter();
    EXPECT_EQ(player.timing.kind, TimingKind::Lamp);
    QTest::keyClick(copyField(), Qt::Key_Escape);
    EXPECT_EQ(runCell(1, 3), "12");
    EXPECT_EQ(runCell(1, 6), "lamp");
}

TEST_F(CopyPracticeTest, APassedKochLessonMovesOnToTheNext) {
    // Ten groups give 50 characters, enough to be judged for a pass. The copy is typed exactly as
    // sent.
    const std::string sent = startCopyRun(10);
    player.end(RunEnd::Finished);
    type(sent);
    pressEnter();
    // A pass raises the lesson box by one, so the next run uses lesson 2 without the learner
    // changing anything.
    EXPECT_TRUE(resultText().contains(
        QStringLiteral("Lesson passed: the next run is Koch lesson 2, which adds r")));
    EXPECT_TRUE(status().contains(
        QStringLiteral("Koch lesson 1 passed: the next run is lesson 2, which adds r.")));
    EXPECT_EQ(child<QSpinBox>("kochLesson")->value(), 2);
}

// The share right shown leaves extra characters out; the pass counts them as wrong, so that a
// copy padded with guesses does not move the course on.
TEST_F(CopyPracticeTest, ExtraCharactersCountAgainstThePass) {
    std::string sent = startCopyRun(10);
    player.end(RunEnd::Finished);
    // Each group with its following space is 6 characters, and every earlier insertion adds one
    // more. So group*7+5 is the end of each group after the earlier insertions: 5, 12, 19, and so
    // on.
    for (std::size_t group = 0; group < 6; ++group) {
        sent.insert(group * 7 + 5, "k");  // after each of the first six groups of five
    }
    type(sent);
    pressEnter();
    // The share shown ignores the extras and so stays at 100 %. For the pass they count as wrong:
    // 50 right of 56 is about 89 %, under the 90 % needed.
    EXPECT_TRUE(resultText().contains(QStringLiteral("Right: 100 %")))
        << resultText().toStdString();
    EXPECT_FALSE(resultText().contains(QStringLiteral("Lesson passed")));
    EXPECT_TRUE(status().contains(
        QStringLiteral("Koch lesson 1 passes at 90 % right, extra characters counted as wrong.")));
    EXPECT_EQ(child<QSpinBox>("kochLesson")->value(), 1);
}

TEST_F(CopyPracticeTest, ARunTooShortDoesNotPassTheLesson) {
    // Two groups give only 10 characters, which is under the 50 characters a lesson needs.
    const std::string sent = startCopyRun(2);
    player.end(RunEnd::Finished);
    type(sent);
    pressEnter();
    EXPECT_FALSE(resultText().contains(QStringLiteral("Lesson passed")));
    EXPECT_TRUE(status().contains(QStringLiteral("too short to pass a lesson: it takes 50")));
    EXPECT_EQ(child<QSpinBox>("kochLesson")->value(), 1);
}

TEST_F(CopyPracticeTest, AnInterruptedRunIsNotScored) {
    const std::string sent = startCopyRun(2);
    type(sent.substr(0, 3));
    // The player ends the run itself. The window must record it as interrupted, without waiting
    // for Enter and without scoring the partial copy.
    player.end(RunEnd::Interrupted);
    EXPECT_FALSE(window.runActive());
    EXPECT_TRUE(status().contains(QStringLiteral("interrupted")));
    // An interrupted run leaves the share-right cell empty rather than showing a score.
    EXPECT_EQ(runCell(0, 4), "");
    EXPECT_EQ(runCell(0, 5), "yes");
    EXPECT_FALSE(resultText().contains(QStringLiteral("missed")));
    EXPECT_EQ(player.stops, 0) << "the lamp now plays something else: it is left alone";
    EXPECT_EQ(child<QWidget>("chart")->accessibleDescription(), "No characters checked yet.");
}

TEST_F(CopyPracticeTest, EscapeEndsTheRunUnscored) {
    startCopyRun(2);
    // Escape stops the player, which the next check counts, and records the run as interrupted.
    QTest::keyClick(copyField(), Qt::Key_Escape);
    EXPECT_FALSE(window.runActive());
    EXPECT_EQ(player.stops, 1);
    EXPECT_EQ(runCell(0, 5), "yes");
    // After Escape the window is idle, so Enter begins a second play instead of checking a copy.
    pressEnter();  // and the next Enter starts a new run
    EXPECT_EQ(player.played.size(), 2u);
}

TEST_F(CopyPracticeTest, ClosingTheWindowStopsTheRun) {
    startCopyRun(2);
    // Closing during a run also stops the player and records the run, just as Escape does.
    window.close();
    EXPECT_FALSE(window.runActive());
    EXPECT_EQ(player.stops, 1);
    EXPECT_EQ(runCell(0, 5), "yes");
}

// After the check the results have the focus, so a screen reader reads them first; Enter there
// still starts the next run.
TEST_F(CopyPracticeTest, TheResultsTakeTheFocusAndEnterThereStartsTheNextRun) {
    const std::string sent = startCopyRun(1);
    player.end(RunEnd::Finished);
    type(sent);
    pressEnter();
    QTextBrowser* results = child<QTextBrowser>("results");
    // The focus moves to the results after the check, and Enter there starts the next run.
    EXPECT_TRUE(results->hasFocus());
    QTest::keyClick(results, Qt::Key_Return);
    EXPECT_EQ(player.played.size(), 2u);
    // The new run puts the focus back on the copy field, ready for typing.
    EXPECT_TRUE(copyField()->hasFocus());
}

TEST_F(CopyPracticeTest, EchoReplaysAWrongGroupThenMovesOn) {
    // Index 1 of the mode box is echo. In echo mode a group plays on its own and waits for its
    // answer before the next one plays.
    child<QComboBox>("mode")->setCurrentIndex(1);
    child<QSpinBox>("groupCount")->setValue(2);
    pressEnter();
    ASSERT_EQ(player.played.size(), 1u);
    const std::string first = player.played[0];
    EXPECT_EQ(first.size(), 5u);
    player.end(RunEnd::Finished);
    type(withFirstCharacterWrong(first));
    pressEnter();
    ASSERT_EQ(player.played.size(), 2u);
    // A wrong answer to a group replays that same group; the run does not move on.
    EXPECT_EQ(player.played[1], first) << "a wrong answer plays the same group again";
    player.end(RunEnd::Finished);
    // The time to answer is measured on the fake clock from the end of playback. Here 1500 ms are
    // added, shown as 1.5 s.
    clock.now += 1500;
    type(first);
    pressEnter();
    ASSERT_EQ(player.played.size(), 3u);
    EXPECT_TRUE(status().contains(QStringLiteral("Right, in 1.5 s")));
    player.end(RunEnd::Finished);
    type(player.played[2]);
    pressEnter();
    EXPECT_FALSE(window.runActive());
    EXPECT_TRUE(resultText().contains(QStringLiteral("Time to answer")));
    EXPECT_EQ(runCell(0, 2), "echo");
    // Only the first answer to each group counts toward the score. The one wrong character among
    // 10 gives 90, although the replay was later answered right.
    EXPECT_EQ(runCell(0, 4), "90") << "the first answer is the one scored";
}

TEST_F(CopyPracticeTest, SaysThatARunDoesNotSpeakWhenVoiceIsChecked) {
    QLabel* note = child<QLabel>("voiceNote");
    EXPECT_FALSE(note->isVisible());
    // The fake player reports that voice is on; the note is expected to appear only once a run
    // starts.
    player.voice = true;
    startCopyRun(1);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("does not speak")));
}

TEST_F(CopyPracticeTest, SavesTheTableOfRunsAsCsv) {
    const std::string sent = startCopyRun(1);
    player.end(RunEnd::Finished);
    type(sent);
    pressEnter();
    // The save path comes from the fake file, and whatever is written is captured in its list
    // rather than on disk.
    child<QPushButton>("saveResults")->click();
    ASSERT_EQ(file.written.size(), 1u);
    EXPECT_EQ(file.written[0].first, "results.csv");
    const std::string csv = file.written[0].second;
    const std::string header =
        "Date,Time,Set,Mode,Speed (WpM),Space,Right (%),Interrupted,Timing,Groups\r\n";
    // The CSV begins with the header and ends each line with CRLF. The date is left open by the
    // pattern, but the rest of the row is fixed, and the last column holds the group that was
    // sent.
    ASSERT_EQ(csv.rfind(header, 0), 0u) << csv;
    const std::string row =
        csv.substr(header.size(), csv.find("\r\n", header.size()) - header.size());
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral(
                "^\\d{4}-\\d\\d-\\d\\d,10:15:00,Koch lesson 1,copy,12,12,100,no,lamp,[km]{5}$"))
            .match(QString::fromStdString(row))
            .hasMatch())
        << row;
    // An empty path stands for a cancelled dialog: nothing is written, and no error box is raised.
    file.path.clear();  // cancelled: nothing written
    child<QPushButton>("saveResults")->click();
    EXPECT_EQ(file.written.size(), 1u);
    EXPECT_TRUE(errorBoxes.isEmpty());
}

// The real writer, with the dialog's answer given.
class ChosenResultsFile : public CsvSaveDialog {
public:
    // Uses the real writer, but choosePath returns the given path instead of asking the user.
    explicit ChosenResultsFile(std::string chosen)
        : CsvSaveDialog(QStringLiteral("Save results"), QStringLiteral("copy-practice.csv")),
          chosen_(std::move(chosen)) {}
    std::string choosePath() override { return chosen_; }

private:
    std::string chosen_;
};

TEST(CopyPracticeFile, WritesUtf8OrRaisesTheErrorShown) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("results.csv")).toStdString();
    ChosenResultsFile good(path);
    // The text handed to write is single-byte. Its one byte above 127 must reach the file as a
    // two-byte UTF-8 sequence.
    good.write(path, "Own: \xE5,x\r\n");
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("Own: \xC3\xA5,x\r\n"));

    FakePracticePlayer player;
    ManualTickClock clock;
    FixedLocalTime localTime;
    // The folder in this path does not exist, so writing there fails and the error must reach an
    // error box.
    ChosenResultsFile bad(dir.filePath(QStringLiteral("missing/results.csv")).toStdString());
    CopyPracticeWindow window(player, clock, localTime, bad);
    QStringList boxes;
    setErrorBoxPresenter([&boxes](const QString&, const QString& text) { boxes << text; });
    // A run is driven by calling enterPressed directly, with no window shown: it starts, its
    // playback ends, and it is checked. This gives the table a row to save.
    window.enterPressed();
    player.end(RunEnd::Finished);
    window.enterPressed();
    // The error box must name the path that could not be written, followed by the reason.
    window.findChild<QPushButton*>(QStringLiteral("saveResults"))->click();
    setErrorBoxPresenter(nullptr);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("missing/results.csv could not be written: ")))
        << boxes[0].toStdString();
}

// Each entry of the "Characters" box plays from its own set only.
TEST_F(CopyPracticeTest, EachSetPlaysItsOwnCharacters) {
    const struct {
        const char* caption;
        const char* characters;
    } cases[] = {
        {"Koch lesson", "km"},
        {"Char A-Z", "abcdefghijklmnopqrstuvwxyz"},
        {"Char A-A", "abcdefghijklmnopqrstuvwxyz\xE5\xE6\xF8"},
        {"Numbers", "0123456789"},
        {"Mix of all", "+,-./0123456789:=?@abcdefghijklmnopqrstuvwxy"},
        {"Mix of all + aoa", "+,-./0123456789:=?@abcdefghijklmnopqrstuvwxyz\xE5\xE6"},
        {"Char A-Z + Numbers", "0123456789abcdefghijklmnopqrstuvwxyz"},
        {"Own characters", "q\xE6"},
    };
    // The own characters are entered in upper case, but the case expects them played in lower
    // case.
    child<QLineEdit>("ownCharacters")->setText(QStringLiteral("Q\u00C6"));
    child<QSpinBox>("groupCount")->setValue(100);
    QComboBox* sets = child<QComboBox>("practiceSet");
    // The set box has exactly eight entries, in the same order as the cases, and each index is
    // matched to its case.
    ASSERT_EQ(sets->count(), 8);
    for (int index = 0; index < sets->count(); ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(sets->itemText(index), c.caption);
        sets->setCurrentIndex(index);
        pressEnter();
        ASSERT_EQ(player.played.size(), static_cast<std::size_t>(index + 1));
        const std::string played = player.played.back();
        // With 100 groups, every character played must come from the set, and the set's first
        // character must turn up at least once.
        EXPECT_EQ(played.find_first_not_of(std::string(c.characters) + " "), std::string::npos);
        EXPECT_NE(played.find(c.characters[0]), std::string::npos);
        // Escape ends each run so that the next Enter starts a fresh one with the next set.
        QTest::keyClick(copyField(), Qt::Key_Escape);
    }
}

TEST_F(CopyPracticeTest, NothingToPractiseIsAnErrorBox) {
    // With an empty own-characters field there is nothing to play; Enter must raise an error box
    // and start no run.
    child<QComboBox>("practiceSet")->setCurrentIndex(7);  // "Own characters", left empty
    pressEnter();
    EXPECT_EQ(errorBoxes.size(), 1);
    EXPECT_TRUE(player.played.empty());
    EXPECT_FALSE(window.runActive());
}

TEST_F(CopyPracticeTest, APlayerThatRefusesShowsAnErrorAndLeavesNoRunHalfWay) {
    // A refusing player makes the start fail. The error is shown, and the settings stay enabled
    // because no run began.
    player.refuse = true;
    pressEnter();
    EXPECT_EQ(errorBoxes, QStringList{"Speed is not a number."});
    EXPECT_FALSE(window.runActive());
    EXPECT_TRUE(child<QSpinBox>("groupCount")->isEnabled());

    player.refuse = false;
    // In echo mode the first group plays, and the second play, made after an answer, is refused.
    // The run is then ended and recorded as interrupted rather than left hanging.
    child<QComboBox>("mode")->setCurrentIndex(1);  // echo: the second play is refused
    pressEnter();
    player.end(RunEnd::Finished);
    player.refuse = true;
    type("x");
    pressEnter();
    EXPECT_EQ(errorBoxes.size(), 2);
    EXPECT_FALSE(window.runActive());
    EXPECT_EQ(runCell(0, 5), "yes");
}

TEST_F(CopyPracticeTest, EveryControlHasAnAccessibleName) {
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    int controls = 0;
    for (QWidget* widget : widgets) {
        // Only these kinds of widget count as controls, together with the chart, which is found by
        // its object name.
        const bool control = qobject_cast<QLineEdit*>(widget) || qobject_cast<QSpinBox*>(widget) ||
                             qobject_cast<QComboBox*>(widget) || qobject_cast<QCheckBox*>(widget) ||
                             qobject_cast<QPushButton*>(widget) ||
                             qobject_cast<QTextBrowser*>(widget) ||
                             qobject_cast<QTableWidget*>(widget) || widget->objectName() == "chart";
        if (!control || widget->parentWidget() != &window) {
            continue;  // parts of a control (a spin box's line edit) are named through it
        }
        ++controls;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << widget->objectName().toStdString();
    }
    // The window has exactly 15 such direct children, so adding or removing a control means
    // changing this count.
    EXPECT_EQ(controls, 15);
}

}  // namespace
}  // namespace blinkora::testing
