/*
 * Holds the shared timing and tone, and emits a setter's change signal only when the new value,
 * with the speeds clamped, differs from the one held.
 */
#include "windows/practice_settings.h"

namespace blinkora {

void PracticeSettings::setTiming(const PracticeTiming& timing) {
    PracticeTiming clamped = timing;
    clamped.usual = clampedSpeed(timing.usual);
    if (clamped != timing_) {
        timing_ = clamped;
        emit timingChanged();
    }
}

void PracticeSettings::setTone(const ToneSetting& tone) {
    if (tone != tone_) {
        tone_ = tone;
        emit toneChanged();
    }
}

}  // namespace blinkora
