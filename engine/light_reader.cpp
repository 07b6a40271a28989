#include "engine/light_reader.h"

#include <algorithm>
#include <utility>

namespace blinkora {

LightReader::LightReader(MorseReader::Sink sink)
    : reader_(std::move(sink)),
      detector_([this](LightChange change) { reader_.light(change.lit, change.timeMs); }) {}

FrameReading LightReader::addFrame(const LumaFrame& frame) {
    if (!started_) {
        // The detector's first change is a lighting: without this the Morse reader would take
        // it as the state the light was already in, and lose the first mark.
        reader_.startDark(frame.timeMs);
        started_ = true;
    }
    const FrameReading reading = detector_.addFrame(frame);
    if (detector_.found()) {
        // The detector settles a frame late; its changes never fall before this time.
        reader_.idle(std::max(lastTimeMs_, detector_.settledUntilMs()));
        lastTimeMs_ = std::max(lastTimeMs_, detector_.settledUntilMs());
    }
    return reading;
}

void LightReader::finish() {
    detector_.finish();
    reader_.finish(std::max(lastTimeMs_, detector_.settledUntilMs()));
}

}  // namespace blinkora
