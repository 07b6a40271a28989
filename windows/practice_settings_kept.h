#pragma once

#include "engine/practice/practice_store.h"
#include "windows/practice_settings.h"

namespace blinkora {

// Keeps the practice windows' shared choices (timing, speeds, tone) in store, under the window
// name "practice": takes up what is kept now (a value missing or no number keeps the setting's
// own), then writes every change. A store that cannot write says so in its own problem();
// practice goes on. Both must outlive the connection, which lives as long as settings.
void keepPracticeSettingsIn(PracticeSettings& settings, PracticeStore& store);

}  // namespace blinkora
