// The practice window with a real store: the course moves on, runs and settings are kept, and a
// store that cannot keep them says so in one line while practice goes on.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include "platform/sqlite_practice_store.h"
#include "tests/platform/practice_store_support.h"
#include "tests/windows/copy_practice/copy_practice_fakes.h"
#include "windows/copy_practice/copy_practice_window.h"
#include "windows/practice_settings_kept.h"

namespace blinkora::testing {
namespace {

// A window of its own on a store of its own, and a run played and copied through it.
struct KeptPractice {
    // The store member is declared first, so it is already open when this body hands it to the
    // settings and the window, and the window, declared last, is destroyed before the store and
    // settings it was given.
    explicit KeptPractice(const std::string& path) : store(path) {
        keepPracticeSettingsIn(settings, store);
        window.keepProgressIn(store);
    }
    template <typename T>
    T* child(const char* name) {
        return window.findChild<T*>(QLatin1String(name));
    }
    // Plays a copy run of `groups` groups of five and copies it with the first character of
    // the first `wrong` groups turned into the lesson's other one.
    void playRun(int groups, int wrong) {
        child<QSpinBox>("groupCount")->setValue(groups);
        // Enter is called on the window directly, with the window never shown, so no key events or
        // focus are needed.
        window.enterPressed();
        // The copy starts as exactly what the player was handed, so every group is right unless
        // flipped below.
        std::string copy = player.played.back();
        // Groups of five are joined by one space, so group g starts at g * 6; with wrong = 2 the
        // characters at 0 and 6 are flipped.
        for (std::size_t group = 0; group < static_cast<std::size_t>(wrong); ++group) {
            char& first = copy[group * 6];
            // Lesson 1 plays only k and m, so swapping them makes that character wrong without
            // changing the length.
            first = first == 'k' ? 'm' : 'k';
        }
        // Playback ends before the copy is entered, so the second Enter is checked as a finished
        // run's copy.
        player.end(RunEnd::Finished);
        child<QLineEdit>("copyField")->setText(QString::fromStdString(copy));
        window.enterPressed();
    }
    QString storeNote() { return child<QLabel>("storeNote")->text(); }

