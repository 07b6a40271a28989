#pragma once

#include "engine/light/light_detector.h"
#include "engine/light/light_types.h"
#include "engine/reading/morse_reader.h"

namespace blinkora {

// Reads Morse from pictures of a flashing lamp: the light detector's changes fed to a Morse
// reader, whose time is moved on with every frame so that a character comes out once the gap
// after it is long enough, not only at the next mark. This is the whole reading path for a video
// file and for a camera; a window feeds it frames and shows each FrameReading (the region to
// outline, the brightness and threshold to plot). The picture is taken to start dark: a first
// mark after a character gap's dark begins the text; a lamp lit in the first frame, or marks
// sooner after it, are the rest of a character, skipped rather than misread. Single-threaded:
// every call from one thread, the sink called from inside addFrame() and finish().
class LightReader {
public:
    explicit LightReader(MorseReader::Sink sink);

    // Adds a frame (see LightDetector::addFrame) and passes on whatever it completes.
    FrameReading addFrame(const LumaFrame& frame);
    // The stream has ended: the last frame, mark and character are completed.
    void finish();

    // Where to look for the light (each starts afresh; see LightDetector).
    LightDetector& detector() { return detector_; }
    // The sender's speed as measured so far.
    ReaderTiming timing() const { return reader_.timing(); }

private:
    void lightChanged(LightChange change);
    void endFirstMark();
    double frameMs() const;

    MorseReader reader_;
    LightDetector detector_;
    double lastTimeMs_ = 0;
    int framesSeen_ = 0;
    double firstFrameMs_ = 0;
    double secondFrameMs_ = 0;
    bool started_ = false;
    bool inFirstMark_ = false;      // lit since the first frame: a mark whose start was not seen
    bool firstMarkEnding_ = false;  // ... dark since firstMarkEndMs_, perhaps for good
    double firstMarkEndMs_ = 0;
    bool finishing_ = false;
    bool endHeld_ = false;  // a darkening at the end, held until it is known to be the stream's
    double endMs_ = 0;
};

}  // namespace blinkora
