#pragma once

#include <string>

#include "engine/morse/usual_timing.h"

namespace blinkora {

// Which rhythm a practice run plays in, or a learner's keying is held against.
enum class TimingKind {
    Lamp,   // the lamp's own: the control panel's Speed and Space
    Usual,  // the usual Morse timing at a character and an overall speed
};

struct PracticeTiming {
    TimingKind kind = TimingKind::Lamp;
    UsualSpeed usual;  // used with TimingKind::Usual
    friend bool operator==(const PracticeTiming&, const PracticeTiming&) = default;
};

// How the runs table and the saved results name a timing: "lamp", or "usual 15/10 wpm".
std::string timingName(const PracticeTiming& timing);

}  // namespace blinkora
