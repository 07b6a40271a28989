#include "engine/light/light_reader.h"

#include <algorithm>
#include <utility>

namespace blinkora {

namespace {

// The cut mark a picture begins with ends at a dark at least this many frames long: a camera's
// first frames flicker while it sets its exposure, and a dimmed lamp's frames fall in and out
// of the lit level.
constexpr double kSettlingFrames = 2;

}  // namespace

LightReader::LightReader(MorseReader::Sink sink)
    : reader_(std::move(sink)), detector_([this](LightChange change) { lightChanged(change); }) {}

FrameReading LightReader::addFrame(const LumaFrame& frame) {
    if (framesSeen_ < 2) {
        (framesSeen_ == 0 ? firstFrameMs_ : secondFrameMs_) = frame.timeMs;
        ++framesSeen_;
    }
    const FrameReading reading = detector_.addFrame(frame);
    if (detector_.found() && !started_) {
        started_ = true;
        reader_.idle(firstFrameMs_);
    }
    if (inFirstMark_ && firstMarkEnding_ &&
        detector_.settledUntilMs() >= firstMarkEndMs_ + kSettlingFrames * frameMs()) {
        endFirstMark();
    }
    if (detector_.found() && !inFirstMark_) {
        // The detector settles a frame late; its changes never fall before this time.
        reader_.idle(std::max(lastTimeMs_, detector_.settledUntilMs()));
        lastTimeMs_ = std::max(lastTimeMs_, detector_.settledUntilMs());
    }
    return reading;
}

// The detector's first change is a lighting: without a start the Morse reader would take it as
// the state the light was already in, and lose the first mark. The picture is taken to start
// dark, but for no longer than it shows: the Morse reader reads the first mark as a character's
// start only after a character gap's dark. A lamp lit in the first frame (a lighting before the
// second) lit unseen: that cut mark is not passed on, so that it neither reads nor teaches the
// speed, and reading starts where it ends, in the middle of a character for all the Morse reader
// knows.
void LightReader::lightChanged(LightChange change) {
    if (!started_) {
        started_ = true;
        inFirstMark_ = change.lit && (framesSeen_ < 2 || change.timeMs < secondFrameMs_);
        if (inFirstMark_) {
            return;
        }
        reader_.idle(firstFrameMs_);
    }
    if (inFirstMark_) {
        if (!change.lit) {
            firstMarkEnding_ = true;
            firstMarkEndMs_ = change.timeMs;
            return;
        }
        if (change.timeMs < firstMarkEndMs_ + kSettlingFrames * frameMs()) {
            firstMarkEnding_ = false;
            return;
        }
        endFirstMark();
    }
    if (finishing_ && !change.lit) {
        endHeld_ = true;
        endMs_ = change.timeMs;
        return;
    }
    reader_.light(change.lit, change.timeMs);
}

void LightReader::endFirstMark() {
    inFirstMark_ = false;
    firstMarkEnding_ = false;
    reader_.idle(firstMarkEndMs_);
}

double LightReader::frameMs() const {
    return framesSeen_ >= 2 ? secondFrameMs_ - firstFrameMs_ : 0.0;
}

// A recording that stops while the lamp is lit cuts a mark short: the character it belongs to
// is not read, as a mark cut at the start is not.
void LightReader::finish() {
    finishing_ = true;
    detector_.finish();
    finishing_ = false;
    if (inFirstMark_ && firstMarkEnding_) {
        endFirstMark();
    }
    if (endHeld_ && detector_.endedLit()) {
        reader_.finishInsideMark(endMs_);
        return;
    }
    if (endHeld_) {
        reader_.light(false, endMs_);
    }
    reader_.finish(std::max(lastTimeMs_, detector_.settledUntilMs()));
}

}  // namespace blinkora
