// Video files as the light reader sees them: a clip's display rotation turns its pictures as
// FFmpeg's own player shows them, whichever way it turns; a path is a file's name and nothing
// else; standard input is read as a stream.

#include "platform/ffmpeg_video_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/text/errors.h"
#include "platform/luma_turn.h"

namespace blinkora {
namespace {

// A folder of the test's own with a 64 x 48 test picture clip, removed at the end.
class Clips {
public:
    Clips() {
        char pattern[] = "/tmp/blinkora-video-file-XXXXXX";
        folder_ = mkdtemp(pattern);
        ffmpeg("-f lavfi -i testsrc=size=64x48:rate=10 -t 1 -c:v libx264 -pix_fmt yuv420p '" +
               path("plain.mp4") + "'");
    }
    ~Clips() { std::system(("rm -rf '" + folder_ + "'").c_str()); }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    void ffmpeg(const std::string& arguments) const {
        const std::string command = "ffmpeg -nostdin -v error -y " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // The first picture's luma as the ffmpeg command shows the clip (turned by its rotation).
    std::vector<std::uint8_t> shownLuma(const std::string& clip, int width, int height) const {
        ffmpeg("-i '" + clip + "' -frames:v 1 -f rawvideo -pix_fmt yuv420p '" + path("shown") +
               "'");
        std::ifstream in(path("shown"), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        bytes.resize(static_cast<std::size_t>(width) * height);  // the Y plane comes first
        return bytes;
    }

private:
    std::string folder_;
};

std::vector<std::uint8_t> pixelsOf(const LumaFrame& frame) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
        pixels.insert(pixels.end(), row, row + frame.width);
    }
    return pixels;
}

struct RotationCase {
    const char* name;
    int rotateTag;  // the -metadata:s:v rotate= value the clip is made with
    int width;      // of the picture as shown
    int height;
    friend void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }
};

class DisplayRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(DisplayRotation, PicturesComeAsFfmpegShowsThem) {
    const Clips clips;
    const RotationCase& c = GetParam();
    const std::string clip = clips.path("turned.mp4");
    clips.ffmpeg("-i '" + clips.path("plain.mp4") + "' -c copy -metadata:s:v rotate=" +
                 std::to_string(c.rotateTag) + " '" + clip + "'");
    FfmpegVideoFile video(clip);
    EXPECT_EQ(video.width(), c.width);
    EXPECT_EQ(video.height(), c.height);
    LumaFrame frame;
    ASSERT_TRUE(video.next(frame));
    ASSERT_EQ(frame.width, c.width);
    ASSERT_EQ(frame.height, c.height);
    EXPECT_EQ(pixelsOf(frame), clips.shownLuma(clip, c.width, c.height));
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayRotation,
                         ::testing::Values(RotationCase{"None", 0, 64, 48},
                                           RotationCase{"Quarter", 90, 48, 64},
                                           RotationCase{"Half", 180, 64, 48},
                                           RotationCase{"ThreeQuarters", 270, 48, 64}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TurnLuma, TurnsAPictureClockwiseByQuarters) {
    // 3 x 2, with a stride wider than the picture.
    const std::uint8_t pixels[] = {1, 2, 3, 0, 4, 5, 6, 0};
    const LumaFrame frame{pixels, 3, 2, 4, 40.0};
    const struct {
        int turns;
        int width;
        std::vector<std::uint8_t> pixels;
    } cases[] = {{1, 2, {4, 1, 5, 2, 6, 3}},
                 {2, 3, {6, 5, 4, 3, 2, 1}},
                 {3, 2, {3, 6, 2, 5, 1, 4}},
                 {-1, 2, {3, 6, 2, 5, 1, 4}}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> buffer;
        const LumaFrame turned = turnLuma(frame, c.turns, buffer);
        EXPECT_EQ(turned.width, c.width) << c.turns;
        EXPECT_EQ(pixelsOf(turned), c.pixels) << c.turns;
        EXPECT_EQ(turned.timeMs, 40.0);
    }
}

TEST(FfmpegVideoFilePath, IsAFileNameAndNoProtocol) {
    const Clips clips;
    for (const char* name : {"pipe:0", "concat:a|b"}) {
        try {
            FfmpegVideoFile video(name);
            ADD_FAILURE() << name << " was opened";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "cannot read " + std::string(name) + ": No such file or directory");
        }
    }
}

}  // namespace
}  // namespace blinkora