    SqlitePracticeStore store;
    FixedLocalTime localTime;
    FakePracticePlayer player;
    ManualTickClock clock;
    MemoryResultsFile file;
    PracticeSettings settings;
    // The window gets the settings by address, which is why settings is declared and constructed
    // before it.
    CopyPracticeWindow window{player, clock, localTime, file, nullptr, &settings};
};

TEST(CopyPracticeProgress, APassMovesTheCourseOnAndTheRunIsKept) {
    const struct {
        // Ten groups of five make 50 characters, each worth 2 %: 5 wrong gives 90 % and passes, 6
        // wrong gives 88 % and stays at lesson 1, so the pass mark is 90 % inclusive.
        const char* name;
        int wrong;  // of 50 characters
        int lessonAfter;
    } cases[] = {
        {"over the mark", 0, 2},
        {"at the mark", 5, 2},
        {"under the mark", 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so every store starts empty and the kept run count
        // is exactly one.
        StoreFolder folder;
        {
            // The inner block destroys this window and store before the same file is opened again
            // below.
            KeptPractice practice(folder.file());
            practice.playRun(10, c.wrong);
            EXPECT_EQ(practice.child<QSpinBox>("kochLesson")->value(), c.lessonAfter);
            EXPECT_EQ(practice.storeNote(), "");
        }
        KeptPractice reopened(folder.file());
        EXPECT_EQ(reopened.child<QSpinBox>("kochLesson")->value(), c.lessonAfter)
            << "the window opens at the learner's lesson";
        EXPECT_EQ(reopened.child<QTextBrowser>("results")->toPlainText(),
                  QStringLiteral("The last run kept: 2026-03-14 10:15:00, Koch lesson 1, copy, %1 "
                                 "% right of 50 characters.")
                      .arg((50 - c.wrong) * 2));
        const std::vector<PracticeRun> runs = reopened.store.latestRuns(10);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].startedAt, "2026-03-14 10:15:00");
        EXPECT_EQ(runs[0].kochLesson, 1);
        EXPECT_EQ(runs[0].material, "groups");
        EXPECT_EQ(runs[0].space, "12");
        EXPECT_EQ(runs[0].speedWpm, 12);
        EXPECT_EQ(runs[0].groups.size(), 10u);
        // Scoring the kept groups again gives the case's wrong count only if what was copied was
        // kept, not just the share.
        EXPECT_EQ(scoreCopy(runs[0].groups).wrong, c.wrong);
        reopened.window.findChild<QPushButton*>(QStringLiteral("exportProgress"))->click();
        ASSERT_EQ(reopened.file.written.size(), 1u);
        // rfind with position 0 only matches at the start, so this checks that the export begins
        // with the runs line and its header.
        EXPECT_EQ(reopened.file.written[0].second.rfind("runs\r\nid,started_at,", 0), 0u);
    }
}

// An echo answer is kept with the time of its first answer, the one the score counts, and the
// run with what it drew from.
TEST(CopyPracticeProgress, AnEchoRunKeepsTheFirstAnswersTimeAndItsMaterial) {
    StoreFolder folder;
    KeptPractice practice(folder.file());
    // The practice set, callsigns material and echo mode are chosen before Enter, since the run
    // records them when it starts.
    practice.child<QComboBox>("practiceSet")->setCurrentText(QStringLiteral("Mix of all"));
    practice.child<QComboBox>("material")->setCurrentIndex(2);  // callsigns
    practice.child<QComboBox>("mode")->setCurrentIndex(1);
    practice.child<QSpinBox>("groupCount")->setValue(1);
    practice.window.enterPressed();
    ASSERT_EQ(practice.player.played.size(), 1u);
    const std::string sent = practice.player.played[0];
    practice.player.end(RunEnd::Finished);
    // 700 ms pass before the first answer, and 2500 ms more before the second; only the first time
    // is expected in the store.
    practice.clock.now += 700;
    // An answer of "?" cannot match the group, so it counts as wrong and the group is played
    // again.
    practice.child<QLineEdit>("copyField")->setText(QStringLiteral("?"));
    practice.window.enterPressed();
    ASSERT_EQ(practice.player.played.size(), 2u) << "a wrong answer plays the group again";
    practice.player.end(RunEnd::Finished);
    practice.clock.now += 2500;
    practice.child<QLineEdit>("copyField")->setText(QString::fromStdString(sent));
    practice.window.enterPressed();
    ASSERT_FALSE(practice.window.runActive());
    const std::vector<PracticeRun> runs = practice.store.latestRuns(10);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].mode, "echo");
    EXPECT_EQ(runs[0].material, "callsigns");
    ASSERT_EQ(runs[0].echoAnswers.size(), 1u);
    EXPECT_EQ(runs[0].echoAnswers[0].answerMs, 700);
    // Both playings are counted: the first, and the one after the wrong answer.
    EXPECT_EQ(runs[0].echoAnswers[0].plays, 2);
    EXPECT_TRUE(runs[0].echoAnswers[0].right);
}

TEST(CopyPracticeProgress, TheWindowOpensWithTheSettingsItWasLeftWith) {
    StoreFolder folder;
    {
        KeptPractice practice(folder.file());
        practice.child<QComboBox>("practiceSet")->setCurrentText(QStringLiteral("Own characters"));
        practice.child<QLineEdit>("ownCharacters")->setText(QStringLiteral("ab\u00e6"));
        practice.child<QSpinBox>("groupCount")->setValue(12);
        practice.child<QSpinBox>("groupLength")->setValue(4);
        practice.child<QCheckBox>("adaptive")->setChecked(false);
        practice.child<QComboBox>("mode")->setCurrentIndex(1);
        practice.child<QComboBox>("material")->setCurrentIndex(1);
        // The window is shown and resized so its size is part of what the next window opens with.
        practice.window.show();
        practice.window.resize(1000, 900);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&practice.window));
        practice.window.hide();
    }
    KeptPractice reopened(folder.file());
    EXPECT_EQ(reopened.child<QComboBox>("practiceSet")->currentText(), "Own characters");
    EXPECT_EQ(reopened.child<QLineEdit>("ownCharacters")->text(), QStringLiteral("ab\u00e6"));
    EXPECT_TRUE(reopened.child<QLineEdit>("ownCharacters")->isEnabled());
    EXPECT_EQ(reopened.child<QSpinBox>("groupCount")->value(), 12);
    EXPECT_EQ(reopened.child<QSpinBox>("groupLength")->value(), 4);
    EXPECT_FALSE(reopened.child<QCheckBox>("adaptive")->isChecked());
    EXPECT_EQ(reopened.child<QComboBox>("mode")->currentIndex(), 1);
    EXPECT_EQ(reopened.child<QComboBox>("material")->currentIndex(), 1);
    EXPECT_EQ(reopened.window.size(), QSize(1000, 900));
}

