#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/practice/copy_alignment.h"
#include "engine/practice/copy_scoring.h"
#include "engine/practice/keying_report.h"
#include "engine/time/local_time.h"

namespace blinkora {

// What the practice windows keep between sittings. Text is Windows-1252 bytes, as everywhere
// in the engine; dates and times are the local time as "YYYY-MM-DD HH:MM:SS".

// An echo run's answer to one group.
struct EchoAnswer {
    int plays = 0;
    bool right = false;
    std::int64_t answerMs = 0;  // of the first answer, the one the run's score counts
};

// A local date and time as the store keeps it: "YYYY-MM-DD HH:MM:SS".
std::string storedDateTime(const LocalDateTime& time);

// One scored run of copy or echo practice.
struct PracticeRun {
    std::int64_t id = 0;  // given by the store; 0 for a run not stored yet
    std::string startedAt;
    std::int64_t durationMs = 0;  // from the start of the playback to the check
    std::string window = "copy practice";
    std::string mode;                     // "copy" or "echo"
    std::string material = "groups";      // what was drawn: random groups, or other material
    std::string set;                      // practiceSetName
    std::optional<int> kochLesson;        // only for a Koch lesson
    int speedWpm = 0;                     // the control panel's Speed
    std::string space;                    // the control panel's Space, as typed
    std::optional<std::string> timing;    // how the speeds were applied, when known
    std::optional<double> characterWpm;   // the speed within characters, when known
    std::optional<double> overallWpm;     // the speed over the whole text, when known
    std::vector<GroupCopy> groups;        // each group sent beside what was typed for it
    std::vector<EchoAnswer> echoAnswers;  // one per group in echo mode; empty in copy mode
};

// One sitting of key practice: what was keyed and the learner's timing.
struct KeySitting {
    std::int64_t id = 0;
    std::string startedAt;
    std::int64_t durationMs = 0;
    std::string target;  // the "Key this:" text, empty when none was given
    std::string keyed;   // what was read
    KeyingReport report;
};

// A window's settings by name, as text.
using StoredSettings = std::map<std::string, std::string>;

// The setting `name` as a whole number, or `otherwise` when it is missing or is no number (a
// file edited by hand, a setting from another version).
int storedNumber(const StoredSettings& settings, const std::string& name, int otherwise);

// One day with practice.
struct DayProgress {
    std::string day;  // "YYYY-MM-DD"
    int runs = 0;
    int keySittings = 0;
    int right = 0;
    int total = 0;                // what the share right is taken of, as CopyScore::total
    double speedWpm = 0;          // the day's Speed, weighted by characters sent
    std::int64_t practiceMs = 0;  // runs and key sittings together
};

// One character over all runs, and over the last week with practice.
struct CharacterProgress {
    char character = 0;
    int sent = 0;
    int right = 0;
    int recentSent = 0;  // in the seven days up to the last day with practice
    int recentRight = 0;
};

struct PracticeProgress {
    std::vector<DayProgress> days;              // oldest first
    std::vector<CharacterProgress> characters;  // in order of the Windows-1252 code
    std::vector<Confusion> confusions;          // summed over all runs, most frequent first
};

// Where the practice windows keep runs, sittings and settings. Calls never throw and never
// block for long: a store that cannot keep what it is given says why in problem(), and
// practice goes on without it. Interface thread only.
class PracticeStore {
public:
    virtual ~PracticeStore() = default;

    // Why the last opening or writing failed, in one line ("the disk is full"); empty while
    // everything given was kept.
    virtual std::string problem() const = 0;

    // Each is kept completely or not at all. Returns the id given to it, or 0 when it was not
    // kept.
    virtual std::int64_t addRun(const PracticeRun& run) = 0;
    virtual std::int64_t addKeySitting(const KeySitting& sitting) = 0;

    // A window's settings: every name given replaces its value, others are kept.
    virtual StoredSettings settings(const std::string& window) = 0;
    virtual void saveSettings(const std::string& window, const StoredSettings& settings) = 0;

    // The latest runs, newest first, at most `limit`.
    virtual std::vector<PracticeRun> latestRuns(int limit) = 0;
    virtual std::vector<KeySitting> latestKeySittings(int limit) = 0;
    virtual PracticeProgress progress() = 0;

    // Everything kept, as CSV (Windows-1252 bytes): a section per table, each its name on a
    // line of its own, the column names, the rows, and an empty line. All of it or, when it
    // could not be read, nothing (problem() says why).
    virtual std::string exportCsv() = 0;
};

}  // namespace blinkora
