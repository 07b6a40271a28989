#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/practice/copy_alignment.h"
#include "engine/practice/copy_scoring.h"
#include "engine/practice/echo_drill.h"
#include "engine/practice/koch_course.h"

namespace blinkora {

// How many of the most missed characters a report names.
inline constexpr std::size_t kMostMissedShown = 5;

// Everything the learner is told about a checked copy, worked out once when it is checked: the
// window that shows it and the sitting's table read the same figures and only put them into
// words.
struct CopyReport {
    std::vector<GroupCopy> groups;      // one per sent group, in order
    CopyScore score;                    // of all the groups
    std::string extraTyped;             // typed beyond what was sent, in the order typed
    std::vector<MissCount> mostMissed;  // at most kMostMissedShown
    std::vector<Confusion> confusions;  // most frequent first
    std::optional<NextLesson> next;     // when the run passed a Koch lesson (kochCourseStep)
};

// kochLesson: the Koch lesson the run practised, or nullopt when it practised another set (no
// next lesson is offered then).
CopyReport reportCopy(std::vector<GroupCopy> groups, std::optional<int> kochLesson);

// An echo run: the first answers scored as a copy, with how each group went.
struct EchoReport {
    CopyReport firstAnswers;
    std::vector<EchoDrill::GroupResult> groups;  // in the order of firstAnswers.groups
};

// The report of a finished drill.
EchoReport reportEcho(const EchoDrill& drill, std::optional<int> kochLesson);

}  // namespace blinkora
