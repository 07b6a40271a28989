#pragma once

#include <functional>

#include "engine/light/light_types.h"

namespace blinkora {

// Turns a light's brightness, one value per frame, into the times it lit and went dark, placed
// inside the frame interval from how much of the frame's exposure it was lit: a frame halfway
// between the dark and the lit level was lit for half its interval. So a mark or a gap of one
// frame or more is timed to a fraction of a frame, and one of under two frames is still read.
// The two levels follow slow changes of the scene. Each frame's share is only decided once the
// next frame is known, so changes come one frame late. Single-threaded.
class EdgeTimer {
public:
    using Sink = std::function<void(LightChange)>;

    // sink receives the changes in time order, alternating, the first one a lighting.
    explicit EdgeTimer(Sink sink);

    // Starts afresh with the given levels (dark < lit), the light taken as dark.
    void start(double darkLevel, double litLevel);
    // Goes on with new levels (dark < lit), the light's state kept: the same light measured
    // another way (a region that moved).
    void setLevels(double darkLevel, double litLevel);
    // A frame beginning at timeMs whose light measured level. A frame not later than the one
    // before is ignored.
    void add(double timeMs, double level);
    // No more frames: decides the last one (as if the light stayed as it was) and, if the light
    // is lit, ends the mark where that frame ends.
    void finish();

    // Every change before this time has been passed on; later ones are still open.
    double settledUntilMs() const { return pendingTime_; }
    // The level halfway between dark and lit, on the scale of the values added.
    double threshold() const { return (dark_ + lit_) / 2; }
    // The light's state at settledUntilMs().
    bool lit() const { return boundaryLit_; }
    // After finish(): the light was lit when the frames ended, so its last darkening (at the end
    // of the last frame) was the end of the recording, not of the mark.
    bool endedLit() const { return endedLit_; }

private:
    double shareOf(double level) const;
    void followLevels(double level, double share);
    void decidePending(double nextShare, double intervalMs);
    void report(bool lit, double timeMs);

    Sink sink_;
    double dark_ = 0;
    double lit_ = 1;
    bool started_ = false;
    bool havePending_ = false;
    double pendingTime_ = 0;
    double pendingShare_ = 0;
    double beforeShare_ = 0;  // the lit share of the frame before the pending one
    double lastInterval_ = 0;
    bool boundaryLit_ = false;
    bool emittedLit_ = false;
    double lastEmitted_ = 0;
    bool endedLit_ = false;
};

}  // namespace blinkora
