#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/practice/copy_alignment.h"
#include "engine/practice/echo_drill.h"
#include "engine/practice/koch_course.h"

namespace blinkora {

// The results of one checked run as rich text for the results view. Each group is shown sent
// beside typed, every mistake marked by colour and by a symbol (wrong "✗" after the character
// typed, missed "_" in its place, extra "+" before it) and spelled out in words ("s read as
// h", "a missed", "x extra"), so that neither colour vision nor sight is needed to read it.
QString copyReportHtml(const std::vector<GroupCopy>& groups, const std::optional<NextLesson>& next);

// The same for an echo run: per group, the first answer, whether it came right within the
// plays, how many plays it took and the time to answer.
QString echoReportHtml(const std::vector<EchoDrill::GroupResult>& results,
                       const std::optional<NextLesson>& next);

}  // namespace blinkora