// The timing and the tone are the practice windows' shared choices: kept apart from Copy
// practice's own settings, and each run records the timing it was played in.
TEST(CopyPracticeProgress, EachRunKeepsItsTimingAndTheSharedChoicesAreKept) {
    StoreFolder folder;
    {
        KeptPractice practice(folder.file());
        // The first run is played in the lamp's timing, before the usual timing is chosen for the
        // second.
        practice.playRun(10, 0);
        practice.child<QComboBox>("timingChoice")->setCurrentIndex(1);
        practice.child<QSpinBox>("characterWpm")->setValue(15);
        practice.child<QSpinBox>("overallWpm")->setValue(10);
        // The tone is set on the shared settings object directly, not through a control of this
        // window.
        practice.settings.setTone({true, 700, 30});
        practice.playRun(10, 0);
        const std::vector<PracticeRun> runs = practice.store.latestRuns(10);
        ASSERT_EQ(runs.size(), 2u);
        // The newest run comes first: runs[0] is the second run, played in the usual timing.
        EXPECT_EQ(runs[0].timing, "usual");
        EXPECT_EQ(runs[0].characterWpm, 15);
        EXPECT_EQ(runs[0].overallWpm, 10);
        // In the usual timing the recorded speed equals the character speed, 15 here.
        EXPECT_EQ(runs[0].speedWpm, 15);
        EXPECT_EQ(runs[1].timing, "lamp");
        EXPECT_FALSE(runs[1].characterWpm.has_value()) << "the lamp's rhythm is no wpm pair";
    }
    KeptPractice reopened(folder.file());
    EXPECT_EQ(reopened.settings.timing(), (PracticeTiming{TimingKind::Usual, {15, 10}}));
    EXPECT_EQ(reopened.settings.tone(), (ToneSetting{true, 700, 30}));
    EXPECT_EQ(reopened.child<QComboBox>("timingChoice")->currentIndex(), 1);
    EXPECT_EQ(reopened.child<QSpinBox>("overallWpm")->value(), 10);
}

TEST(CopyPracticeProgress, AStoreThatCannotKeepRunsSaysSoAndPracticeGoesOn) {
    const struct {
        const char* name;
        const char* bytes;
        const char* says;
    } cases[] = {
        {"not SQLite", "notes of mine\n", "is not Blinkora's practice store; it is left as it is"},
        {"newer", nullptr, "was written by a newer version of Blinkora"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder;
        // A null byte string means the file is made as a real store and then given a schema
        // version above what this program writes.
        if (c.bytes != nullptr) {
            writeFile(folder.file(), c.bytes);
        } else {
            { SqlitePracticeStore store(folder.file()); }
            sqlite::Connection(folder.file(), false).execute("PRAGMA user_version = 9");
        }
        // The file's bytes are taken before the window opens, so the last check proves the store
        // left it untouched.
        const std::string before = contents(folder.file());
        KeptPractice practice(folder.file());
        EXPECT_TRUE(
            practice.storeNote().startsWith(QStringLiteral("Progress is not being saved: %1")
                                                .arg(QString::fromStdString(folder.file()))))
            << practice.storeNote().toStdString();
        EXPECT_TRUE(practice.storeNote().contains(QLatin1String(c.says)));
        practice.playRun(10, 0);
        EXPECT_EQ(practice.child<QTableWidget>("runs")->rowCount(), 1);
        // With no store to keep progress, a run with none wrong still moves the course from lesson
        // 1 to 2 within this window.
        EXPECT_EQ(practice.child<QSpinBox>("kochLesson")->value(), 2) << "the course moves on";
        EXPECT_EQ(contents(folder.file()), before);
    }
}

}  // namespace
}  // namespace blinkora::testing
