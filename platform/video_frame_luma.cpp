/*
 * Produces one brightness byte per pixel from a video frame. layoutOf uses the pixel format to
 * decide where luma sits in the first plane. withLuma then passes that plane on as it is, copies
 * every step-th byte into the caller's scratch buffer, or weighs RGB bytes into it; any other
 * format falls back to a QImage greyscale conversion. The LumaFrame given to use() points into the
 * mapped frame, scratch or the converted image, so it is valid only during that call.
 */
#include "platform/video_frame_luma.h"

#include <QImage>

namespace blinkora {

namespace {

// Where a pixel's brightness sits in the first plane: one byte at offset of every step bytes,
// or three colour bytes to weigh (red, green, blue at their offsets).
struct LumaLayout {
    // Convert is the default, so any format not listed in layoutOf falls back to the conversion.
    enum class Kind { Plane, Strided, Rgb, Convert };
    Kind kind = Kind::Convert;
    int offset = 0;
    int step = 1;
    int red = 0, green = 0, blue = 0;
};

LumaLayout strided(int offset, int step) {
    return {LumaLayout::Kind::Strided, offset, step};
}

LumaLayout rgb(int red, int green, int blue) {
    // weighRgb itself moves four bytes per pixel, so only the three colour offsets matter here.
    return {LumaLayout::Kind::Rgb, 0, 4, red, green, blue};
}

// Qt names 32-bit formats by their bytes' order in memory.
LumaLayout layoutOf(QVideoFrameFormat::PixelFormat format) {
    using F = QVideoFrameFormat;
    switch (format) {
        case F::Format_Y8:
        case F::Format_NV12:
        case F::Format_NV21:
        case F::Format_YUV420P:
        case F::Format_YUV422P:
        case F::Format_YV12:
        case F::Format_IMC1:
        case F::Format_IMC2:
        case F::Format_IMC3:
        case F::Format_IMC4:
            return {LumaLayout::Kind::Plane};
        case F::Format_YUYV:
            // YUYV holds Y at bytes 0 and 2 of every four, and UYVY at bytes 1 and 3.
            return strided(0, 2);
        case F::Format_UYVY:
            return strided(1, 2);
        case F::Format_AYUV:
        case F::Format_AYUV_Premultiplied:
            // AYUV is ordered A, Y, U, V, so Y is at offset 1 of each four bytes.
            return strided(1, 4);
        // Little-endian 16-bit samples whose top bits are the value: the high byte is luma.
        case F::Format_Y16:
        case F::Format_P010:
        case F::Format_P016:
            // Offset 1 reads each sample's high byte, and its low bits are dropped.
            return strided(1, 2);
        case F::Format_ARGB8888:
        case F::Format_ARGB8888_Premultiplied:
        case F::Format_XRGB8888:
            // ARGB in memory is A, R, G, B at bytes 0 to 3.
            return rgb(1, 2, 3);
        case F::Format_BGRA8888:
        case F::Format_BGRA8888_Premultiplied:
        case F::Format_BGRX8888:
            return rgb(2, 1, 0);
        case F::Format_ABGR8888:
        case F::Format_XBGR8888:
            return rgb(3, 2, 1);
        case F::Format_RGBA8888:
        case F::Format_RGBX8888:
            return rgb(0, 1, 2);
        default:
            return {};
    }
}

void pickBytes(const uchar* plane, int stride, const LumaLayout& layout, int width, int height,
               std::uint8_t* out) {
    for (int y = 0; y < height; ++y) {
        // Rows start every stride bytes, which may be more than the pixels need.
        const uchar* row = plane + static_cast<std::ptrdiff_t>(y) * stride + layout.offset;
        for (int x = 0; x < width; ++x) {
            *out++ = row[x * layout.step];
        }
    }
}

void weighRgb(const uchar* plane, int stride, const LumaLayout& layout, int width, int height,
              std::uint8_t* out) {
    for (int y = 0; y < height; ++y) {
        const uchar* p = plane + static_cast<std::ptrdiff_t>(y) * stride;
        // The weights sum to 256, so white (255, 255, 255) gives (256 × 255) >> 8 = 255 and never
        // overflows a byte.
        for (int x = 0; x < width; ++x, p += 4) {
            // 0.299, 0.587, 0.114 in 256ths.
            *out++ = static_cast<std::uint8_t>(
                (77 * p[layout.red] + 150 * p[layout.green] + 29 * p[layout.blue]) >> 8);
        }
    }
}

bool convertedLuma(const QVideoFrame& frame, double timeMs,
                   const std::function<void(const LumaFrame&)>& use) {
    const QImage grey = frame.toImage().convertToFormat(QImage::Format_Grayscale8);
    // A null image means the conversion failed, and use() is not called.
    if (grey.isNull()) {
        return false;
    }
    // The image's own bytesPerLine is passed as the stride, since its rows may be padded.
    use({grey.constBits(), grey.width(), grey.height(), static_cast<int>(grey.bytesPerLine()),
         timeMs});
    return true;
}

}  // namespace

bool withLuma(const QVideoFrame& frame, double fallbackTimeMs, std::vector<std::uint8_t>& scratch,
              const std::function<void(const LumaFrame&)>& use) {
    const double timeMs =
        frame.startTime() >= 0 ? static_cast<double>(frame.startTime()) / 1000.0 : fallbackTimeMs;
    const LumaLayout layout = layoutOf(frame.pixelFormat());
    if (layout.kind == LumaLayout::Kind::Convert) {
        return convertedLuma(frame, timeMs, use);
    }
    // map() is not const, so a copy of the frame is mapped.
    QVideoFrame mapped = frame;
    if (!mapped.map(QVideoFrame::ReadOnly)) {
        return false;
    }
    struct Unmap {
        QVideoFrame& frame;
        // The destructor runs whether withLuma returns or use() throws, so the frame is never left
        // mapped.
        ~Unmap() { frame.unmap(); }
    } unmap{mapped};
    const int width = mapped.width(), height = mapped.height();
    const uchar* plane = mapped.bits(0);
    const int stride = mapped.bytesPerLine(0);
    LumaFrame luma{plane, width, height, stride, timeMs};
    if (layout.kind != LumaLayout::Kind::Plane) {
        // The buffer is reused from frame to frame. The packed copy has a stride equal to its
        // width, which is set in the line further down.
        scratch.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (layout.kind == LumaLayout::Kind::Strided) {
            pickBytes(plane, stride, layout, width, height, scratch.data());
        } else {
            weighRgb(plane, stride, layout, width, height, scratch.data());
        }
        luma = {scratch.data(), width, height, width, timeMs};
    }
    use(luma);
    return true;
}

}  // namespace blinkora
