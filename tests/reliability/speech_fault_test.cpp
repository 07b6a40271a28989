// speech-dispatcher killed while the program speaks a character before flashing it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "audio_analysis.h"
#include "platform/speechd_speech.h"
#include "sink_recorder.h"
#include "tests/network/qt_printers.h"
#include "tests/reliability/private_service.h"
#include "tests/reliability/whole_program.h"
#include "windows/panel_memo.h"

namespace blinkora {
namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

// The real speech, telling another thread which character it is speaking (0: none).
class WatchedSpeech : public SpeechService {
public:
    void speak(std::u32string_view character) override {
        speaking = ++count;
        try {
            real.speak(character);
        } catch (...) {
            speaking = 0;
            throw;
        }
        speaking = 0;
    }

    // A time-out no run reaches: the error must come from the service's end, not from waiting
    // the time-out out (the window would be frozen all that while).
    SpeechdSpeech real{std::chrono::minutes(10)};
    std::atomic<int> count{0};
    std::atomic<int> speaking{0};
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
        recorder = std::make_unique<test::SinkRecorder>();
        ASSERT_TRUE(recorder->waitUntilRecording()) << "parec records nothing";
    }

    // Waits (outside world: the recording) until speech is heard after fromMs.
    bool speechHeardAfter(double fromMs) const {
        const auto deadline = steady_clock::now() + 10s;
        while (steady_clock::now() < deadline) {
            for (const auto& burst : test::findBursts(
                     recorder->samples(), test::SinkRecorder::kRate, 32768 / 50, 50.0)) {
                if (burst.startMs >= fromMs) {
                    return true;
                }
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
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
    std::unique_ptr<test::SinkRecorder> recorder;
    WatchedSpeech speech;
    NoClick click;
    testing::WholeProgram whole{click, speech};
};

TEST_F(SpeechKilled, WhileSpeakingShowsTheErrorAtOnceEndsPlaybackThereAndTheProgramGoesOn) {
    whole.form2.Memo1->replaceText(QStringLiteral("eeeeeeeeee"));
    whole.form2.CheckBox7->setChecked(true);  // "Voice (read first)"
    whole.form2.Button1Click();

    // Killed while a character is heard, the third one or, if its speech ended before it was
    // heard in the recording, a later one.
    std::atomic<int> speakingAtKill{0};
    std::thread killer([&] {
        const auto deadline = steady_clock::now() + 60s;
        for (int character = 3; character < 10 && speakingAtKill == 0; ++character) {
            while (speech.speaking < character && speech.count <= character &&
                   steady_clock::now() < deadline) {
                std::this_thread::sleep_for(1ms);
            }
            if (speech.speaking != character || !speechHeardAfter(recorder->recordedMs())) {
                continue;
            }
            // Read again at the kill: the wait for the recording may have outlasted it.
            if (speech.speaking == character) {
                speakingAtKill = character;
                testing::PrivateService::kill(service.speechPid());
            }
        }
    });
    playToTheEnd();
    killer.join();
    const int killed = speakingAtKill;
    ASSERT_GE(killed, 3) << "not killed while a character was heard";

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
