#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/light/cell_grid.h"
#include "engine/light/edge_timer.h"
#include "engine/light/frame_history.h"
#include "engine/light/light_types.h"
#include "engine/light/two_levels.h"

namespace blinkora {

// Finds the light that blinks in a stream of pictures and reports when it lights and goes dark.
//
// The light is the part of the picture whose brightness switches between two levels over time,
// not merely the brightest: a steady lamp in view is never taken. Until it is found, the last
// few seconds of frames are kept (as coarse cells, a few hundred kilobytes); once found, those
// frames are replayed, so a clip read from its start loses nothing. Its brightness is measured
// against the median of the rest of the picture, so a camera's automatic exposure, which dims
// everything when the lamp lights, does not move the threshold. Change times come from each
// frame's own time stamp and the share of the frame the light was lit (see EdgeTimer), one frame
// after the frame they fall in. A light that stays unchanged for a few seconds while another
// blinks elsewhere (the camera moved) is given up for the other; the marks of the moment of
// the move are lost.
//
// Cost: one pass over the pixels per frame plus work on about 30 x 40 cells (well under a
// millisecond at 640 x 480). Single-threaded: call everything from one thread. A picture of a
// new size starts the search afresh.
class LightDetector {
public:
    using Sink = std::function<void(LightChange)>;

    // sink receives the light's changes in time order, alternating, the first one a lighting
    // (called from inside addFrame() and finish()).
    explicit LightDetector(Sink sink);

    // Where to look; each starts the search afresh (a lit light is reported dark first).
    // The whole picture (the default):
    void searchWholePicture();
    // Near a point the user picked (a click on the light), in pixels of the picture:
    void searchNear(int x, int y);
    // Exactly this rectangle of pixels, clipped to the picture; no search:
    void useRegion(PixelRect region);

    // Adds the next frame (its time after the previous one's; an earlier or equal one is ignored)
    // and tells what was seen in it.
    FrameReading addFrame(const LumaFrame& frame);
    // The stream has ended: decides the last frame, and a light never found with certainty (a
    // single mark in the whole clip) is taken if it blinked at all.
    void finish();

    // Every change before this time has been passed to the sink.
    double settledUntilMs() const;
    bool found() const { return found_; }
    // After finish(): the light was lit when the stream ended (its last darkening, at the end of
    // the last frame, was the end of the stream).
    bool endedLit() const { return found_ && edges_.endedLit(); }

private:
    enum class Mode { WholePicture, NearPoint, FixedRegion };

    void restart();
    void measure(const LumaFrame& frame);
    PixelRect clippedRegion() const;
    CellRect searchWindow() const;
    CellRect candidateCells() const;
    bool coversMostOfThePicture(CellRect cells) const;
    // The light's brightness in kept frame i as a multiple of the scene's.
    double levelAt(std::size_t i, CellRect cells) const;
    double rawMeanAt(std::size_t i, CellRect cells) const;
    struct Candidate {
        CellRect cells;
        std::vector<double> series;  // its level in each kept frame
        TwoLevels levels;
    };
    std::vector<double> seriesOver(CellRect cells) const;
    Candidate bestCandidate() const;
    bool restGlows(const Candidate& candidate) const;
    bool tryToFind(int minSwitches);
    void track();
    void followMovedLight();
    FrameReading reading(double timeMs) const;

    Sink sink_;
    Mode mode_ = Mode::WholePicture;
    int pointX_ = 0;
    int pointY_ = 0;
    PixelRect fixedPixels_;
    CellGrid grid_;
    FrameHistory history_;
    std::deque<double> fixedMeans_;  // the fixed region's mean luma, per kept frame
    EdgeTimer edges_;
    bool found_ = false;
    bool litSent_ = false;
    CellRect region_;  // the light once found, the best candidate before
    double lastTime_ = 0;
    double lastChangeMs_ = 0;  // the last change passed on, or when the light was found
    bool haveFrame_ = false;
    int framesSinceSearch_ = 0;
    int framesSinceTrack_ = 0;
    double foundSeparation_ = 0;  // how well the region read told lit from dark when taken
};

}  // namespace blinkora
