// Speech through the test environment's speech-dispatcher (espeak-ng), speaking into the
// recorded sound server.
#include <gtest/gtest.h>

#include <chrono>

#include "audio_analysis.h"
#include "engine/text/errors.h"
#include "platform/speechd_speech.h"
#include "sink_recorder.h"

namespace blinkora {
namespace {

using std::chrono::steady_clock;

constexpr int kThreshold = 32768 / 50;
constexpr double kMergeGapMs = 50.0;
// What the recorder may lag behind the sound server.
constexpr double kRecordingLagMs = 150.0;

class SpeechServiceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(recorder_.waitUntilRecording()) << "parec records nothing";
    }

    // Records half a second more, then returns the sound in the recording.
    std::vector<test::Burst> sounds() {
        recorder_.waitUntilRecordedMs(recorder_.recordedMs() + 500);
        return test::findBursts(recorder_.stop(), test::SinkRecorder::kRate, kThreshold,
                                kMergeGapMs);
    }

    test::SinkRecorder recorder_;
};

TEST_F(SpeechServiceTest, SpeakReturnsWhenTheCharacterHasBeenSpoken) {
    SpeechdSpeech speech;
    const auto start = steady_clock::now();
    speech.speak(U"a");
    const double tookMs =
        std::chrono::duration<double, std::milli>(steady_clock::now() - start).count();
    const double returnedAtMs = recorder_.recordedMs();
    const auto heard = sounds();

    EXPECT_GT(tookMs, 100.0);
    ASSERT_FALSE(heard.empty()) << "nothing was spoken";
    EXPECT_LT(heard.front().startMs, returnedAtMs);
    EXPECT_LT(heard.back().endMs, returnedAtMs + kRecordingLagMs) << "still speaking after return";
}

TEST_F(SpeechServiceTest, CharactersWithoutSoundReturnAtOnceAndSaySilence) {
    SpeechdSpeech speech;
    speech.speak(std::u32string(1, U'\0'));
    speech.speak(U"\r");
    speech.speak(U"\n");
    const auto heard = sounds();
    EXPECT_TRUE(heard.empty()) << testing::PrintToString(heard);
}

// A speech outlasting the time-out is cancelled and reported; nothing goes on sounding.
TEST_F(SpeechServiceTest, TimeOutCancelsTheSpeechAndRaisesAnError) {
    SpeechdSpeech speech(std::chrono::milliseconds(50));
    const std::string suffix = ", ProgID: \"SAPI.SpVoice\"";
    double thrownAtMs = 0;
    try {
        speech.speak(U"w");
        ADD_FAILURE() << "no error raised";
    } catch (const Error& error) {
        thrownAtMs = recorder_.recordedMs();
        const std::string text = error.what();
        ASSERT_GT(text.size(), suffix.size()) << text;
        EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix) << text;
    }
    const auto heard = sounds();
    if (!heard.empty()) {
        EXPECT_LT(heard.back().endMs, thrownAtMs + kRecordingLagMs) << "not cancelled";
    }
    // The service is fit for the next character.
    SpeechdSpeech next;
    EXPECT_NO_THROW(next.speak(U"a"));
}

}  // namespace
}  // namespace blinkora
