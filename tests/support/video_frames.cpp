/*
 * Wraps generated luma pictures in Qt video frames of a chosen pixel format, and feeds a scene's
 * frames to a QVideoSink. videoFrameOf maps a new frame and fills its chroma planes with neutral
 * 128, then packPixels puts the luma where the format keeps it. feedScene renders a SceneCamera
 * until its end time.
 */
#include "tests/support/video_frames.h"

#include <cstring>

#include "tests/support/keying_timings.h"

namespace blinkora::testing {

namespace {

// Writes each pixel's luma at offset of every step bytes, and neutral bytes elsewhere.
void packPixels(const LumaFrame& luma, uchar* plane, int stride, int offset, int step, bool rgb) {
    for (int y = 0; y < luma.height; ++y) {
        uchar* row = plane + static_cast<std::ptrdiff_t>(y) * stride;
        const std::uint8_t* in = luma.pixels + static_cast<std::ptrdiff_t>(y) * luma.stride;
        // Only width·step bytes of each row are set; any row padding past them is left as mapped.
        std::memset(row, rgb ? 0xFF : 128, static_cast<std::size_t>(luma.width * step));
        for (int x = 0; x < luma.width; ++x) {
            uchar* pixel = row + x * step;
            if (rgb) {
                // Every colour byte gets the luma, then the byte at offset is set to 0xFF.
                pixel[0] = pixel[1] = pixel[2] = pixel[3] = in[x];
                pixel[offset] = 0xFF;  // alpha or padding
            } else {
                pixel[offset] = in[x];
            }
        }
    }
}

}  // namespace

QVideoFrame videoFrameOf(const LumaFrame& luma, QVideoFrameFormat::PixelFormat format,
                         bool withTime) {
    using F = QVideoFrameFormat;
    QVideoFrame frame(F(QSize(luma.width, luma.height), format));
    frame.map(QVideoFrame::WriteOnly);
    // packPixels writes plane 0; planes 1 and up are set to 128, the neutral chroma value.
    for (int plane = 1; plane < frame.planeCount(); ++plane) {
        std::memset(frame.bits(plane), 128, static_cast<std::size_t>(frame.mappedBytes(plane)));
    }
    uchar* bits = frame.bits(0);
    const int stride = frame.bytesPerLine(0);
    switch (format) {
        case F::Format_YUYV:
            // YUYV keeps luma in the even bytes and UYVY in the odd ones; the chroma bytes between
            // stay 128.
            packPixels(luma, bits, stride, 0, 2, false);
            break;
        case F::Format_UYVY:
            packPixels(luma, bits, stride, 1, 2, false);
            break;
        case F::Format_BGRX8888:
        case F::Format_RGBA8888:
            packPixels(luma, bits, stride, 3, 4, true);
            break;
        case F::Format_ARGB8888:
            // ARGB8888 keeps alpha first, so offset 0 gets 0xFF.
            packPixels(luma, bits, stride, 0, 4, true);
            break;
        default:  // planar: the first plane is luma
            packPixels(luma, bits, stride, 0, 1, false);
            break;
    }
    frame.unmap();
    if (withTime) {
        // Start times are in microseconds.
        frame.setStartTime(static_cast<qint64>(luma.timeMs * 1000));
    }
    return frame;
}

void feedScene(const LightScene& scene, QVideoFrameFormat::PixelFormat format, QVideoSink& sink) {
    SceneCamera camera(scene);
    while (camera.nextTimeMs() < camera.endMs()) {
        sink.setVideoFrame(videoFrameOf(camera.next(), format));
    }
}

LightScene flashingScene(const char* text, int wordsPerMinute) {
    LightScene scene;
    scene.noise = 4;
    // Noise 4, and a first mark at 1011 ms, which falls part-way into a 33 ms frame at the default
    // 30 fps.
    scene.lit = litSpans(text, usualPlan(wordsPerMinute), 1011);
    return scene;
}

}  // namespace blinkora::testing
