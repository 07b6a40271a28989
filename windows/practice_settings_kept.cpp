/*
 * Loads the practice choices kept under "practice" into PracticeSettings once, then saves all six
 * values again whenever either change signal fires. takeUp reads and keptOf writes under the same
 * keys, so every value saved is read back under its own name.
 */
#include "windows/practice_settings_kept.h"

#include <algorithm>
#include <string>

namespace blinkora {
namespace {

const std::string kWindow = "practice";

void takeUp(PracticeSettings& settings, const StoredSettings& kept) {
    PracticeTiming timing = settings.timing();
    const auto kind = kept.find("timing");
    if (kind != kept.end()) {
        // Any stored text other than "usual" selects the lamp's timing; a missing key keeps the
        // current kind.
        timing.kind = kind->second == "usual" ? TimingKind::Usual : TimingKind::Lamp;
    }
    timing.usual.characterWpm = storedNumber(kept, "character wpm", timing.usual.characterWpm);
    timing.usual.overallWpm = storedNumber(kept, "overall wpm", timing.usual.overallWpm);
    settings.setTiming(timing);  // clamps what a hand-edited file may hold

    ToneSetting tone = settings.tone();
    // Any nonzero stored number turns the tone on.
    tone.on = storedNumber(kept, "tone", tone.on ? 1 : 0) != 0;
    // Pitch and volume are clamped here because setTone does not clamp, unlike setTiming.
    tone.pitchHz =
        std::clamp(storedNumber(kept, "pitch", tone.pitchHz), kMinTonePitchHz, kMaxTonePitchHz);
    tone.volumePercent = std::clamp(storedNumber(kept, "volume", tone.volumePercent), 0, 100);
    settings.setTone(tone);
}

StoredSettings keptOf(const PracticeSettings& settings) {
    const PracticeTiming& timing = settings.timing();
    const ToneSetting& tone = settings.tone();
    return {
        {"timing", timing.kind == TimingKind::Usual ? "usual" : "lamp"},
        {"character wpm", std::to_string(timing.usual.characterWpm)},
        {"overall wpm", std::to_string(timing.usual.overallWpm)},
        {"tone", tone.on ? "1" : "0"},
        {"pitch", std::to_string(tone.pitchHz)},
        {"volume", std::to_string(tone.volumePercent)},
    };
}

}  // namespace

void keepPracticeSettingsIn(PracticeSettings& settings, PracticeStore& store) {
    // Loading happens before the connections exist, so taking up the kept values does not write
    // them straight back.
    takeUp(settings, store.settings(kWindow));
    const auto save = [&settings, &store] { store.saveSettings(kWindow, keptOf(settings)); };
    // The connection's context is settings itself, so it is dropped when settings is destroyed;
    // the lambda holds references to both objects.
    QObject::connect(&settings, &PracticeSettings::timingChanged, &settings, save);
    QObject::connect(&settings, &PracticeSettings::toneChanged, &settings, save);
}

}  // namespace blinkora
