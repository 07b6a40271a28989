// speech-dispatcher killed while the program speaks a character before flashing it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <chrono>
#include <cstdlib>

#include "platform/speechd_speech.h"
#include "tests/network/qt_printers.h"
#include "tests/reliability/private_service.h"
#include "tests/reliability/ssip_proxy.h"
#include "tests/reliability/whole_program.h"
#include "windows/panel/panel_memo.h"

namespace blinkora {
namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

// The real speech with a time-out no run reaches: the error must come from the service's end,
// not from waiting the time-out out (the window would be frozen all that while).
class PatientSpeech : public SpeechService {
public:
    void speak(std::u32string_view character) override { real.speak(character); }

    SpeechdSpeech real{std::chrono::minutes(10)};
};

class NoClick : public ClickSound {
public:
    void play() override {}
};

class SpeechKilled : public ::testing::Test {
protected:
    void SetUp() override {
        QString log;
        ASSERT_TRUE(service.startSoundServer(&log)) << log.toStdString();
        ASSERT_TRUE(service.startSpeech(&log)) << log.toStdString();
        setenv("SPEECHD_ADDRESS", ("unix_socket:" + service.speechSocket()).toLocal8Bit(), 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("PULSE_SERVER", ("unix:" + service.soundSocket()).toLocal8Bit(), 1);
    }

    // Advances the simulated clock until playback stops (or a minute of real time, which only
    // bounds a hang).
    void playToTheEnd() {
        const auto start = steady_clock::now();
        while (whole.playing() && steady_clock::now() - start < 60s) {
            whole.clock.advance(10);
        }
    }

    testing::PrivateService service{QStringLiteral("speak")};
    PatientSpeech speech;
    NoClick click;
    testing::WholeProgram whole{click, speech};
};

TEST_F(SpeechKilled, WhileSpeakingShowsTheErrorAtOnceEndsPlaybackThereAndTheProgramGoesOn) {
    // Killed once the service has queued the third character: it is speaking it, and the end
    // of that speech never reaches the program, however slow the machine.
    constexpr int killed = 3;
    const testing::SsipProxy proxy(service.speechSocket().toStdString(), killed,
                                   [this] { testing::PrivateService::kill(service.speechPid()); });
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + proxy.socketPath()).c_str(), 1);
    whole.form2.Memo1->replaceText(QStringLiteral("eeeeeeeeee"));
    whole.form2.CheckBox7->setChecked(true);  // "Voice (read first)"
    whole.form2.Button1Click();
    playToTheEnd();
    ASSERT_TRUE(proxy.acted()) << "the third character never reached the service";

    EXPECT_FALSE(whole.playing());
    ASSERT_EQ(whole.errorBoxes.size(), 1u);
    EXPECT_EQ(whole.errorBoxes[0],
              QStringLiteral("Speech Dispatcher stopped while speaking, ProgID: \"SAPI.SpVoice\""));
    EXPECT_EQ(whole.session.state().charPos, killed);
    // The characters before were flashed: one lamp change on, one off each; nothing after the
    // killed character's speech.
    std::vector<std::string> flashed;
    for (int i = 1; i < killed; ++i) {
        flashed.insert(flashed.end(), {"caps 1", "caps 0"});
    }
    EXPECT_EQ(whole.log.calls(), flashed);

    // The program goes on: without speech the text plays from its start.
    whole.form2.CheckBox7->setChecked(false);
    whole.form2.Button2Click();
    whole.form2.Button1Click();
    playToTheEnd();
    EXPECT_EQ(whole.errorBoxes.size(), 1u);
    EXPECT_EQ(whole.log.calls().size(), flashed.size() + 2u * 10u);
    EXPECT_EQ(whole.session.state().charPos, 11);
}

TEST_F(SpeechKilled, GoneBeforePlaybackIsReportedAtTheFirstCharacterAndPlaybackEnds) {
    testing::PrivateService::kill(service.speechPid());
    whole.form2.Memo1->replaceText(QStringLiteral("ee"));
    whole.form2.CheckBox7->setChecked(true);
    whole.form2.Button1Click();
    // The library tries to start the service again, which fails here (a service it starts does
    // not listen where this test's service did), and that failure is shown like any other.
    playToTheEnd();
    EXPECT_FALSE(whole.playing());

    ASSERT_EQ(whole.errorBoxes.size(), 1u);
    EXPECT_TRUE(whole.errorBoxes[0].endsWith(QStringLiteral(", ProgID: \"SAPI.SpVoice\"")))
        << whole.errorBoxes[0].toStdString();
    EXPECT_EQ(whole.session.state().charPos, 1);
    EXPECT_TRUE(whole.log.calls().empty());
}

}  // namespace
}  // namespace blinkora
