#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/practice/copy_alignment.h"

namespace blinkora {

// The echo trainer: one group flashes, the learner types it. Right moves on to the next group;
// wrong plays the same group again, and after the third wrong answer the answer is shown and
// the drill moves on. Times are milliseconds of one monotonic clock.
class EchoDrill {
public:
    static constexpr int kMaxPlays = 3;

    enum class Next {
        NextGroup,   // right: play group() next
        PlayAgain,   // wrong, plays left: play group() again
        ShowAnswer,  // wrong for the last time: show Verdict::answer, then play group()
        Finished,    // that was the last group
    };

    struct Verdict {
        bool right;
        Next next;
        std::string answer;     // the group just checked
        std::int64_t answerMs;  // from the end of its play to the check
    };

    // Per group, once it is done with. The first answer is the one the run's score counts:
    // its copy, its result and its time go together.
    struct GroupResult {
        GroupCopy firstCopy;
        bool firstRight;             // the first answer was right
        std::int64_t firstAnswerMs;  // the first answer's time to answer
        bool right;                  // copied right within kMaxPlays plays
        int plays;
    };

    // groups: at least one.
    explicit EchoDrill(std::vector<std::string> groups);

    bool finished() const { return index_ >= groups_.size(); }
    // The group to play now; only while not finished.
    const std::string& group() const { return groups_[index_]; }
    int plays() const { return plays_; }

    // The current group starts flashing; then ends, and the answer time counts from nowMs.
    void playStarted() { ++plays_; }
    void playEnded(std::int64_t nowMs) { playEndedMs_ = nowMs; }

    // Checks the learner's answer to the current group (lower-cased, spaces ignored).
    Verdict check(std::string_view typed, std::int64_t nowMs);

    const std::vector<GroupResult>& results() const { return results_; }
    std::vector<GroupCopy> firstCopies() const;

private:
    void finishGroup(bool right);

    std::vector<std::string> groups_;
    std::size_t index_ = 0;
    int plays_ = 0;
    std::int64_t playEndedMs_ = 0;
    std::vector<GroupCopy> firstCopy_;
    std::int64_t firstAnswerMs_ = 0;
    std::vector<GroupResult> results_;
};

}  // namespace blinkora
