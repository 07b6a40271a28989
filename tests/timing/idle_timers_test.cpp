// With nothing to play, the program keeps no timer of its own running, so it causes no
// wake-ups: after start-up, and after playback has ended in each way it can end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <string>

#include "platform/qt_clock.h"
#include "tests/engine/keying/recording_fakes.h"
#include "tests/platform/qt_clock_fake_time.h"
#include "tests/windows/wired_program.h"
#include "windows/lamp/lamp_shape.h"
#include "windows/panel/panel_memo.h"

namespace blinkora::testing {
namespace {

// The program as the entry builds it, on the real clock reading a fake time source.
class IdleProgramTest : public ::testing::Test {
protected:
    void start(const QString& text) {
        form2.Memo1->replaceText(text);
        form2.Edit1->setText(QStringLiteral("99"));
        form2.Edit2->setText(QStringLiteral("99"));
        form2.Button1Click();
    }

    // Whether anything of the program could still wake it up: a countdown of the clock, the
    // clock's QTimer, or any QTimer living in the windows.
    void expectNothingRunning() const {
        EXPECT_FALSE(clock.nextDueUs());
        EXPECT_FALSE(clock.wakeUpArmed());
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            for (const QTimer* timer : window->findChildren<QTimer*>()) {
                EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
            }
        }
    }

    FakeTime time;
    QtClock clock{time};
    fakes::CallLog log{&clock};
    fakes::RecordingClick click{log};
    fakes::RecordingLocks locks{log};
    fakes::RecordingSpeech speech{log, clock};
    WiredProgram program{{clock, click, locks, speech}};
    TForm1& form1 = program.form1;
    TForm2& form2 = program.form2;
};

TEST_F(IdleProgramTest, NothingRunsAfterStartUp) {
    expectNothingRunning();
}

struct EndCase {
    std::string name;
    QString text;
    int ticksBeforeStop;  // -1: playback runs to its own end
};

void PrintTo(const EndCase& row, std::ostream* out) {
    *out << row.name;
}

class PlaybackEndTest : public IdleProgramTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlaybackEndTest, NothingRunsOncePlaybackHasEnded) {
    const EndCase& row = GetParam();
    start(row.text);
    if (row.ticksBeforeStop >= 0) {
        for (int tick = 0; tick < row.ticksBeforeStop; ++tick) {
            time.now = *clock.nextDueUs();
            ASSERT_TRUE(clock.runDueCountdown());
        }
        form2.Button2Click();
    } else {
        ASSERT_TRUE(runUntilIdle(clock, time));
    }
    EXPECT_FALSE(log.entries().empty());  // the lamp did flash (each flash toggles Caps Lock)
    EXPECT_EQ(form1.Shape1->fillStyle(), FillStyle::HorizontalHatch);
    expectNothingRunning();
}

INSTANTIATE_TEST_SUITE_P(Ends, PlaybackEndTest,
                         ::testing::Values(EndCase{"TextRunsOut", QStringLiteral("ab c"), -1},
                                           EndCase{"LineBreak", QStringLiteral("e\nt"), -1},
                                           EndCase{"StopWhileLit", QStringLiteral("paris"), 2}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace blinkora::testing
