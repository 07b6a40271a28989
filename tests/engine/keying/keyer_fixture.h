#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/keying/keying_session.h"
#include "tests/engine/keying/recording_fakes.h"
#include "tests/support/sim_clock.h"

namespace blinkora {

// The keying session on simulated time with recording fakes as its lamp, letter display,
// output boxes and devices, after the lamp window's creation (initialise) has run. No tick
// guard: an Error of a tick leaves clock.advance() and runUntilIdle().
class KeyerTest : public ::testing::Test {
protected:
    KeyerTest() {
        session.attachLamp(&lamp, &letter);
        session.attachOptions(&options);
        session.initialise();
    }

    // Start with the panel's text and the given Speed and Space texts.
    void start(std::string_view speed = "6", std::string_view space = "6") {
        session.start(panel, speed, space);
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
        return !session.pa().enabled() && !session.av().enabled() && !session.kjore().enabled() &&
               clock.pendingCount() == 0;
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
    KeyingSession session{{clock, click, locks, speech}};
    const KeyingState& state = session.state();
    SignalState& signal = session.signal();
};

}  // namespace blinkora
