#pragma once

#include <cstdint>

namespace blinkora {

// One picture's brightness: an 8-bit luma plane (the Y plane of a YUV picture, or any grey
// image), row after row, stride bytes apart (stride >= width). The pixels are only borrowed for
// the call that receives the frame. timeMs is the frame's own presentation time in milliseconds
// on any scale that does not go backwards; the exposure of a frame is taken to last from its
// time to the next frame's.
struct LumaFrame {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    double timeMs = 0;
};

// A rectangle of pixels; empty when width or height is 0.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The light became lit (true) or dark (false) at timeMs, placed inside the frame interval in
// which it happened.
struct LightChange {
    bool lit = false;
    double timeMs = 0;
    friend bool operator==(const LightChange&, const LightChange&) = default;
};

// What the detector saw in one frame, for showing it: the light's region, its mean luma and the
// luma that separates lit from dark in this frame (both 0..255 on the frame's own scale, so a
// plot of the two crosses where the decision flips). found is false while no blinking light has
// been found yet; region, brightness and threshold are then those of the best candidate so far
// (region empty and both 0 when there is none).
struct FrameReading {
    double timeMs = 0;
    bool found = false;
    PixelRect region;
    double brightness = 0;
    double threshold = 0;
    bool lit = false;
};

}  // namespace blinkora
