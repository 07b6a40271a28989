#pragma once

#include <cstdint>
#include <vector>

#include "engine/light/light_types.h"
#include "tests/support/keying_timings.h"

namespace blinkora::testing {

// A made-up camera view of a lamp that flashes, with the difficulties a real one brings.
struct LightScene {
    int width = 320;
    int height = 240;
    double framesPerSecond = 30;
    // Each frame's interval is stretched or shrunk by up to this share, as a phone's variable
    // frame rate does (0: constant rate).
    double frameJitter = 0;

    PixelRect lamp{200, 80, 24, 24};
    // From moveAtMs on the lamp is here instead (the camera was turned); empty: it stays.
    PixelRect movedLamp{};
    double moveAtMs = 0;
    double background = 90;  // the scene's mean luma, with a gentle texture around it
    double lampDark = 70;
    double lampLit = 400;  // above 255: the lamp saturates the sensor, as real lamps do
    // A steady light as bright as the lit lamp, somewhere else (empty: none).
    PixelRect steadyLamp{};
    // Automatic exposure: the whole picture is dimmed by this share while the lamp is lit.
    double exposureDip = 0;
    double noise = 0;  // standard deviation of each pixel's noise, in luma levels
    int shake = 0;     // the picture moves by up to this many pixels each frame
    int blur = 0;      // the lamp's edge is a ramp this many pixels wide (0: sharp)
    // A slow lamp (a filament, a distant lamp): after each mark its light dies away, down to a
    // twentieth over this many milliseconds (0: it goes dark at once).
    double fadeMs = 0;

    std::vector<LitSpan> lit;  // in milliseconds from the clip's start
};

// Frames of a scene, made one after the other: each is lit for the share of its interval (from
// its time to the next frame's) that the lamp was lit. Deterministic for a given seed.
class SceneCamera {
public:
    explicit SceneCamera(LightScene scene, std::uint32_t seed = 1);

    // The next frame; its pixels stay valid until the next call.
    LumaFrame next();
    // The time of the frame next() returns next.
    double nextTimeMs() const { return times_.front(); }
    // The scene's last lit moment plus a second of dark: where a clip of it ends.
    double endMs() const;
    const LightScene& scene() const { return scene_; }

private:
    double litShare(double fromMs, double toMs) const;
    double gaussian();
    double lampWeight(int x, int y, PixelRect lamp) const;

    LightScene scene_;
    std::uint32_t random_;
    std::vector<double> times_;  // the next frame's time, then the one after it
    std::vector<double> texture_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace blinkora::testing
