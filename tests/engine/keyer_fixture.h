#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/keyer.h"
#include "engine/signal_outputs.h"
#include "engine/sim_clock.h"
#include "tests/engine/recording_fakes.h"

namespace blinkora {

// The sequencer wired to recording fakes on simulated time, as the lamp window wires it: the
// three timers' ticks go to paTimer, avTimer and kjoreTimer, and the window's creation has run.
class KeyerTest : public ::testing::Test {
protected:
    KeyerTest() {
        pa->setOnTick([this] { sequencer.paTimer(); });
        av->setOnTick([this] { sequencer.avTimer(); });
        kjore->setOnTick([this] { sequencer.kjoreTimer(); });
        sequencer.initialise();
    }

    // The engine's part of Start: kjore enabled, then unitMs and the kjore interval set.
    void start(std::string_view speed = "6", std::string_view space = "6") {
        sequencer.enableCharacterTimer();
        sequencer.setSpeed(speed);
        sequencer.setSpace(space);
    }

    // The lamp's changes as "on@<ms>" and "off@<ms>".
    std::vector<std::string> timeline() const {
        std::vector<std::string> edges;
        for (const fakes::CallLog::Entry& e : log.entries()) {
            if (e.what.starts_with("fill ")) {
                const bool lit = e.what.ends_with(" solid");
                edges.push_back((lit ? "on@" : "off@") + std::to_string(e.atMs));
            }
        }
        return edges;
    }

    // Idle: no timer enabled and nothing pending on the clock.
    bool idle() const {
        return !pa->enabled() && !av->enabled() && !kjore->enabled() && clock.pendingCount() == 0;
    }

    // Checks both sides of the next logged event: nothing new until 1 ms before atMs, then
    // the first new entry is `what`, logged at atMs.
    void expectNextAt(std::int64_t atMs, const std::string& what) {
        const std::size_t before = log.entries().size();
        clock.advance(atMs - 1 - clock.nowMs());
        ASSERT_EQ(log.entries().size(), before) << "early: " << log.entries().back().what;
        clock.advance(1);
        ASSERT_GT(log.entries().size(), before) << "nothing at " << atMs;
        EXPECT_EQ(log.entries()[before].what, what);
        EXPECT_EQ(log.entries()[before].atMs, atMs);
    }

    // The text of the Error that action throws; empty when it throws none.
    static std::string errorFrom(const std::function<void()>& action) {
        try {
            action();
        } catch (const Error& e) {
            return e.what();
        }
        return {};
    }

    SimClock clock;
    fakes::CallLog log{&clock};
    fakes::RecordingLamp lamp{log};
    fakes::FakeOptions options;
    fakes::RecordingClick click{log};
    fakes::RecordingLocks locks{log};
    fakes::RecordingSpeech speech{log, clock};
    fakes::FakePanel panel;
    fakes::RecordingLetter letter{log};
    std::unique_ptr<Timer> pa = clock.createTimer();
    std::unique_ptr<Timer> av = clock.createTimer();
    std::unique_ptr<Timer> kjore = clock.createTimer();
    KeyingState state;
    SignalState signal;
    SignalOutputs outputs{signal, lamp, options, click, locks, speech};
    Sequencer sequencer{state, {*pa, *av, *kjore}, outputs, panel, letter, clock};
};

}  // namespace blinkora
