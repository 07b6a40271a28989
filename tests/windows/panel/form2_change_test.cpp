// The text area: when its change handler runs, the auto-play reset and auto-start it arms, the
// text as the sequencer reads it, and the network receiver's changes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <functional>
#include <ostream>

#include "tests/windows/panel/form2_fixture.h"
#include "windows/lamp/lamp_shape.h"

namespace blinkora::testing {
namespace {

using TextArea = PanelFixture;

// With "AutoPlay:" checked every run of the change handler leaves Timer1 enabled and "Loop"
// unchecked, which tells whether an action ran it.
struct ChangeCase {
    const char* name;
    // Typed before auto-play and Loop are set, so this typing leaves Timer1 off.
    const char* before;  // typed first, before the handler is watched
    // Run on the fixture and its panel once the baseline is in place.
    std::function<void(PanelFixture&, TForm2&)> action;
    bool runsHandler;
};

// A free PrintTo in the row's namespace is found by argument-dependent lookup, so gtest labels
// each failing row by name.
void PrintTo(const ChangeCase& row, std::ostream* out) {
    *out << row.name;
}

class ChangeHandler : public PanelFixture, public ::testing::WithParamInterface<ChangeCase> {};

// Auto-play is set only after the before text is typed, and Loop is checked. A handler run is then
// seen as Timer1 switching on and Loop being cleared. Without a run, both keep their baseline.
TEST_P(ChangeHandler, RunsExactlyWhenTheTextAreaSays) {
    const ChangeCase& row = GetParam();
    type(QString::fromUtf8(row.before));
    setAutoPlay(true);
    form2.CheckBox1->setChecked(true);
    ASSERT_FALSE(form2.Timer1->enabled());

    row.action(*this, form2);
    EXPECT_EQ(form2.Timer1->enabled(), row.runsHandler);
    EXPECT_EQ(form2.CheckBox1->isChecked(), !row.runsHandler);
}

// Start runs the handler only when lower-casing changes the text: "AB" runs it and "ab" does not.
// Delete and the receiver's clearing never run it. Appending, and removing a real final line
// break, do run it, but removing from empty text changes nothing and does not. The fill runs it,
// while Fill in with an empty field does not.
INSTANTIATE_TEST_SUITE_P(
    Actions, ChangeHandler,
    ::testing::Values(
        ChangeCase{"UserTyping", "", [](PanelFixture& p, TForm2&) { p.type(QStringLiteral("x")); },
                   true},
        ChangeCase{"StartLowerCasingCapitals", "AB", [](auto&, TForm2& f) { f.Button1Click(); },
                   true},
        ChangeCase{"StartOnLowerCaseText", "ab", [](auto&, TForm2& f) { f.Button1Click(); }, false},
        ChangeCase{"Delete", "ab", [](auto&, TForm2& f) { f.Button3Click(); }, false},
        ChangeCase{"ReceiverClearing", "ab", [](auto&, TForm2& f) { f.clearText(); }, false},
        ChangeCase{"ReceiverAppend", "", [](auto&, TForm2& f) { f.appendLine("ab"); }, true},
        ChangeCase{"ReceiverRemovingTheLineBreak", "ab\n",
                   [](auto&, TForm2& f) { f.removeFinalLineBreak(); }, true},
        ChangeCase{"ReceiverRemovingFromEmptyText", "",
                   [](auto&, TForm2& f) { f.removeFinalLineBreak(); }, false},
        ChangeCase{"Fill", "", [](auto&, TForm2& f) { f.AZ1Click(); }, true},
        ChangeCase{"FillInWithAnEmptyField", "ab", [](auto&, TForm2& f) { f.Button4Click(); },
                   false}),
    RowName());

// A second session and panel built from the fixture's parts. Even with auto-play on, construction
// leaves Timer1 off, Start disabled and the text empty.
TEST_F(TextArea, CreatingAPanelDoesNotRunTheHandler) {
    setAutoPlay(true);
    KeyingSession second{{clock, click, locks, speech}};
    const TForm2 panel(second, form1, &form3);
    EXPECT_FALSE(panel.Timer1->enabled());
    EXPECT_FALSE(panel.Button1->isEnabled());
    EXPECT_EQ(panel.textLength(), 0);
}

// Start follows the typed text: one letter enables it, and a backspace back to empty disables it.
TEST_F(TextArea, TypingEnablesStartAndEmptyingItByTypingDisablesIt) {
    type(QStringLiteral("a"));
    EXPECT_TRUE(form2.Button1->isEnabled());
    QTest::keyClick(form2.Memo1, Qt::Key_Backspace);
    EXPECT_FALSE(form2.Button1->isEnabled());
}

// Traced: a b, then the line break as CR LF, c d, Æ as 0xC6, € as 0x80, and Ω as '?' because it
// has no code in the Windows code page. That gives 9 codes. codeAt returns 0 both at 0 and at 10,
// one beyond the nine codes.
TEST_F(TextArea, TheSequencerReadsLineBreaksAsCrLfAndCharactersInTheWindowsCodePage) {
    type(QStringLiteral("ab\ncd\u00C6\u20AC\u03A9"));
    EXPECT_EQ(playedText(), "ab\r\ncd\xC6\x80?");
    EXPECT_EQ(form2.textLength(), 9);
    EXPECT_EQ(form2.codeAt(0), 0);
    EXPECT_EQ(form2.codeAt(10), 0);

    // An edit in the middle of the text, then its undo.
    QTextCursor cursor = form2.Memo1->textCursor();
    // Position 3 follows "ab\n", so a line break typed there puts two CR LF pairs in a row. The
    // undo must bring the sequencer's copy back too.
    cursor.setPosition(3);
    form2.Memo1->setTextCursor(cursor);
    type(QStringLiteral("\n"));
    EXPECT_EQ(playedText(), "ab\r\n\r\ncd\xC6\x80?");
    form2.Memo1->undo();
    EXPECT_EQ(playedText(), "ab\r\ncd\xC6\x80?");
}

// Clearing and appending "ab" leaves the text ending in CR LF. A second append and one
// removeFinalLineBreak strip only the last break, leaving "ab\r\ncd" and Start enabled.
TEST_F(TextArea, TheReceiversChangesLeaveTheMessageWithoutItsLastLineBreak) {
    type(QStringLiteral("old"));
    form2.clearText();
    form2.appendLine(QStringLiteral("ab"));
    EXPECT_EQ(playedText(), "ab\r\n");
    form2.appendLine(QStringLiteral("cd"));
    form2.removeFinalLineBreak();
    EXPECT_EQ(playedText(), "ab\r\ncd");
    EXPECT_EQ(form2.Memo1->text(), QStringLiteral("ab\ncd"));
    EXPECT_TRUE(form2.Button1->isEnabled());
}

// Appending an empty line and then removing its break leaves no codes at all, so Start stays
// disabled.
TEST_F(TextArea, AnEmptyMessageLeavesTheTextEmptyAndStartDisabled) {
    form2.clearText();
    form2.appendLine(QString());
    form2.removeFinalLineBreak();
    EXPECT_EQ(form2.textLength(), 0);
    EXPECT_FALSE(form2.Button1->isEnabled());
}

// Timeline: 266 + 118 ms lights the first mark. Typing with auto-play then resets playback to
// position 0 with the lamp hatched, Loop cleared, Edit1 editable and only Timer1 pending. A second
// edit at 500 ms leaves the deadline alone, so at 999 ms nothing has started. At 1000 ms playback
// starts, Edit1 locks and Start disables. After 266 ms more the first character is taken.
TEST_F(TextArea, AutoPlayResetStopsPlaybackAndStartsAgainOneSecondAfterTheFirstChange) {
    type(QStringLiteral("ab"));
    form2.CheckBox1->setChecked(true);
    form2.Button1Click();
    clock.advance(266 + 118);
    ASSERT_EQ(lampShape()->fillStyle(), FillStyle::Solid);

    setAutoPlay(true);
    type(QStringLiteral("c"));
    EXPECT_EQ(session.state().charPos, 0);
    EXPECT_EQ(lampShape()->fillStyle(), FillStyle::HorizontalHatch);
    EXPECT_FALSE(form2.CheckBox1->isChecked());
    EXPECT_TRUE(fieldEditableWhite(form2.Edit1));
    EXPECT_TRUE(form2.Button1->isEnabled());
    EXPECT_EQ(clock.pendingCount(), 1);  // Timer1 alone

    clock.advance(500);
    type(QStringLiteral("d"));  // does not restart the countdown
    clock.advance(499);
    EXPECT_TRUE(form2.Timer1->enabled());
    EXPECT_FALSE(session.kjore().enabled());

    clock.advance(1);
    EXPECT_FALSE(form2.Timer1->enabled());
    EXPECT_TRUE(session.kjore().enabled());
    EXPECT_TRUE(fieldLocked(form2.Edit1));
    EXPECT_FALSE(form2.Button1->isEnabled());
    clock.advance(266);
    EXPECT_EQ(session.state().charPos, 1);  // from the first character
}

// Auto-start is armed by typing. Stop at 300 ms and unchecking auto-play both leave it armed, so
// at 1000 ms playback still starts and Edit2 locks.
TEST_F(TextArea, NeitherStopNorUncheckingAutoPlayDisarmsTheAutoStart) {
    setAutoPlay(true);
    type(QStringLiteral("e"));
    clock.advance(300);
    form2.Button2Click();
    setAutoPlay(false);
    clock.advance(700);
    EXPECT_TRUE(session.kjore().enabled());
    EXPECT_TRUE(fieldLocked(form2.Edit2));
}

// Lower-casing "EE" runs the change handler, which arms Timer1 while Start carries on at once.
// After 999 ms one character is taken. At 1000 ms Timer1 repeats Start's steps, and the position
// stays at 1.
TEST_F(TextArea, StartOnCapitalsWithAutoPlayStartsNowAndAgainASecondLater) {
    type(QStringLiteral("EE"));
    setAutoPlay(true);
    form2.Button1Click();  // the lower-casing's auto-play reset arms Timer1; Start goes on
    EXPECT_TRUE(form2.Timer1->enabled());
    EXPECT_TRUE(session.kjore().enabled());
    EXPECT_FALSE(form2.Button1->isEnabled());
    EXPECT_EQ(form2.Memo1->text(), QStringLiteral("ee"));

    clock.advance(999);
    EXPECT_EQ(session.state().charPos, 1);
    EXPECT_TRUE(form2.Timer1->enabled());
    clock.advance(1);  // Start's steps once more, without going back to the first character
    EXPECT_FALSE(form2.Timer1->enabled());
    EXPECT_TRUE(session.kjore().enabled());
    EXPECT_EQ(session.state().charPos, 1);
    EXPECT_TRUE(errorBoxes.empty());
}

}  // namespace
}  // namespace blinkora::testing
