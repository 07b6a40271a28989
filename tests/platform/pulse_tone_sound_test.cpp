// The practice tone as it comes out of a real sound server (the test environment's PulseAudio,
// whose sink is recorded), against the lamp of a practice run played in the usual timing on the
// program's clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cmath>
#include <vector>

#include "audio_analysis.h"
#include "engine/keying/keying_session.h"
#include "engine/practice/practice_tone.h"
#include "engine/practice/session_adapters.h"
#include "platform/pulse_tone.h"
#include "platform/qt_clock.h"
#include "sink_recorder.h"

namespace blinkora {
namespace {

using std::chrono::steady_clock;

// The tone at half volume peaks at half of full scale; a twentieth is sound. The recording's own
// clock keeps to the sound card's. The lamp's edges are held to the usual timing within
// kEdgeToleranceMs; the tone follows each edge within the tone stream's latency (the sound
// server takes the stream in pieces of several milliseconds), which PulseTone keeps near 20 ms.
constexpr int kToneThreshold = 32768 / 20;
constexpr double kToneMergeGapMs = 10.0;
constexpr double kEdgeToleranceMs = 4.0;
constexpr double kToneLagMs = 20.0;

// The lamp's edges, on the clock the session runs on.
class TimedLamp final : public LampSurface {
public:
    explicit TimedLamp(const Clock& clock) : clock_(clock) {}
    void setLampFill(Rgb, FillStyle style) override {
        (style == FillStyle::Solid ? onMs : offMs)
            .push_back(static_cast<double>(clock_.nowUs()) / 1000.0);
    }
    void setBackground(Rgb) override {}
    std::vector<double> onMs, offMs;

private:
    const Clock& clock_;
};

struct NoOptions final : OutputOptions {
    bool clickChecked() const override { return false; }
    bool capsLockChecked() const override { return false; }
    bool numLockChecked() const override { return false; }
    bool voiceChecked() const override { return false; }
};
struct NoClick final : ClickSound {
    void play() override {}
};
struct NoLocks final : LockKeys {
    void pressAndRelease(LockKey, int) override {}
};
struct NoSpeech final : SpeechService {
    void speak(std::u32string_view) override {}
};
struct Fields final : SpeedFields {
    std::string speedText() const override { return "12"; }
    std::string spaceText() const override { return "12"; }
};

class PulseToneSoundTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(recorder_.waitUntilRecording()) << "parec records nothing";
        session_.attachLamp(&lamp_, nullptr);
        session_.attachOptions(&options_);
        session_.initialise();
        tone_.setSetting({true, 700, 50});
        player_.setTiming({TimingKind::Usual, {20, 20}});
    }

    // Plays text to its end in the event loop; false when it did not end in time.
    bool play(const std::string& text) {
        bool ended = false;
        player_.play(text, [&](RunEnd) { ended = true; });
        QElapsedTimer waited;
        waited.start();
        while (!ended && waited.elapsed() < 30'000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        return ended;
    }

    test::SinkRecorder recorder_;
    QtClock clock_;
    TimedLamp lamp_{clock_};
    NoOptions options_;
    NoClick click_;
    NoLocks locks_;
    NoSpeech speech_;
    KeyingSession session_{{clock_, click_, locks_, speech_}};
    Fields fields_;
    PulseTone pulse_;
    PracticeTone tone_{pulse_};
    SessionPracticePlayer player_{session_, fields_, options_, &tone_};
};

// Each burst of tone lasts as long as its lamp was lit, and the bursts are as far apart as the
// lamp's marks, within the tone's latency. The lamp's edges come from the interface thread's clock
// and the tone from a worker feeding the sound server: an attempt in which the machine held up
// that thread (a lamp edge off the usual timing's 60 ms grid by more than the tolerance), the
// recording (a burst count other than the marks) or the tone's worker or server (a burst out of
// time) is in doubt and made again. A tone that does not follow the lamp fails every attempt.
TEST_F(PulseToneSoundTest, ToneStartsAndEndsWithTheLamp) {
    constexpr int kAttempts = 10;
    const std::vector<double> lit = {60, 180, 60};
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        lamp_.onMs.clear();
        lamp_.offMs.clear();
        const double fromMs = recorder_.recordedMs();
        ASSERT_TRUE(play("en"));  // . and -. at 20 wpm: 60 ms marks, 180 ms dashes
        recorder_.waitUntilRecordedMs(recorder_.recordedMs() + 300);
        std::vector<test::Burst> bursts = test::findBursts(
            recorder_.samples(), test::SinkRecorder::kRate, kToneThreshold, kToneMergeGapMs);
        std::erase_if(bursts, [&](const test::Burst& b) { return b.startMs < fromMs; });
        bool steady = lamp_.onMs.size() == lit.size() && bursts.size() == lit.size();
        for (std::size_t i = 0; steady && i < lit.size(); ++i) {
            steady = std::abs(lamp_.offMs[i] - lamp_.onMs[i] - lit[i]) <= kEdgeToleranceMs;
        }
        if (!steady) {
            continue;
        }
        const auto inTime = [&](std::size_t i) {
            return std::abs((bursts[i].endMs - bursts[i].startMs) -
                            (lamp_.offMs[i] - lamp_.onMs[i])) <= kToneLagMs &&
                   std::abs((bursts[i].startMs - bursts[0].startMs) -
                            (lamp_.onMs[i] - lamp_.onMs[0])) <= kToneLagMs;
        };
        bool allInTime = true;
        for (std::size_t i = 0; i < lit.size(); ++i) {
            allInTime = allInTime && inTime(i);
        }
        if (!allInTime && attempt < kAttempts) {
            continue;
        }
        for (std::size_t i = 0; i < lit.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(bursts[i].endMs - bursts[i].startMs, lamp_.offMs[i] - lamp_.onMs[i],
                        kToneLagMs);
            EXPECT_NEAR(bursts[i].startMs - bursts[0].startMs, lamp_.onMs[i] - lamp_.onMs[0],
                        kToneLagMs);
            EXPECT_GT(bursts[i].peak, 32768 / 3);
            EXPECT_LT(bursts[i].peak, 32768 * 2 / 3);
        }
        return;
    }
    FAIL() << "in " << kAttempts << " attempts the machine never let the lamp and tone keep time";
}

}  // namespace
}  // namespace blinkora
