#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/practice/character_tally.h"
#include "engine/practice/copy_alignment.h"
#include "engine/practice/practice_timing.h"

namespace blinkora {

// One row of the sitting's table of runs.
struct RunRecord {
    std::string time;          // the time of day the run started, as the clock gave it
    std::string set;           // practiceSetName
    std::string mode;          // "copy" or "echo"
    int speedWpm = 0;          // the panel's Speed, or the usual character speed
    bool interrupted = false;  // ended before it was checked: not scored
    int right = 0;
    int total = 0;  // what the share right is taken of; 0 for an interrupted run
    PracticeTiming timing;
    std::string date;    // "YYYY-MM-DD", the day the run started
    std::string space;   // the control panel's Space, as typed
    std::string groups;  // the groups sent, separated by spaces
};

struct CharacterShare {
    char character;
    int sent;
    int percentRight;
};

// The results of this sitting, kept in memory only: the runs in order, and per character how
// often it was sent and copied right in the checked runs.
class SittingResults {
public:
    void addRun(RunRecord run) { runs_.push_back(std::move(run)); }
    // Counts the sent characters of a checked copy (extra typed characters are not counted).
    void tally(const std::vector<GroupCopy>& groups);

    const std::vector<RunRecord>& runs() const { return runs_; }
    const CharacterTally& characterTally() const { return tally_; }
    // Every character sent at least once, in order of its Windows-1252 code.
    std::vector<CharacterShare> characterShares() const;

    // The runs and the characters as CSV (RFC 4180: comma-separated, CRLF line ends, fields
    // quoted where they hold a comma, a quote or a line break), Windows-1252 bytes. The runs'
    // table comes first (with each run's groups), then an empty line and the characters' table.
    std::string csv() const;

private:
    std::vector<RunRecord> runs_;
    CharacterTally tally_;
};

// One CSV field, quoted when it needs to be.
std::string csvField(std::string_view text);

}  // namespace blinkora
