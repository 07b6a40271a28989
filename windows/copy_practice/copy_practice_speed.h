#pragma once

#include <QString>

#include "engine/practice/practice_timing.h"

namespace blinkora {

// The speed a run will use, in one line. In the lamp's timing: the control panel's Speed and
// Space as the program counts them, beside the words per minute a Morse learner knows (by the
// standard word PARIS) and the length of a dot; speed, space: as the panel's fields read, 0 when
// not a number. In the usual timing: the character and overall speeds chosen in the window, and
// the length of a dot; the panel's fields play no part.
QString runSpeedText(const PracticeTiming& timing, int speed, int space);

}  // namespace blinkora
