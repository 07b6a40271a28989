/*
 * Rotates a luma frame by visiting every pixel of the turned picture and fetching the source pixel
 * it comes from, into a caller-owned buffer whose stride equals the new width.
 */
#include "platform/luma_turn.h"

#include <cstddef>

namespace blinkora {

namespace {

// Where the turned picture's pixel (x, y) comes from in a w x h picture.
struct Source {
    int x;
    int y;
};

// For 1 turn, with w=4 and h=2, the turned picture is 2 wide and 4 high, and its pixel (0,0) comes
// from (0, 1), the source's bottom-left corner, as a clockwise turn requires; the default case is
// 3 turns.
Source sourceOf(int x, int y, int w, int h, int turns) {
    switch (turns) {
        case 1:
            return {y, h - 1 - x};
        case 2:
            return {w - 1 - x, h - 1 - y};
        default:
            return {w - 1 - y, x};
    }
}

}  // namespace

LumaFrame turnLuma(const LumaFrame& frame, int quarterTurns, std::vector<std::uint8_t>& buffer) {
    // Brings any count into 0..3: -1 gives ((-1 % 4) + 4) % 4 = 3, and 5 gives 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0) {
        return frame;
    }
    const bool sideways = turns % 2 == 1;
    const int width = sideways ? frame.height : frame.width;
    const int height = sideways ? frame.width : frame.height;
    buffer.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = buffer.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const Source s = sourceOf(x, y, frame.width, frame.height, turns);
            row[x] = frame.pixels[static_cast<std::ptrdiff_t>(s.y) * frame.stride + s.x];
        }
    }
    return {buffer.data(), width, height, width, frame.timeMs};
}

}  // namespace blinkora
