// blinkora-read's command line as a table: the arguments, and what it prints on standard output
// and standard error and its exit status. The videos are made once: a clip flashing "sos" with a
// steady lamp beside it, the same clip as Matroska (for a pipe), carrying a display rotation, and
// as a still picture.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "cli/read_command.h"
#include "clip_runs.h"

namespace blinkora::testing {
namespace {

// Where the lamp flashing "sos" is, and the steady lamp, in the 320 x 240 clip.
constexpr const char* kLamp = "196,76,32,32";
constexpr const char* kSteadyLamp = "36,146,40,40";
// The flashing lamp in the clip turned a quarter counter-clockwise for showing (240 x 320).
constexpr const char* kLampTurned = "76,92,32,32";

class Videos {
public:
    Videos() {
        const std::string clip = encodeClip("sos", "sos", "--wpm 12 --steady", folder);
        const auto ffmpeg = [&](const std::string& arguments) {
            const Outcome r =
                runShell("ffmpeg -nostdin -v error -y -i '" + clip + "' " + arguments, folder);
            EXPECT_EQ(r.status, 0) << r.err;
        };
        ffmpeg("-c copy '" + folder.file("sos.mkv") + "'");
        ffmpeg("-c copy -metadata:s:v rotate=90 '" + folder.file("turned.mp4") + "'");
        ffmpeg("-frames:v 1 '" + folder.file("still.png") + "'");
        std::ofstream(folder.file("notes.txt")) << "these are notes, not a video\n";
        std::ofstream(folder.file("empty.mp4"));
    }
    ClipFolder folder;
};

struct CommandCase {
    const char* name;
    std::string arguments;  // DIR stands for the videos' folder, with its closing slash
    std::string out;        // USAGE stands for the usage
    std::string err;
    int status;
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class CommandLine : public ::testing::TestWithParam<CommandCase> {
protected:
    static void SetUpTestSuite() { videos_ = std::make_unique<Videos>(); }
    static void TearDownTestSuite() { videos_.reset(); }
    static std::unique_ptr<Videos> videos_;
};

std::unique_ptr<Videos> CommandLine::videos_;

TEST_P(CommandLine, PrintsAndEndsAsListed) {
    const CommandCase& c = GetParam();
    const std::string dir = videos_->folder.file("");
    const Outcome r = readVideo(replaced(c.arguments, "DIR", dir), videos_->folder);
    EXPECT_EQ(r.out, replaced(c.out, "USAGE", readUsage()));
    EXPECT_EQ(r.err, replaced(c.err, "DIR", dir));
    EXPECT_EQ(r.status, c.status);
}

const std::string kUsageLine = " (usage: blinkora-read VIDEO [--region X,Y,W,H])";

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandCase{"Help", "--help", "USAGE", "", kMorseRead},
        CommandCase{"ShortHelp", "-h", "USAGE", "", kMorseRead},
        CommandCase{"HelpBesideAVideo", "DIRsos.mp4 -h", "USAGE", "", kMorseRead},
        CommandCase{"Version", "--version", "blinkora-read 3.03\n", "", kMorseRead},
        CommandCase{"Clip", "DIRsos.mp4", "sos\n", "", kMorseRead},
        CommandCase{"RegionOfTheLamp", std::string("--region ") + kLamp + " DIRsos.mp4", "sos\n",
                    "", kMorseRead},
        CommandCase{"RegionOfTheSteadyLamp", std::string("--region=") + kSteadyLamp + " DIRsos.mp4",
                    "", "blinkora-read: no Morse found in DIRsos.mp4\n", kNoMorseFound},
        CommandCase{"StillPicture", "DIRstill.png", "",
                    "blinkora-read: no Morse found in DIRstill.png: it is a still picture\n",
                    kNoMorseFound},
        CommandCase{"StandardInput", "- <DIRsos.mkv", "sos\n", "", kMorseRead},
        CommandCase{"StandardInputNotAVideo", "- <DIRnotes.txt", "",
                    "blinkora-read: cannot read standard input: Invalid data found when "
                    "processing input\n",
                    kVideoUnreadable},
        CommandCase{"TurnedClipRegionAsShown",
                    std::string("--region ") + kLampTurned + " DIRturned.mp4", "sos\n", "",
                    kMorseRead},
        CommandCase{"TurnedClipRegionAsStored", std::string("--region ") + kLamp + " DIRturned.mp4",
                    "", "blinkora-read: no Morse found in DIRturned.mp4\n", kNoMorseFound},
        CommandCase{"RegionOutside", "--region 320,0,10,10 DIRsos.mp4", "",
                    "blinkora-read: --region 320,0,10,10 does not fit in the 320 x 240 picture\n",
                    kBadCommandLine},
        CommandCase{"RegionPartlyOutside", "--region 300,100,40,40 DIRsos.mp4", "",
                    "blinkora-read: --region 300,100,40,40 does not fit in the 320 x 240 "
                    "picture\n",
                    kBadCommandLine},
        CommandCase{"RegionOutsideTheTurnedPicture", "--region 250,10,20,20 DIRturned.mp4", "",
                    "blinkora-read: --region 250,10,20,20 does not fit in the 240 x 320 picture\n",
                    kBadCommandLine},
        CommandCase{"MissingFile", "DIRnone.mp4", "",
                    "blinkora-read: cannot read DIRnone.mp4: No such file or directory\n",
                    kVideoUnreadable},
        CommandCase{"ProtocolNameIsAFileName", "pipe:0 <DIRsos.mkv", "",
                    "blinkora-read: cannot read pipe:0: No such file or directory\n",
                    kVideoUnreadable},
        CommandCase{"NotAVideo", "DIRnotes.txt", "",
                    "blinkora-read: cannot read DIRnotes.txt: Invalid data found when processing "
                    "input\n",
                    kVideoUnreadable},
        CommandCase{"EmptyFile", "DIRempty.mp4", "",
                    "blinkora-read: cannot read DIRempty.mp4: Invalid data found when processing "
                    "input\n",
                    kVideoUnreadable},
        CommandCase{"NoVideoGiven", "", "", "blinkora-read: no video given" + kUsageLine + "\n",
                    kBadCommandLine},
        CommandCase{"TwoVideos", "DIRsos.mp4 DIRsos.mkv", "",
                    "blinkora-read: one video at a time" + kUsageLine + "\n", kBadCommandLine},
        CommandCase{"UnknownOption", "--fast DIRsos.mp4", "",
                    "blinkora-read: unknown option --fast" + kUsageLine + "\n", kBadCommandLine},
        CommandCase{"BadRegion", "--region 1,2,3 DIRnone.mp4", "",
                    "blinkora-read: --region wants X,Y,W,H in pixels, got \"1,2,3\"\n",
                    kBadCommandLine},
        CommandCase{"EmptyRegion", "--region 1,2,0,4 DIRnone.mp4", "",
                    "blinkora-read: --region wants X,Y >= 0 and W,H > 0, got \"1,2,0,4\"\n",
                    kBadCommandLine}),
    [](const auto& row) { return std::string(row.param.name); });

// blinkora-read started on the ends of two pipes: one it reads the video from, one it prints to.
class PipedRead {
public:
    PipedRead() {
        // A reader that ends early makes a write fail rather than end the test.
        signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (const int fd : {in[0], in[1], out[0], out[1]}) {
                close(fd);
            }
            execl(BLINKORA_READ, BLINKORA_READ, "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        video_ = in[1];
        printed_ = out[0];
    }
    ~PipedRead() {
        close(video_);
        close(printed_);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    void send(const std::string& bytes) const {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = write(video_, bytes.data() + sent, bytes.size() - sent);
            ASSERT_GT(n, 0);
            sent += static_cast<std::size_t>(n);
        }
    }
    // What it has printed once that starts with `wanted` or stopped growing for `quietMs`.
    std::string printedUntil(const std::string& wanted, int quietMs) const {
        std::string text;
        pollfd p{printed_, POLLIN, 0};
        while (text.rfind(wanted, 0) != 0 && poll(&p, 1, quietMs) > 0) {
            char chunk[256];
            const ssize_t n = read(printed_, chunk, sizeof chunk);
            if (n <= 0) {
                break;
            }
            text.append(chunk, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    pid_t pid_ = -1;
    int video_ = -1;
    int printed_ = -1;
};

TEST(ReadFromAPipe, PrintsCharactersBeforeTheStreamEnds) {
    const Videos videos;
    std::ifstream clip(videos.folder.file("sos.mkv"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(clip)), {});
    const PipedRead reading;
    reading.send(bytes);
    // The pipe stays open, as a live stream's does: the characters of all but the end of the
    // clip come out now. Long enough never to be reached unless the characters are held back.
    EXPECT_EQ(reading.printedUntil("so", 60'000).substr(0, 2), "so");
}

}  // namespace
}  // namespace blinkora::testing
