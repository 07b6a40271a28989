/*
 * Gathers the score, the extra characters, the most-missed list and the confusions of an aligned
 * copy into one report. An echo drill's report is built from each group's first answer.
 */
#include "engine/practice/copy_report.h"

#include <utility>

namespace blinkora {

CopyReport reportCopy(std::vector<GroupCopy> groups, std::optional<int> kochLesson) {
    CopyReport report;
    report.score = scoreCopy(groups);
    report.extraTyped = extraCharacters(groups);
    report.mostMissed = mostMissed(groups, kMostMissedShown);
    report.confusions = confusions(groups);
    if (kochLesson) {
        report.next = kochCourseStep(*kochLesson, report.score).next;
    }
    // Moved last, because every figure above reads the groups first.
    report.groups = std::move(groups);
    return report;
}

EchoReport reportEcho(const EchoDrill& drill, std::optional<int> kochLesson) {
    return {reportCopy(drill.firstCopies(), kochLesson), drill.results()};
}

}  // namespace blinkora
