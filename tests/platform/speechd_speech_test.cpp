// Speech when the service cannot be reached: the error the user sees, for every character.
#include "platform/speechd_speech.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ostream>
#include <string>

#include "engine/errors.h"

namespace blinkora {
namespace {

struct CharacterCase {
    const char* name;
    std::u32string character;
    // Names the row in test listings instead of dumping its bytes.
    friend void PrintTo(const CharacterCase& row, std::ostream* out) { *out << row.name; }
};

// The service is neither running nor startable: its address is a socket that does not exist,
// and the command that would start it does not exist either.
class UnreachableSpeechTest : public ::testing::TestWithParam<CharacterCase> {
protected:
    void SetUp() override {
        qputenv("SPEECHD_ADDRESS",
                "unix_socket:" + dir_.filePath(QStringLiteral("none.sock")).toLocal8Bit());
        qputenv("SPEECHD_CMD", dir_.filePath(QStringLiteral("no-speech-dispatcher")).toLocal8Bit());
    }

    QTemporaryDir dir_;
};

TEST_P(UnreachableSpeechTest, ReportsTheServiceMessageWithTheProgId) {
    const std::string suffix = ", ProgID: \"SAPI.SpVoice\"";
    SpeechdSpeech speech;
    try {
        speech.speak(GetParam().character);
        FAIL() << "no error raised";
    } catch (const Error& error) {
        const std::string text = error.what();
        ASSERT_GT(text.size(), suffix.size()) << text;
        EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix) << text;
        // The service's own message comes first; it names what went wrong.
        EXPECT_NE(text.find("unix socket"), std::string::npos) << text;
    }
}

// Also for the characters that are not spoken, so that a missing service is reported alike.
INSTANTIATE_TEST_SUITE_P(Characters, UnreachableSpeechTest,
                         ::testing::Values(CharacterCase{"Letter", U"a"},
                                           CharacterCase{"Space", U" "},
                                           CharacterCase{"Nul", std::u32string(1, U'\0')},
                                           CharacterCase{"CarriageReturn", U"\r"}),
                         [](const ::testing::TestParamInfo<CharacterCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace blinkora
