#pragma once

#include <QString>

namespace blinkora {

// The speed a run will use, in one line: the control panel's Speed and Space as the program
// counts them, beside the words per minute a Morse learner knows (by the standard word PARIS)
// and the length of a dot. speed, space: as the panel's fields read, 0 when not a number.
QString runSpeedText(int speed, int space);

}  // namespace blinkora
