// Start, Stop and Delete: the panel's states, the speed fields, parse errors reported after the
// earlier steps, the lower-casing at Start and the "Loop" box.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <ostream>

#include "platform/error_box.h"
#include "tests/windows/panel/form2_fixture.h"
#include "windows/lamp/lamp_shape.h"

namespace blinkora::testing {
namespace {

using ControlPanel = PanelFixture;

// Idle defaults: Start is disabled while the text is empty, both speed fields hold 6 and accept at
// most two characters, and Timer1 waits off with a 1000 ms interval.
TEST_F(ControlPanel, StartsIdleWithStartDisabledAndTheSpeedFieldsEditable) {
    EXPECT_FALSE(form2.Button1->isEnabled());
    EXPECT_TRUE(form2.Button2->isEnabled());
    EXPECT_TRUE(form2.Button3->isEnabled());
    EXPECT_EQ(form2.Edit1->text(), QStringLiteral("6"));
    EXPECT_EQ(form2.Edit2->text(), QStringLiteral("6"));
    EXPECT_EQ(form2.Edit1->maxLength(), 2);
    EXPECT_EQ(form2.Edit2->maxLength(), 2);
    EXPECT_TRUE(fieldEditableWhite(form2.Edit1));
    EXPECT_TRUE(fieldEditableWhite(form2.Edit2));
    EXPECT_EQ(form2.textLength(), 0);
    EXPECT_FALSE(form2.Timer1->enabled());
    EXPECT_EQ(form2.Timer1->interval(), 1000);
}

// Start locks both fields, paints Edit2 (122, 150, 223) and enables kjore. 266 + 118 ms takes the
// first character and lights its mark. Stop then returns every piece to idle: positions 0, no
// pending timers, the lamp black and hatched, and Loop cleared along with loopOn.
TEST_F(ControlPanel, StartLocksTheFieldsAndStopUnlocksThemAndEndsPlayback) {
    type(QStringLiteral("paris"));
    ASSERT_TRUE(form2.Button1->isEnabled());
    form2.CheckBox1->setChecked(true);

    form2.Button1->click();
    EXPECT_FALSE(form2.Button1->isEnabled());
    EXPECT_TRUE(fieldLocked(form2.Edit1));
    EXPECT_TRUE(fieldLocked(form2.Edit2));
    EXPECT_EQ(paintedColour(form2.Edit2), QColor(122, 150, 223));
    EXPECT_TRUE(session.kjore().enabled());
    clock.advance(266 + 118);  // the first character taken, its first mark lit
    ASSERT_EQ(session.state().charPos, 1);
    ASSERT_EQ(lampShape()->fillStyle(), FillStyle::Solid);

    form2.Button2->click();
    EXPECT_TRUE(form2.Button1->isEnabled());
    EXPECT_TRUE(fieldEditableWhite(form2.Edit1));
    EXPECT_TRUE(fieldEditableWhite(form2.Edit2));
    EXPECT_EQ(paintedColour(form2.Edit2), QColor(Qt::white));
    EXPECT_EQ(session.state().charPos, 0);
    EXPECT_EQ(session.state().slotIndex, 0);
    EXPECT_EQ(clock.pendingCount(), 0);
    EXPECT_EQ(lampShape()->fillColour(), kBlack);
    EXPECT_EQ(lampShape()->fillStyle(), FillStyle::HorizontalHatch);
    EXPECT_FALSE(form2.CheckBox1->isChecked());
    EXPECT_FALSE(session.state().loopOn);
    EXPECT_TRUE(errorBoxes.empty());
}

// In Screen mode the first mark logs "caps 1" and turns form1's background to (255, 255, 0). Stop
// adds no further lock call and leaves that background as it is.
TEST_F(ControlPanel, StopDoesNotTouchTheLocksOrTheScreenModeWindow) {
    type(QStringLiteral("e"));
    form2.RadioButton4->setChecked(true);  // Screen
    form2.Button1Click();
    clock.advance(266 + 118);
    ASSERT_EQ(log.calls(), std::vector<std::string>{"caps 1"});
    ASSERT_EQ(form1.background(), Rgb({255, 255, 0}));

    form2.Button2Click();
    EXPECT_EQ(log.calls(), std::vector<std::string>{"caps 1"});
    EXPECT_EQ(form1.background(), Rgb({255, 255, 0}));
}

// Delete empties the text but keeps Start enabled. The ChangeHandler table shows that Delete does
// not run the change handler.
TEST_F(ControlPanel, DeleteClearsTheTextAndLeavesStartAsItWas) {
    type(QStringLiteral("ab"));
    form2.Button3->click();
    EXPECT_EQ(form2.Memo1->text(), QString());
    EXPECT_EQ(form2.textLength(), 0);
    EXPECT_TRUE(form2.Button1->isEnabled());
}

// Speed 12 gives a 59 ms unit, half of the 118 ms that speed 6 gives in the ZeroSpace row. Space 8
// gives kjore a 200 ms interval.
TEST_F(ControlPanel, StartTakesUnitAndCharacterIntervalFromTheFields) {
    type(QStringLiteral("a"));
    setSpeedFields(QStringLiteral("12"), QStringLiteral("8"));
    form2.Button1Click();
    EXPECT_EQ(session.state().unitMs, 59);
    EXPECT_EQ(session.kjore().interval(), 200);
    EXPECT_TRUE(errorBoxes.empty());
}

// The two speed-field texts and the message the single error box must show.
struct BadField {
    const char* name;
    const char* speed;
    const char* space;
    const char* message;
    // The unit is set from the speed field before the space field is read, so a good speed with a
    // bad space leaves speed 6's 118 ms.
    int unitMs;  // in force after the failed Start
};

void PrintTo(const BadField& row, std::ostream* out) {
    *out << row.name;
}

class StartWithABadField : public ControlPanel, public ::testing::WithParamInterface<BadField> {};

// Start lower-cases the text, locks the fields and enables kjore before a field fails, and the
// error box comes only after those steps. kjore keeps a 50 ms interval in every row.
TEST_P(StartWithABadField, ReportsItAfterTheEarlierStepsAreDone) {
    const BadField& row = GetParam();
    type(QStringLiteral("AB"));
    setSpeedFields(QString::fromUtf8(row.speed), QString::fromUtf8(row.space));
    form2.Button1Click();

    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_EQ(errorBoxes[0].caption, applicationTitle());
    EXPECT_EQ(errorBoxes[0].text, QString::fromUtf8(row.message));
    EXPECT_EQ(form2.Memo1->text(), QStringLiteral("ab"));
    EXPECT_TRUE(session.kjore().enabled());
    EXPECT_TRUE(fieldLocked(form2.Edit1));
    EXPECT_TRUE(fieldLocked(form2.Edit2));
    EXPECT_FALSE(form2.Button1->isEnabled());
    EXPECT_EQ(session.state().unitMs, row.unitMs);
    EXPECT_EQ(session.kjore().interval(), 50);
}

// A trailing blank is rejected like a letter, and a zero in either field is reported as division
// by zero.
INSTANTIATE_TEST_SUITE_P(
    Fields, StartWithABadField,
    ::testing::Values(BadField{"EmptySpeed", "", "6", "'' is not a valid integer value.", 50},
                      BadField{"ZeroSpeed", "0", "6", "Division by zero.", 50},
                      BadField{"SpeedWithATrailingBlank", "6 ", "6",
                               "'6 ' is not a valid integer value.", 50},
                      BadField{"ZeroSpace", "6", "0", "Division by zero.", 118},
                      BadField{"LetterSpace", "6", "x", "'x' is not a valid integer value.", 118}),
    RowName());

// Lower-casing uses the Windows code page: Æ Ø Å É become æ ø å é in the memo. Ω has no code
// there, so it stays as typed and reads as '?'.
TEST_F(ControlPanel, StartLowerCasesTheTextInTheWindowsCodePage) {
    type(QStringLiteral("PARIS Æ\nØÅ é Ω"));
    form2.Button1Click();
    EXPECT_EQ(form2.Memo1->text(), QStringLiteral("paris æ\nøå é Ω"));
    EXPECT_EQ(playedText(), "paris \xE6\r\n\xF8\xE5 \xE9 ?");
}

// An edit during playback enables Start again but leaves the fields locked.
TEST_F(ControlPanel, AnEditDuringPlaybackEnablesStartWhileTheFieldsStayLocked) {
    type(QStringLiteral("ab"));
    form2.Button1Click();
    type(QStringLiteral("C"));
    EXPECT_TRUE(form2.Button1->isEnabled());
    EXPECT_TRUE(fieldLocked(form2.Edit1));
    EXPECT_EQ(form2.Memo1->text(), QStringLiteral("abC"));  // lower-cased only at Start
}

// The Loop box drives loopOn directly in both directions. Stop clears the box, and loopOn with it.
TEST_F(ControlPanel, TheLoopBoxSetsAndClearsLoopOn) {
    form2.CheckBox1->setChecked(true);
    EXPECT_TRUE(session.state().loopOn);
    form2.CheckBox1->setChecked(false);
    EXPECT_FALSE(session.state().loopOn);

    form2.CheckBox1->setChecked(true);
    form2.Button2Click();
    EXPECT_FALSE(form2.CheckBox1->isChecked());
    EXPECT_FALSE(session.state().loopOn);
}

// Each pass of the loop advances the clock by one 'e's worth, so one character is taken per tick.
// The position wraps to 0 after 2.
TEST_F(ControlPanel, LoopPlaysTheTextAgainFromTheStart) {
    type(QStringLiteral("eeeee"));  // L = 5: positions 1 to 3, then 1 again
    form2.CheckBox1->setChecked(true);
    form2.Button1Click();
    std::vector<int> taken;
    for (int tick = 0; tick < 5; ++tick) {
        clock.advance(266 + 118 + 236 + 118);  // K, the pause, the dot, the pause after it
        taken.push_back(session.state().charPos);
    }
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 0, 1, 2}));
}

}  // namespace
}  // namespace blinkora::testing
