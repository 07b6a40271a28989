// blinkora-read VIDEO [--region X,Y,W,H]: prints the Morse text a lamp flashes in a video file.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/read_command.h"
#include "engine/light/light_reader.h"
#include "engine/text/errors.h"
#include "platform/ffmpeg_video_file.h"

namespace {

using namespace blinkora;

// Files shorter than this are read before anyone would look at a progress line.
constexpr double kLongFileMs = 60'000;
// The progress line is redrawn at most once per this much of the clip.
constexpr double kProgressStepMs = 5'000;

class Progress {
public:
    explicit Progress(double durationMs)
        : durationMs_(durationMs), shown_(durationMs >= kLongFileMs && isatty(STDERR_FILENO)) {}
    ~Progress() {
        if (drawn_) {
            std::fputs("\r\033[K", stderr);
        }
    }
    void at(double timeMs) {
        if (!shown_ || timeMs < nextMs_) {
            return;
        }
        nextMs_ = timeMs + kProgressStepMs;
        std::fprintf(stderr, "\rReading: %3.0f %% (%.0f s of %.0f s)", 100 * timeMs / durationMs_,
                     timeMs / 1000, durationMs_ / 1000);
        drawn_ = true;
    }

private:
    double durationMs_;
    bool shown_;
    bool drawn_ = false;
    double nextMs_ = 0;
};

// Prints symbols as they are read: characters as they stand, a single space between words.
class TextPrinter {
public:
    void print(ReadSymbol symbol) {
        if (symbol.kind == ReadSymbol::Kind::WordSpace) {
            spacePending_ = printed_;
            return;
        }
        if (spacePending_) {
            std::fputc(' ', stdout);
            spacePending_ = false;
        }
        std::fputs(utf8Of(symbol.code).c_str(), stdout);
        std::fflush(stdout);
        printed_ = true;
    }
    void end() { std::fputc('\n', stdout); }

private:
    bool printed_ = false;
    bool spacePending_ = false;
};

int readVideo(const ReadRequest& request) {
    FfmpegVideoFile video(request.videoPath);
    TextPrinter printer;
    LightReader reader([&](ReadSymbol s) { printer.print(s); });
    if (request.region) {
        reader.detector().useRegion(*request.region);
    }
    Progress progress(video.durationMs());
    LumaFrame frame;
    while (video.next(frame)) {
        reader.addFrame(frame);
        progress.at(frame.timeMs);
    }
    reader.finish();
    printer.end();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const ReadRequest request =
            parseReadArguments(std::vector<std::string>(argv + 1, argv + argc));
        try {
            return readVideo(request);
        } catch (const Error& e) {
            std::fflush(stdout);
            std::fprintf(stderr, "blinkora-read: %s\n", e.what());
            return 1;
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "blinkora-read: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "blinkora-read: %s\n", e.what());
        return 1;
    }
}
