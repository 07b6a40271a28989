#pragma once

#include <QString>

#include "engine/practice/copy_alignment.h"

namespace blinkora {

// How the practice windows put characters and mistakes into words, shared so that copy and key
// practice say the same thing the same way.

// A Windows-1252 character as text.
QString characterText(char cp1252);

// The mistakes of one group in words, as rich text ("s read as h, a missed, x extra, a and r
// ran together, i was split"), or "right" when it has none.
QString mistakesInWords(const GroupCopy& group);

// What was keyed by hand checked against what was meant, in one line of plain text: the share
// right and each mistake in words ("92 % right: s read as h, e missed").
QString keyingCheckText(const QString& target, const QString& read);

}  // namespace blinkora
