/*
 * Copies the frame into a new Grayscale8 image one row at a time, because the frame's stride may
 * exceed its width and QImage aligns each scan line to its own length.
 */
#include "platform/light_source.h"

#include <cstring>

namespace blinkora {

QImage greyPicture(const LumaFrame& frame) {
    QImage picture(frame.width, frame.height, QImage::Format_Grayscale8);
    for (int y = 0; y < frame.height; ++y) {
        std::memcpy(picture.scanLine(y),
                    frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride,
                    static_cast<std::size_t>(frame.width));
    }
    return picture;
}

}  // namespace blinkora
