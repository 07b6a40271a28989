#pragma once

// Devices that do nothing, for benchmarks that measure the program's own work and timing
// rather than the sound server, the X keyboard or the speech service.

#include <string_view>

#include "engine/keying/signal_outputs.h"

namespace blinkora::bench {

struct SilentClick : ClickSound {
    void play() override {}
};
struct SilentLocks : LockKeys {
    void pressAndRelease(LockKey, int) override {}
};
struct SilentSpeech : SpeechService {
    void speak(std::u32string_view) override {}
};

}  // namespace blinkora::bench
