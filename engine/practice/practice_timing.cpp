/*
 * Names a timing for the runs table and results: "lamp", or the usual character and overall
 * speeds.
 */
#include "engine/practice/practice_timing.h"

namespace blinkora {

std::string timingName(const PracticeTiming& timing) {
    if (timing.kind == TimingKind::Lamp) {
        return "lamp";
    }
    return "usual " + std::to_string(timing.usual.characterWpm) + "/" +
           std::to_string(timing.usual.overallWpm) + " wpm";
}

}  // namespace blinkora
