#pragma once

#include <QString>

#include "engine/practice/copy_report.h"

namespace blinkora {

// The results of one checked run as rich text for the results view. Each group is shown sent
// beside typed, every mistake marked by colour and by a symbol (wrong "✗" after the character
// typed, missed "_" in its place, extra "+" before it) and spelled out in words ("s read as
// h", "a missed", "x extra"), so that neither colour vision nor sight is needed to read it.
QString copyReportHtml(const CopyReport& report);

// The same for an echo run: per group, the first answer (the one scored) with its mistakes,
// its result and its time to answer, then how many plays the group took and how it ended.
QString echoReportHtml(const EchoReport& report);

}  // namespace blinkora
