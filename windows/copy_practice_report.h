#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/copy_alignment.h"
#include "engine/echo_drill.h"
#include "engine/koch_course.h"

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

// What was keyed by hand checked against what was meant, in one line of plain text: the share
// right and each mistake in words ("92 % right: s read as h, e missed").
QString keyingCheckText(const QString& target, const QString& read);

// A Windows-1252 character as text.
QString characterText(char cp1252);

}  // namespace blinkora
