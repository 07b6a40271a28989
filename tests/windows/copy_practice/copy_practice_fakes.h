#pragma once

// Stand-ins for what the practice window is handed: a player whose playback ends only when the
// test says so, a clock the test moves (tests/support/manual_tick_clock.h), a fixed local time
// and a results file kept in memory.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/practice/practice_ports.h"
#include "engine/text/errors.h"
#include "engine/time/local_time.h"
#include "tests/support/manual_tick_clock.h"

namespace blinkora::testing {

class FakePracticePlayer : public PracticePlayer {
public:
    void play(std::string cp1252Text, std::function<void(RunEnd)> ended) override {
        if (refuse) {
            throw Error("Speed is not a number");
        }
        played.push_back(std::move(cp1252Text));
        ended_ = std::move(ended);
    }
    void stop() override {
        ++stops;
        ended_ = nullptr;
    }
    void setTiming(const PracticeTiming& t) override { timing = t; }
    bool voiceChecked() const override { return voice; }
    int speedWpm() const override { return speed; }
    int spaceWpm() const override { return space; }
    std::string spaceText() const override { return std::to_string(space); }

    bool playing() const { return static_cast<bool>(ended_); }
    // The playback comes to its end, as the lamp would report it.
    void end(RunEnd how) {
        auto ended = std::exchange(ended_, nullptr);
        ended(how);
    }

    std::vector<std::string> played;
    int stops = 0;
    bool voice = false;
    int speed = 12;
    int space = 12;
    PracticeTiming timing;
    bool refuse = false;  // play() throws, as with a Speed that is not a number

private:
    std::function<void(RunEnd)> ended_;
};

class FixedLocalTime : public LocalTime {
public:
    LocalDateTime now() const override { return {2026, 3, 14, 10, 15, 0}; }
};

class MemoryResultsFile : public ResultsFile {
public:
    std::string choosePath() override { return path; }
    void write(const std::string& to, std::string_view cp1252Text) override {
        written.emplace_back(to, std::string(cp1252Text));
    }

    std::string path = "results.csv";  // empty: the user cancels
    std::vector<std::pair<std::string, std::string>> written;
};

}  // namespace blinkora::testing
