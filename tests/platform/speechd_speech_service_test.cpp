// Speech through the test environment's speech-dispatcher (espeak-ng), speaking into the
// recorded sound server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "audio_analysis.h"
#include "engine/text/errors.h"
#include "platform/speechd_speech.h"
#include "sink_recorder.h"
#include "tests/support/again_if_disturbed.h"

namespace blinkora {
namespace {

using std::chrono::steady_clock;

constexpr int kThreshold = 32768 / 50;
constexpr double kMergeGapMs = 50.0;
// What the recorder lags behind the sound server at most when nothing holds it up.
constexpr double kRecordingLagMs = 150.0;

// What the recording holds of one call to speak(): where the recording was when the call
// returned, and the sounds after the call began, once half a second more has been recorded.
struct Heard {
    double tookMs = 0;
    double returnedAtMs = 0;
    std::vector<test::Burst> sounds;
    std::string error;  // what the call raised
};

class SpeechServiceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(recorder_.waitUntilRecording()) << "parec records nothing";
    }

    Heard speakAndListen(SpeechdSpeech& speech, std::u32string_view character) {
        Heard heard;
        const double fromMs = recorder_.recordedMs();
        const auto start = steady_clock::now();
        try {
            speech.speak(character);
        } catch (const Error& error) {
            heard.error = error.what();
        }
        heard.tookMs =
            std::chrono::duration<double, std::milli>(steady_clock::now() - start).count();
        heard.returnedAtMs = recorder_.recordedMs();
        recorder_.waitUntilRecordedMs(heard.returnedAtMs + 500);
        heard.sounds = test::findBursts(recorder_.samples(), test::SinkRecorder::kRate, kThreshold,
                                        kMergeGapMs);
        std::erase_if(heard.sounds, [&](const test::Burst& b) { return b.endMs < fromMs; });
        return heard;
    }

    // The recorder is a process of its own that a busy machine holds up now and then: when the
    // sound seems to go on after the call returned, the attempt is in doubt and made again.
    // Speech that really goes on does so every time.
    static bool soundAfterReturn(const Heard& heard) {
        return !heard.sounds.empty() &&
               heard.sounds.back().endMs >= heard.returnedAtMs + kRecordingLagMs;
    }

    test::SinkRecorder recorder_;
};

TEST_F(SpeechServiceTest, SpeakReturnsWhenTheCharacterHasBeenSpoken) {
    SpeechdSpeech speech;
    const Heard heard = test::againIfDisturbed(
        [&] { return speakAndListen(speech, U"a"); },
        [](const Heard& h) {
            return soundAfterReturn(h) ||
                   (!h.sounds.empty() && h.sounds.front().startMs >= h.returnedAtMs);
        });

    EXPECT_EQ(heard.error, "");
    EXPECT_GT(heard.tookMs, 100.0);
    ASSERT_FALSE(heard.sounds.empty()) << "nothing was spoken";
    EXPECT_LT(heard.sounds.front().startMs, heard.returnedAtMs);
    EXPECT_FALSE(soundAfterReturn(heard))
        << "still speaking after return: " << testing::PrintToString(heard.sounds)
        << ", returned at " << heard.returnedAtMs << " ms";
}

TEST_F(SpeechServiceTest, CharactersWithoutSoundReturnAtOnceAndSaySilence) {
    SpeechdSpeech speech;
    speech.speak(std::u32string(1, U'\0'));
    speech.speak(U"\r");
    speech.speak(U"\n");
    recorder_.waitUntilRecordedMs(recorder_.recordedMs() + 500);
    const auto heard =
        test::findBursts(recorder_.stop(), test::SinkRecorder::kRate, kThreshold, kMergeGapMs);
    EXPECT_TRUE(heard.empty()) << testing::PrintToString(heard);
}

// A speech outlasting the time-out is cancelled and reported; nothing goes on sounding.
TEST_F(SpeechServiceTest, TimeOutCancelsTheSpeechAndRaisesAnError) {
    SpeechdSpeech speech(std::chrono::milliseconds(50));
    const Heard heard =
        test::againIfDisturbed([&] { return speakAndListen(speech, U"w"); }, soundAfterReturn);
    const std::string suffix = ", ProgID: \"SAPI.SpVoice\"";
    ASSERT_GT(heard.error.size(), suffix.size()) << "no error raised: " << heard.error;
    EXPECT_EQ(heard.error.substr(heard.error.size() - suffix.size()), suffix) << heard.error;
    EXPECT_FALSE(soundAfterReturn(heard))
        << "not cancelled: " << testing::PrintToString(heard.sounds) << ", raised at "
        << heard.returnedAtMs << " ms";
    // The service is fit for the next character.
    SpeechdSpeech next;
    EXPECT_NO_THROW(next.speak(U"a"));
}

}  // namespace
}  // namespace blinkora
