// Speech when the service cannot be reached or hangs up: the error the user sees, for every
// character.
#include "platform/speechd_speech.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>

#include "engine/text/errors.h"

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

// A service that hangs up on every connection as soon as the client has said its first command,
// as one does that exits (it leaves by itself when idle) just as the program connects.
class HangingUpService {
public:
    explicit HangingUpService(const std::string& path) {
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        thread_ = std::thread([this] {
            while (true) {
                const int client = accept(listener_, nullptr, nullptr);
                if (client < 0) {
                    return;
                }
                close(client);
            }
        });
    }
    ~HangingUpService() {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    HangingUpService(const HangingUpService&) = delete;
    HangingUpService& operator=(const HangingUpService&) = delete;

private:
    int listener_;
    std::thread thread_;
};

TEST(SpeechServiceHangingUp, IsAnErrorAndNotTheEndOfTheProgram) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("speechd.sock")).toStdString();
    const HangingUpService service(path);
    qputenv("SPEECHD_ADDRESS", QByteArray("unix_socket:") + QByteArray::fromStdString(path));
    qputenv("SPEECHD_CMD", dir.filePath(QStringLiteral("no-speech-dispatcher")).toLocal8Bit());
    SpeechdSpeech speech;
    // Writing to the hung-up connection must not end the process (SIGPIPE).
    for (int attempt = 0; attempt < 20; ++attempt) {
        EXPECT_THROW(speech.speak(U"a"), Error);
    }
}

}  // namespace
}  // namespace blinkora
