// The click as it comes out of a real sound server (the test environment's PulseAudio, whose
// sink is recorded).
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "audio_analysis.h"
#include "platform/pulse_click.h"
#include "sink_recorder.h"
#include "tests/support/again_if_disturbed.h"

namespace blinkora {
namespace {

QByteArray clickWav() {
    QFile file(QStringLiteral(":/sounds/lyd.wav"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A click peaks about a fifth of full scale (25 of 128); anything above a twentieth is sound.
constexpr int kThreshold = 32768 / 20;
constexpr double kMergeGapMs = 10.0;
constexpr double kClickSpacingMs = 82.0;  // 101 ms - 19 ms in the sound

class PulseClickSoundTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(recorder_.waitUntilRecording()) << "parec records nothing";
    }

    // The clicks recorded since fromMs, while the recording goes on.
    std::vector<test::Burst> clicksSince(double fromMs) const {
        std::vector<test::Burst> clicks = test::findBursts(
            recorder_.samples(), test::SinkRecorder::kRate, kThreshold, kMergeGapMs);
        std::erase_if(clicks, [&](const test::Burst& b) { return b.startMs < fromMs; });
        return clicks;
    }

    // Whether the later click follows the earlier one as the two of one double click do.
    static bool spacedAsADoubleClick(const test::Burst& earlier, const test::Burst& later) {
        return std::abs(later.startMs - earlier.startMs - kClickSpacingMs) <= 3.0;
    }

    test::SinkRecorder recorder_;
    PulseClick click_{clickWav()};
};

TEST_F(PulseClickSoundTest, PlaysTheDoubleClick) {
    // A busy machine can stretch the recording itself, now and then: a double click not heard
    // 82 ms apart, or a click smeared longer, is in doubt and played again. A click that plays
    // its sound wrong does so every time.
    const std::vector<test::Burst> clicks = test::againIfDisturbed(
        [&] {
            const double fromMs = recorder_.recordedMs();
            click_.play();
            recorder_.waitUntilRecordedMs(recorder_.recordedMs() + 500);
            return clicksSince(fromMs);
        },
        [](const std::vector<test::Burst>& heard) {
            return heard.size() == 2 &&
                   (!spacedAsADoubleClick(heard[0], heard[1]) ||
                    std::any_of(heard.begin(), heard.end(),
                                [](const test::Burst& c) { return c.endMs - c.startMs >= 8.0; }));
        });
    ASSERT_EQ(clicks.size(), 2u) << testing::PrintToString(clicks);
    EXPECT_TRUE(spacedAsADoubleClick(clicks[0], clicks[1])) << testing::PrintToString(clicks);
    for (const auto& c : clicks) {
        EXPECT_LT(c.endMs - c.startMs, 8.0);
        EXPECT_GT(c.peak, 32768 / 8);
        EXPECT_LT(c.peak, 32768 / 3);
    }
}

// A play while the sound is still playing cuts it off: once its first click has been heard,
// a new play leaves its second click unheard and plays both of its own. Whether the new play
// comes in time depends on how soon the first click shows in the recording: an attempt in
// which the old sound played out whole (two clicks 82 ms apart first) proves nothing and is
// made again, as is one whose recording a busy machine stretched; with no cut-off every attempt
// looks like the first.
TEST_F(PulseClickSoundTest, NewPlayCutsOffTheOneStillSounding) {
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const double fromMs = recorder_.recordedMs();
        click_.play();
        const auto start = std::chrono::steady_clock::now();
        while (clicksSince(fromMs).empty() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        click_.play();
        recorder_.waitUntilRecordedMs(recorder_.recordedMs() + 500);
        const std::vector<test::Burst> clicks = clicksSince(fromMs);
        const auto regular = [&](std::size_t later) {
            return spacedAsADoubleClick(clicks[later - 1], clicks[later]);
        };
        // A busy machine can stretch the recording itself: an attempt whose new double click
        // is not heard 82 ms apart is in doubt and made again, as is one that played out whole.
        // So is one whose new play came too late to show a cut-off: after the old second
        // click's time.
        if (clicks.size() < 2 || !regular(clicks.size() - 1) ||
            (clicks.size() == 4 && regular(1)) ||
            (clicks.size() == 3 &&
             clicks[1].startMs - clicks[0].startMs >= kClickSpacingMs - 5.0)) {
            continue;
        }
        ASSERT_EQ(clicks.size(), 3u) << testing::PrintToString(clicks);
        EXPECT_LT(clicks[1].startMs - clicks[0].startMs, kClickSpacingMs - 5.0);
        return;
    }
    FAIL() << "in " << kAttempts << " attempts the sound playing was never cut off";
}

}  // namespace
}  // namespace blinkora
