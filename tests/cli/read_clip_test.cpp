// blinkora-read on real video files: clips made here (frames from light_clip_maker, encoded by
// the ffmpeg command into MP4/H.264), each with one of the difficulties a filmed lamp brings.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "clip_runs.h"

namespace blinkora::testing {
namespace {

// One synthetic clip: the test's name, which also names the clip file, the text to flash, and
// light_clip_maker's options.
struct ClipCase {
    const char* name;
    const char* text;
    const char* options;  // light_clip_maker's, beside the text
    // Makes gtest show only the case's name for a failing case.
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

class ReadClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ReadClip, PrintsTheTextFlashed) {
    // Each case gets its own folder, removed when the test ends, so clips and captured output
    // never mix between cases.
    const ClipFolder folder;
    const std::string clip =
        encodeClip(GetParam().name, GetParam().text, GetParam().options, folder);
    // The path is quoted because readVideo passes its arguments through a shell command line.
    const Outcome r = readVideo("'" + clip + "'", folder);
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole text must come out on one line, followed by a newline, with nothing on standard
    // error.
    EXPECT_EQ(r.out, std::string(GetParam().text) + "\n");
    EXPECT_EQ(r.err, "");
}

// Each name also names a test, so names must be distinct; every case but the last uses the default
// 320 x 240 size.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadClip,
    ::testing::Values(ClipCase{"Clean", "paris cq", "--wpm 12"},
                      ClipCase{"Noise", "paris cq", "--wpm 12 --noise 10"},
                      ClipCase{"Blur", "paris cq", "--wpm 12 --blur 10"},
                      ClipCase{"Shake", "paris cq", "--wpm 12 --shake 2"},
                      ClipCase{"AutomaticExposure", "paris cq", "--wpm 12 --exposure 0.35"},
                      ClipCase{"SteadyLampElsewhere", "paris cq", "--wpm 12 --steady"},
                      ClipCase{"Slowest", "ten", "--wpm 5 --noise 4"},
                      ClipCase{"DotsUnderTwoFrames", "paris 73 de sos", "--wpm 20 --noise 4"},
                      ClipCase{"ProgramSpeed6", "paris cq", "--speed 6"},
                      ClipCase{"ProgramSpeed15", "paris 73 de sos", "--speed 15 --noise 4"},
                      ClipCase{
                          "Everything640x480", "cq de paris",
                          "--wpm 18 --size 640x480 --noise 6 --blur 4 --shake 1 --exposure 0.3 "
                          "--steady"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace blinkora::testing
