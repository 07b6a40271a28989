/*
 * Steps the echo trainer through its groups. check aligns the answer with the current group, keeps
 * the first answer's copy and time, then asks for a replay or closes the group into a GroupResult.
 * playStarted and playEnded must precede each check.
 */
#include "engine/practice/echo_drill.h"

#include <utility>

#include "engine/text/errors.h"

namespace blinkora {

EchoDrill::EchoDrill(std::vector<std::string> groups) : groups_(std::move(groups)) {
    if (groups_.empty()) {
        throw Error("An echo drill needs at least one group");
    }
}

EchoDrill::Verdict EchoDrill::check(std::string_view typed, std::int64_t nowMs) {
    const std::string answer = group();
    std::vector<GroupCopy> copy = alignCopy({answer}, typed);
    // Right only when the typed letters, spaces removed and lower-cased, equal the group exactly.
    bool right = copy.front().typed == answer;
    const std::int64_t answerMs = nowMs - playEndedMs_;
    if (firstCopy_.empty()) {
        firstCopy_ = std::move(copy);
        firstAnswerMs_ = answerMs;
    }
    // A wrong answer after the third play falls through and closes the group as wrong.
    if (!right && plays_ < kMaxPlays) {
        return {false, Next::PlayAgain, answer, answerMs};
    }
    finishGroup(right);
    const Next next = finished() ? Next::Finished : right ? Next::NextGroup : Next::ShowAnswer;
    return {right, next, answer, answerMs};
}

void EchoDrill::finishGroup(bool right) {
    GroupCopy& first = firstCopy_.front();
    const bool firstRight = first.typed == first.sent;
    results_.push_back({std::move(first), firstRight, firstAnswerMs_, right, plays_});
    firstCopy_.clear();
    plays_ = 0;
    ++index_;
}

std::vector<GroupCopy> EchoDrill::firstCopies() const {
    std::vector<GroupCopy> copies;
    for (const GroupResult& result : results_) {
        copies.push_back(result.firstCopy);
    }
    return copies;
}

}  // namespace blinkora
