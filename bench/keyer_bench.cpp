/*
 * Times a KeyingSession playing a 3000-character practice text to its end on a simulated clock,
 * with the click, lock keys, speech, lamp and letter display all doing nothing and every output
 * option reported as checked, so each step takes its full path. Each iteration stops the session,
 * starts it again on the same panel text and runs the clock until it is idle. The time per
 * character is reported as a counter.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/silent_devices.h"
#include "engine/keying/keyer.h"
#include "engine/keying/keying_session.h"
#include "engine/keying/signal_outputs.h"
#include "tests/support/sim_clock.h"

namespace blinkora {
namespace {

struct NoLamp : LampSurface {
    void setLampFill(Rgb, FillStyle) override {}
    void setBackground(Rgb) override {}
};
struct EveryBox : OutputOptions {
    bool clickChecked() const override { return true; }
    bool capsLockChecked() const override { return true; }
    bool numLockChecked() const override { return true; }
    bool voiceChecked() const override { return true; }
};
struct NoLetter : LetterDisplay {
    void showLetter(std::uint8_t) override {}
};

struct TextPanel : PanelText {
    std::int32_t textLength() const override { return static_cast<std::int32_t>(text.size()); }
    std::uint8_t codeAt(std::int32_t pos) const override {
        // Positions are 1-based: pos 1 reads text[0], and textLength() is the last valid position.
        return static_cast<std::uint8_t>(text[static_cast<std::size_t>(pos) - 1]);
    }
    std::string spaceText() const override { return "6"; }
    std::string text;
};

// Practice-text shape: groups of five characters and a space, with digits and punctuation.
std::string practiceText(std::size_t length) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789.,?/=";
    std::string text;
    // One character is added per step, so the loop ends with exactly `length` characters.
    for (std::size_t i = 0; text.size() < length; ++i) {
        // Every sixth character (i = 5, 11, …) is a space. The others step through the
        // 41-character alphabet by 7 (i = 0 'a', 1 'h', 2 'o'), and because 7 and 41 share no
        // factor, every character eventually appears.
        text += (i % 6 == 5) ? ' ' : alphabet[(i * 7) % alphabet.size()];
    }
    return text;
}

// The sequencer stepping through a whole text in simulated time, with every output box
// checked so that each step runs its full path; time per character is what is reported.
void BM_SequencerPlaysText(benchmark::State& bench) {
    constexpr std::size_t kLength = 3000;
    SimClock clock;
    NoLamp lamp;
    EveryBox options;
    bench::SilentClick click;
    bench::SilentLocks locks;
    bench::SilentSpeech speech;
    NoLetter letter;
    TextPanel panel;
    panel.text = practiceText(kLength);
    KeyingSession session{{clock, click, locks, speech}};
    session.attachLamp(&lamp, &letter);
    session.attachOptions(&options);
    session.initialise();
    for (auto _ : bench) {
        // Stopping first means each iteration plays the whole text again from the start instead of
        // resuming. runUntilIdle advances simulated time only, so no real waiting is timed.
        session.stop();
        session.start(panel, "99", "99");
        benchmark::DoNotOptimize(clock.runUntilIdle());
    }
    // With kIsIterationInvariantRate the value 3000 becomes characters per second over all
    // iterations, and kInvert turns that into seconds per character.
    bench.counters["time_per_char"] = benchmark::Counter(
        static_cast<double>(kLength),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequencerPlaysText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace blinkora
