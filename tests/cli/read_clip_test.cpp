// blinkora-read on real video files: clips made here (frames from light_clip_maker, encoded by
// the ffmpeg command into MP4/H.264), each with one of the difficulties a filmed lamp brings.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of this test process's own, removed at the end.
class ClipFolder {
public:
    ClipFolder() {
        char pattern[] = "/tmp/blinkora-clips-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~ClipFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

Outcome runShell(const std::string& command, const ClipFolder& folder) {
    const std::string out = folder.file("stdout"), err = folder.file("stderr");
    Outcome r;
    const int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

Outcome readVideo(const std::string& arguments, const ClipFolder& folder) {
    return runShell(std::string(BLINKORA_READ) + " " + arguments, folder);
}

struct ClipCase {
    const char* name;
    const char* text;
    const char* options;  // light_clip_maker's, beside the text
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

std::string encodeClip(const ClipCase& c, const ClipFolder& folder) {
    std::string size = "320x240";
    if (const char* s = std::strstr(c.options, "--size ")) {
        size = std::string(s + 7, std::strcspn(s + 7, " "));
    }
    const std::string clip = folder.file(std::string(c.name) + ".mp4");
    const std::string command = std::string(LIGHT_CLIP_MAKER) + " " + c.options + " '" + c.text +
                                "' | ffmpeg -nostdin -v error -y -f rawvideo -pix_fmt gray -s " +
                                size + " -r 30 -i - -c:v libx264 -preset veryfast -pix_fmt " +
                                "yuv420p '" + clip + "'";
    const Outcome r = runShell(command, folder);
    EXPECT_EQ(r.status, 0) << r.err;
    return clip;
}

class ReadClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ReadClip, PrintsTheTextFlashed) {
    const ClipFolder folder;
    const std::string clip = encodeClip(GetParam(), folder);
    const Outcome r = readVideo("'" + clip + "'", folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(GetParam().text) + "\n");
    EXPECT_EQ(r.err, "");
}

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

TEST(ReadClipRegion, ARegionReadsOnlyWhatIsInside) {
    const ClipFolder folder;
    const std::string clip = encodeClip({"Region", "sos", "--wpm 12 --steady"}, folder);
    const Outcome lamp = readVideo("--region 196,76,32,32 '" + clip + "'", folder);
    EXPECT_EQ(lamp.status, 0) << lamp.err;
    EXPECT_EQ(lamp.out, "sos\n");
    const Outcome steady = readVideo("--region=36,146,40,40 '" + clip + "'", folder);
    EXPECT_EQ(steady.status, 0) << steady.err;
    EXPECT_EQ(steady.out, "\n");
}

struct FailureCase {
    const char* name;
    std::string arguments;
    int status;
    const char* reason;  // the one line on standard error
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class ReadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReadFailure, ExitsWithAOneLineReason) {
    const ClipFolder folder;
    std::ofstream(folder.file("notes.txt")) << "these are notes, not a video\n";
    std::ofstream(folder.file("empty.mp4"));
    std::string arguments = GetParam().arguments;
    for (std::size_t at; (at = arguments.find("DIR")) != std::string::npos;) {
        arguments.replace(at, 3, folder.file(""));
    }
    std::string reason = GetParam().reason;
    for (std::size_t at; (at = reason.find("DIR")) != std::string::npos;) {
        reason.replace(at, 3, folder.file(""));
    }
    const Outcome r = readVideo(arguments, folder);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "blinkora-read: " + reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailure,
    ::testing::Values(
        FailureCase{"MissingFile", "DIRnone.mp4", 1,
                    "cannot read DIRnone.mp4: No such file or directory"},
        FailureCase{"NotAVideo", "DIRnotes.txt", 1,
                    "cannot read DIRnotes.txt: Invalid data found when processing input"},
        FailureCase{"EmptyFile", "DIRempty.mp4", 1,
                    "cannot read DIRempty.mp4: Invalid data found when processing input"},
        FailureCase{"NoVideoGiven", "", 2,
                    "no video given (usage: blinkora-read VIDEO [--region X,Y,W,H])"},
        FailureCase{"BadRegion", "--region 1,2,3 DIRnone.mp4", 2,
                    "--region wants X,Y,W,H in pixels, got \"1,2,3\""},
        FailureCase{"EmptyRegion", "--region 1,2,0,4 DIRnone.mp4", 2,
                    "--region wants X,Y >= 0 and W,H > 0, got \"1,2,0,4\""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
