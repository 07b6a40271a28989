// The application title on every message box, and errors raised in the lamp window's handlers
// reaching the error box instead of the event loop.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "engine/text/errors.h"
#include "tests/windows/program_fixture.h"
#include "windows/panel/panel_memo.h"

namespace blinkora::testing {
namespace {

struct TitleCase {
    const char* name;
    const char* programPath;
    const char* title;
    friend void PrintTo(const TitleCase& row, std::ostream* out) { *out << row.programPath; }
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, IsTheFileNameCutAtItsFirstDotWithTheRestInLowerCase) {
    EXPECT_EQ(applicationTitle(QString::fromUtf8(GetParam().programPath)),
              QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ApplicationTitleTest,
    ::testing::Values(TitleCase{"plain", "blinkora", "blinkora"},
                      TitleCase{"folderAndCapitals", "/usr/bin/BLINKORA.EXE", "Blinkora"},
                      TitleCase{"severalDots", "my.prog.bin", "my"},
                      TitleCase{"mixedCase", "Lantra2P.exe", "Lantra2p"},
                      TitleCase{"dottedFolder", "/opt/v1.2/blinkora", "blinkora"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ProgramFixture, ErrorBoxIsCaptionedWithTheRunningProgramsTitle) {
    EXPECT_FALSE(runGuarded([] { throw Error("Division by zero"); }));
    const std::vector<ErrorBox> expected = {
        {QStringLiteral("windows_form1_tests"), QStringLiteral("Division by zero.")}};
    EXPECT_EQ(errorBoxes, expected);
}

// A speech service that cannot be reached: the error box shows its message as it is (it ends
// in a quotation mark, so no full stop), and playback ends at that character.
TEST_F(ProgramFixture, SpeechFailureInATimerTickShowsTheErrorAndEndsPlayback) {
    const std::string message = "Service unreachable, ProgID: \"SAPI.SpVoice\"";
    speech.failure = message;
    form2.CheckBox7->setChecked(true);
    form2.Memo1->replaceText(QStringLiteral("ab"));
    form2.Edit1->setText(QStringLiteral("6"));
    form2.Edit2->setText(QStringLiteral("6"));
    form2.Button1Click();

    EXPECT_TRUE(clock.runUntilIdle(10'000));
    const std::vector<ErrorBox> expected = {{applicationTitle(), QString::fromStdString(message)}};
    EXPECT_EQ(errorBoxes, expected);
    EXPECT_FALSE(session.pa().enabled() || session.av().enabled() || session.kjore().enabled());
    EXPECT_EQ(speech.spoken.size(), 1u);
    for (const auto& entry : log.calls()) {
        EXPECT_EQ(entry.rfind("caps", 0), std::string::npos) << "the lamp was lit: " << entry;
    }
}

}  // namespace
}  // namespace blinkora::testing
