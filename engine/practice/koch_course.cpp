/*
 * Runs the Koch course from the fixed character order. A lesson uses a prefix of that order. A run
 * passes at 90 % or more, compared in integers. Whether a checked run counts, fails or advances
 * depends first on its length and then on its score.
 */
#include "engine/practice/koch_course.h"

#include "engine/text/errors.h"

namespace blinkora {

std::string kochLessonCharacters(int lesson) {
    if (lesson < kFirstKochLesson || lesson > kLastKochLesson) {
        throw Error("There is no Koch lesson " + std::to_string(lesson));
    }
    // Lesson n takes the first n + 1 characters, so lesson 3 gives "kmrs".
    return std::string(kKochOrder.substr(0, static_cast<std::size_t>(lesson) + 1));
}

std::optional<NextLesson> nextKochLesson(int lesson, int right, int total) {
    if (lesson < kFirstKochLesson || lesson >= kLastKochLesson || total <= 0) {
        return std::nullopt;
    }
    // This is 90 % without floating point. 45 of 50 gives 450 against 450 and passes; 44 of 50
    // gives 440 against 450 and fails.
    if (10 * right < 9 * total) {
        return std::nullopt;
    }
    return NextLesson{lesson + 1, kKochOrder[static_cast<std::size_t>(lesson) + 1]};
}

CourseStep kochCourseStep(int lesson, int right, int total, int sent) {
    using Outcome = CourseStep::Outcome;
    // Length is checked before score, so a short run is TooShort even when every character was
    // right.
    if (sent < kPassMinimumCharacters) {
        return {Outcome::TooShort, std::nullopt};
    }
    if (total <= 0 || 10 * right < 9 * total) {
        return {Outcome::BelowMark, std::nullopt};
    }
    const std::optional<NextLesson> next = nextKochLesson(lesson, right, total);
    // Once the mark checks are past, a nullopt from nextKochLesson is reported as LastLesson.
    return next ? CourseStep{Outcome::Passed, next} : CourseStep{Outcome::LastLesson, std::nullopt};
}

CourseStep kochCourseStep(int lesson, const CopyScore& score) {
    // Extra characters are added to the total, which lowers the share right that this check sees.
    return kochCourseStep(lesson, score.right, score.total() + score.extra, score.sent());
}

}  // namespace blinkora
