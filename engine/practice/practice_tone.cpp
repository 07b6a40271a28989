/*
 * Keys the practice tone on and off through the generator; setSetting clamps once, so keyDown uses
 * the setting as stored.
 */
#include "engine/practice/practice_tone.h"

#include <algorithm>

namespace blinkora {

void PracticeTone::setSetting(const ToneSetting& setting) {
    setting_ = setting;
    setting_.pitchHz = std::clamp(setting.pitchHz, kMinTonePitchHz, kMaxTonePitchHz);
    setting_.volumePercent = std::clamp(setting.volumePercent, 0, 100);
    // Turning the tone off while it sounds silences it at once.
    if (!setting_.on) {
        keyUp();
    }
}

void PracticeTone::keyDown() {
    if (setting_.on) {
        // The percentage becomes a fraction: 50 gives 0.5.
        generator_.start(setting_.pitchHz, setting_.volumePercent / 100.0);
        sounding_ = true;
    }
}

void PracticeTone::keyUp() {
    if (sounding_) {
        generator_.stop();
        sounding_ = false;
    }
}

void PracticeTone::prepare() {
    if (setting_.on) {
        generator_.prepare();
    }
}

}  // namespace blinkora
