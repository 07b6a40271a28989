// What a learner meets in a first hour of copy practice: the share right of what was sent,
// echo rows that agree with themselves, an answer given too early, and capitals from the Caps
// Lock light.

#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "tests/windows/copy_practice/copy_practice_learner_fixture.h"

namespace blinkora::testing {
namespace {

std::string swapped(char c) {
    return std::string(1, c == 'k' ? 'm' : 'k');
}

TEST_F(LearnerWindowTest, AnExtraCharacterIsListedAndLeavesTheShareOfWhatWasSent) {
    const std::string sent = start(2);
    player.end(RunEnd::Finished);
    type(QString::fromStdString(swapped(sent[0]) + sent.substr(1) + "x"));
    pressEnter();
    EXPECT_TRUE(
        resultText().contains("Right: 90 % (9 of 10 characters; 1 wrong, 0 missed, 1 extra)"))
        << resultText().toStdString();
    EXPECT_TRUE(
        resultText().contains("Typed extra, beyond what was sent (not counted in the share "
                              "right): x."));
    EXPECT_EQ(window.findChild<QTableWidget*>("runs")->item(0, 4)->text(), "90");
}

// Each row of an echo run speaks of one answer, the first: a row never says "right" beside a
// mistake, and its time is that answer's.
TEST_F(LearnerWindowTest, AnEchoRowShowsTheScoredAnswersResultMistakesAndTime) {
    child<QComboBox>("mode")->setCurrentIndex(1);
    const std::string group = start(1);
    player.end(RunEnd::Finished);
    clock.now += 4200;  // the first, scored, answer: slow and wrong
    type(QString::fromStdString(swapped(group[0]) + group.substr(1)));
    pressEnter();
    player.end(RunEnd::Finished);
    clock.now += 900;  // the second: quick and right
    type(QString::fromStdString(group));
    pressEnter();
    ASSERT_FALSE(window.runActive());
    const QString row = QStringLiteral("%1 read as %2").arg(group[0]).arg(swapped(group[0]).at(0));
    const QRegularExpression scored(
        row + "\\. First answer wrong\\. Time to answer: 4\\.2 s\\. Plays: 2, then right\\.");
    EXPECT_TRUE(scored.match(resultText()).hasMatch()) << resultText().toStdString();
    EXPECT_FALSE(resultText().contains("0.9 s"));
}

TEST_F(LearnerWindowTest, AnAnswerGivenWhileItsGroupPlaysIsNotTakenAndSaysWhy) {
    child<QComboBox>("mode")->setCurrentIndex(1);
    const std::string group = start(1);
    type("oesih");
    pressEnter();  // the group still plays
    EXPECT_EQ(copyField()->text(), "") << "not joined to the answer typed after the play";
    EXPECT_TRUE(
        status().contains("Not taken: \u201Coesih\u201D was given while the group was "
                          "still playing"))
        << status().toStdString();
    EXPECT_EQ(player.played.size(), 1u);
    player.end(RunEnd::Finished);
    type(QString::fromStdString(group));
    pressEnter();
    EXPECT_FALSE(window.runActive());
    EXPECT_TRUE(resultText().contains("Right: 100 %")) << resultText().toStdString();
}

TEST_F(LearnerWindowTest, ACopyTypedWhileTheRunPlaysIsKeptAndSaidSo) {
    start(1);
    type("km");
    pressEnter();
    EXPECT_EQ(copyField()->text(), "km");
    EXPECT_TRUE(status().contains("your copy is kept")) << status().toStdString();
}

// "CpsL LED" toggles the Caps Lock light with every mark: the keys pressed then still come
// out in lower case.
TEST_F(LearnerWindowTest, CapitalsFromTheCapsLockLightAreTypedInLowerCase) {
    start(2);
    type("kM");
    QTest::keyClicks(copyField(), "RK", Qt::ShiftModifier);
    EXPECT_EQ(copyField()->text(), "kmrk");
    copyField()->setCursorPosition(2);
    type("\u00C6");
    EXPECT_EQ(copyField()->text(), "km\u00E6rk");
    EXPECT_EQ(copyField()->cursorPosition(), 3);
}

// The speed a run will use is the control panel's, shown with the usual PARIS figure; a
// change there shows at the next run.
TEST_F(LearnerWindowTest, ShowsTheSpeedARunWillUseWithItsParisFigure) {
    QLabel* speed = child<QLabel>("runSpeed");
    EXPECT_EQ(speed->text(),
              "Speed 12, Space 12 (the control panel's): about 12.2 wpm by PARIS; a dot is lit "
              "118 ms.");
    player.speed = 20;
    player.space = 10;
    start(1);
    EXPECT_TRUE(
        speed->text().startsWith("Speed 20, Space 10 (the control panel's): about 17.3 "
                                 "wpm by PARIS"))
        << speed->text().toStdString();
}

// In the usual timing the line gives the speeds chosen in the window as they change, not the
// control panel's.
TEST_F(LearnerWindowTest, ShowsTheUsualSpeedsWhenThatTimingIsChosen) {
    QLabel* speed = child<QLabel>("runSpeed");
    child<QComboBox>("timingChoice")->setCurrentIndex(1);
    child<QSpinBox>("characterWpm")->setValue(15);
    child<QSpinBox>("overallWpm")->setValue(10);
    EXPECT_EQ(speed->text(), "Usual Morse at 15 wpm, overall 10 wpm: a dot is lit 80 ms.");
    child<QComboBox>("timingChoice")->setCurrentIndex(0);
    EXPECT_TRUE(speed->text().startsWith("Speed 12, Space 12")) << speed->text().toStdString();
}

// The first group waits for the start delay, counted down in the status, on the window's
// injected clock; Escape during the count ends the run before anything played.
TEST_F(LearnerWindowTest, TheFirstGroupComesAfterTheStartDelayCountedDown) {
    child<QSpinBox>("startDelay")->setValue(2);
    child<QComboBox>("mode")->setCurrentIndex(1);
    pressEnter();
    EXPECT_TRUE(player.played.empty());
    EXPECT_TRUE(window.runActive());
    EXPECT_TRUE(status().startsWith("Get ready: the first group comes in 2 s."))
        << status().toStdString();
    timers.advance(1000);
    EXPECT_TRUE(status().startsWith("Get ready: the first group comes in 1 s."));
    timers.advance(999);
    EXPECT_TRUE(player.played.empty());
    timers.advance(1);
    ASSERT_EQ(player.played.size(), 1u);
    player.end(RunEnd::Finished);
    type(QString::fromStdString(swapped(player.played[0][0])));
    pressEnter();
    EXPECT_EQ(player.played.size(), 2u) << "a group played again comes at once";

    QTest::keyClick(copyField(), Qt::Key_Escape);
    pressEnter();
    QTest::keyClick(copyField(), Qt::Key_Escape);  // during the count
    EXPECT_FALSE(window.runActive());
    timers.advance(5000);
    EXPECT_EQ(player.played.size(), 2u);
}

// At its default size a checked run of ten groups fits the results without scrolling, every
// column of the runs fits, and a long status leaves the form where it is.
TEST_F(LearnerWindowTest, TheDefaultSizeHoldsADefaultRunAndTheStatusNeverMovesTheForm) {
    const QRect form = copyField()->geometry();
    child<QComboBox>("mode")->setCurrentIndex(1);
    start(1);
    type(QString(200, QLatin1Char('k')));
    pressEnter();  // refused at length while the group plays
    QCoreApplication::processEvents();
    EXPECT_EQ(copyField()->geometry(), form);
    QTest::keyClick(copyField(), Qt::Key_Escape);

    child<QComboBox>("mode")->setCurrentIndex(0);
    for (int run = 0; run < 3; ++run) {
        const std::string sent = start(10);
        player.end(RunEnd::Finished);
        type(QString::fromStdString(swapped(sent[0]) + sent.substr(1, 20)));
        pressEnter();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(copyField()->geometry(), form);
    auto* results = child<QTextBrowser>("results");
    EXPECT_EQ(results->verticalScrollBar()->maximum(), 0)
        << "results need " << results->document()->size().height() << " px, have "
        << results->viewport()->height();
    auto* runs = child<QTableWidget>("runs");
    int columns = 0;
    for (int column = 0; column < runs->columnCount(); ++column) {
        columns += runs->horizontalHeader()->sectionSize(column);
        const QString title = runs->horizontalHeaderItem(column)->text();
        EXPECT_GE(runs->horizontalHeader()->sectionSize(column),
                  runs->fontMetrics().horizontalAdvance(title))
            << title.toStdString();
    }
    EXPECT_LE(columns, runs->viewport()->width());
}

TEST_F(LearnerWindowTest, PlaysCommonWordsOfTheLessonAndChecksThemAsGroups) {
    child<QComboBox>("material")->setCurrentIndex(1);
    child<QSpinBox>("kochLesson")->setValue(8);
    EXPECT_FALSE(child<QSpinBox>("groupLength")->isEnabled());
    const std::string sent = start(6);
    EXPECT_EQ(sent.find_first_not_of("kmrsuaptl "), std::string::npos) << sent;
    player.end(RunEnd::Finished);
    type(QString::fromStdString(sent));
    pressEnter();
    EXPECT_TRUE(resultText().contains("Right: 100 %")) << resultText().toStdString();
    EXPECT_EQ(window.findChild<QTableWidget*>("runs")->item(0, 1)->text(), "Koch lesson 8, words");

    child<QSpinBox>("kochLesson")->setValue(1);  // no word is made of k and m
    pressEnter();
    EXPECT_EQ(errorBoxes.size(), 1);
    EXPECT_FALSE(window.runActive());
}

TEST_F(LearnerWindowTest, PlaysAnOpenedTextPieceByPiece) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("story.txt");
    QFile story(path);
    ASSERT_TRUE(story.open(QIODevice::WriteOnly));
    story.write("Once upon a time,\nthere was a lamp.\n");
    story.close();
    child<QComboBox>("material")->setCurrentIndex(4);
    window.setTextChooser([path](QWidget*) { return path; });
    QTest::mouseClick(child<QPushButton>("openText"), Qt::LeftButton);
    EXPECT_TRUE(child<QLabel>("textNote")->text().startsWith("story.txt: 8 words"))
        << child<QLabel>("textNote")->text().toStdString();
    EXPECT_EQ(start(3), "once upon a");
    QTest::keyClick(copyField(), Qt::Key_Escape);
    EXPECT_EQ(start(3), "time, there was");
    EXPECT_EQ(window.findChild<QTableWidget*>("runs")->item(0, 1)->text(), "Text: story.txt");
}

}  // namespace
}  // namespace blinkora::testing
