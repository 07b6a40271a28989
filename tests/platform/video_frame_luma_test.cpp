// A camera frame's luma as the light reader receives it, for each pixel format a camera
// delivers: the exact bytes, the picture's size, and the frame's own time.

#include "platform/video_frame_luma.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/video_frames.h"

namespace blinkora::testing {
namespace {

// name becomes the test's name suffix through the generator at the instantiation.
struct FormatRow {
    const char* name;
    QVideoFrameFormat::PixelFormat format;
};

class LumaOfFormat : public ::testing::TestWithParam<FormatRow> {};

// An odd-sized picture whose pixels all differ, so that a wrong offset, step or stride shows.
std::vector<std::uint8_t> gradient(int width, int height) {
    // Values are 20 + (i * 7) % 220; for the 24 pixels of 6 by 4, i * 7 stays below 220, so they
    // run 20, 27, …, 181, all distinct.
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.push_back(static_cast<std::uint8_t>(20 + (i * 7) % 220));
    }
    return pixels;
}

TEST_P(LumaOfFormat, GivesEveryPixelsLumaAndTheFramesTime) {
    const int width = 6, height = 4;
    const std::vector<std::uint8_t> pixels = gradient(width, height);
    // The frame holds the gradient with a stride equal to its width and a time of 1234.5 ms, laid
    // out in the row's pixel format.
    const QVideoFrame frame =
        videoFrameOf({pixels.data(), width, height, width, 1234.5}, GetParam().format);

    std::vector<std::uint8_t> scratch, seen;
    LumaFrame got;
    // Rows are copied one at a time because luma.stride may exceed luma.width; only the first
    // width bytes of each row are kept.
    ASSERT_TRUE(withLuma(frame, 0, scratch, [&](const LumaFrame& luma) {
        got = luma;
        for (int y = 0; y < luma.height; ++y) {
            seen.insert(seen.end(), luma.pixels + y * luma.stride,
                        luma.pixels + y * luma.stride + luma.width);
        }
    }));
    EXPECT_EQ(got.width, width);
    EXPECT_EQ(got.height, height);
    EXPECT_DOUBLE_EQ(got.timeMs, 1234.5);
    // Byte for byte: every format must give back the exact luma it was built from.
    EXPECT_EQ(seen, pixels);
}

INSTANTIATE_TEST_SUITE_P(Formats, LumaOfFormat,
                         ::testing::Values(FormatRow{"NV12", QVideoFrameFormat::Format_NV12},
                                           FormatRow{"YUV420P", QVideoFrameFormat::Format_YUV420P},
                                           FormatRow{"YUYV", QVideoFrameFormat::Format_YUYV},
                                           FormatRow{"UYVY", QVideoFrameFormat::Format_UYVY},
                                           FormatRow{"BGRX", QVideoFrameFormat::Format_BGRX8888},
                                           FormatRow{"RGBA", QVideoFrameFormat::Format_RGBA8888},
                                           FormatRow{"ARGB", QVideoFrameFormat::Format_ARGB8888}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LumaOfFrame, AFrameWithoutTimeTakesTheTimeGiven) {
    const std::vector<std::uint8_t> pixels = gradient(4, 2);
    // Built with false as last argument; the 77.25 handed to withLuma must come out as the frame's
    // time.
    const QVideoFrame frame =
        videoFrameOf({pixels.data(), 4, 2, 4, 0}, QVideoFrameFormat::Format_NV12, false);
    std::vector<std::uint8_t> scratch;
    double timeMs = -1;
    withLuma(frame, 77.25, scratch, [&](const LumaFrame& luma) { timeMs = luma.timeMs; });
    EXPECT_DOUBLE_EQ(timeMs, 77.25);
}

TEST(LumaOfFrame, AnEmptyFrameIsNotRead) {
    std::vector<std::uint8_t> scratch;
    bool used = false;
    // A default QVideoFrame makes withLuma return false without calling the callback.
    EXPECT_FALSE(withLuma(QVideoFrame(), 0, scratch, [&](const LumaFrame&) { used = true; }));
    EXPECT_FALSE(used);
}

}  // namespace
}  // namespace blinkora::testing
