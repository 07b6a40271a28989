#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/practice/copy_scoring.h"

namespace blinkora {

// The Koch method's order of characters: each lesson adds the next one. Lesson n (1..39) uses
// the first n + 1 characters, so lesson 1 is "km" and lesson 39 all forty.
inline constexpr std::string_view kKochOrder = "kmrsuaptlowi.njef0y,vg5/q9zh38b?427c1d6x";
inline constexpr int kFirstKochLesson = 1;
inline constexpr int kLastKochLesson = 39;

// The characters of a lesson, in Koch order. Throws Error for a lesson outside 1..39.
std::string kochLessonCharacters(int lesson);

// What comes after a lesson passed: the next lesson and the one character it adds.
struct NextLesson {
    int lesson;
    char adds;
};

// The lesson to move on to once a run of `lesson` scored `right` of `total` characters: only at
// 90 % or more (counted exactly, so 89.9 % does not pass) and below the last lesson.
std::optional<NextLesson> nextKochLesson(int lesson, int right, int total);

// A run counts towards the course only when it is long enough to say something: the default
// run of ten groups of five.
inline constexpr int kPassMinimumCharacters = 50;

// How a checked run of a Koch lesson counts towards the course.
struct CourseStep {
    enum class Outcome {
        Passed,      // go on to `next`
        BelowMark,   // under 90 % right
        TooShort,    // fewer than kPassMinimumCharacters sent
        LastLesson,  // passed, and there is no lesson after it
    };
    Outcome outcome;
    std::optional<NextLesson> next;  // only when Passed
};

// `sent`: the characters the run played; `right` of `total` as nextKochLesson counts them.
CourseStep kochCourseStep(int lesson, int right, int total, int sent);
// A checked copy's step: its extra characters count as wrong here, although the share right
// shown leaves them out, so that a copy padded with guesses does not pass.
CourseStep kochCourseStep(int lesson, const CopyScore& score);

}  // namespace blinkora
