// The sound server killed while the program clicks at every flash.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "audio_analysis.h"
#include "platform/pulse_click.h"
#include "sink_recorder.h"
#include "tests/reliability/private_service.h"
#include "tests/reliability/whole_program.h"
#include "windows/lamp/lamp_shape.h"
#include "windows/panel/panel_memo.h"

namespace blinkora {
namespace {

constexpr int kThreshold = 32768 / 20;  // a click peaks about a fifth of full scale
constexpr int kHearMs = 5000;

QByteArray clickWav() {
    QFile file(QStringLiteral(":/sounds/lyd.wav"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class NoSpeech : public SpeechService {
public:
    void speak(std::u32string_view) override {}
};

class SoundServerKilled : public ::testing::Test {
protected:
    void SetUp() override {
        startServer();
        if (HasFatalFailure()) {
            return;
        }
        click = std::make_unique<PulseClick>(clickWav());
        whole = std::make_unique<testing::WholeProgram>(*click, speech);
        whole->form2.Memo1->replaceText(QString(60, QLatin1Char('e')));
        whole->form2.CheckBox6->setChecked(true);  // "Click"
        whole->form2.Button1Click();
    }

    void startServer() {
        QString log;
        ASSERT_TRUE(service.startSoundServer(&log)) << log.toStdString();
        setenv("PULSE_SERVER", ("unix:" + service.soundSocket()).toLocal8Bit(), 1);
        recorder = std::make_unique<test::SinkRecorder>();
        ASSERT_TRUE(recorder->waitUntilRecording()) << "parec records nothing";
    }

    int lampOns() const {
        const auto calls = whole->log.calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "caps 1"));
    }

    // Plays on (simulated time) up to the next lamp on; returns the real milliseconds the
    // interface thread spent getting there.
    qint64 playToTheNextFlash() {
        QElapsedTimer took;
        took.start();
        const int before = lampOns();
        while (lampOns() == before && whole->playing()) {
            whole->clock.advance(1);
        }
        return took.elapsed();
    }

    // Waits for the outside world: true once the recording holds a click after fromMs.
    bool clickHeardAfter(double fromMs, int limitMs = kHearMs) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < limitMs) {
            for (const auto& burst : test::findBursts(
                     recorder->samples(), test::SinkRecorder::kRate, kThreshold, 10.0)) {
                if (burst.startMs >= fromMs) {
                    return true;
                }
            }
            QThread::msleep(10);
        }
        return false;
    }

    testing::PrivateService service{QStringLiteral("click")};
    std::unique_ptr<test::SinkRecorder> recorder;
    NoSpeech speech;
    std::unique_ptr<PulseClick> click;
    std::unique_ptr<testing::WholeProgram> whole;
};

TEST_F(SoundServerKilled, DuringPlaybackTheClicksStopSilentlyAndTheLampGoesOn) {
    const double before = recorder->recordedMs();
    playToTheNextFlash();
    ASSERT_TRUE(clickHeardAfter(before)) << "the first flash was not heard";

    playToTheNextFlash();  // its click is being written to the server now
    testing::PrivateService::kill(service.soundServerPid());
    recorder.reset();

    qint64 slowest = 0;
    for (int flash = 3; flash <= 10; ++flash) {
        slowest = std::max(slowest, playToTheNextFlash());
        EXPECT_EQ(whole->form1.Shape1->fillColour(), (Rgb{255, 255, 0})) << "flash " << flash;
        EXPECT_EQ(whole->form1.Shape1->fillStyle(), FillStyle::Solid) << "flash " << flash;
    }
    EXPECT_EQ(lampOns(), 10);
    // Waiting for a server is the client library's 30 s; a busy machine's delays stay far below.
    EXPECT_LT(slowest, 10000) << "a flash waited for the missing sound server";
    EXPECT_TRUE(whole->errorBoxes.empty());
}

TEST_F(SoundServerKilled, TheClicksComeBackWithTheServer) {
    playToTheNextFlash();
    testing::PrivateService::kill(service.soundServerPid());
    recorder.reset();
    playToTheNextFlash();  // finds the server gone

    startServer();
    ASSERT_FALSE(HasFatalFailure());
    // The player tries the server again no sooner than a second after the failure: flash on
    // until a click is heard.
    const double before = recorder->recordedMs();
    QElapsedTimer waited;
    waited.start();
    bool heard = false;
    while (!heard && whole->playing() && waited.elapsed() < 2 * kHearMs) {
        playToTheNextFlash();
        heard = clickHeardAfter(before, 250);
    }
    EXPECT_TRUE(heard);
    EXPECT_TRUE(whole->errorBoxes.empty());
}

}  // namespace
}  // namespace blinkora
