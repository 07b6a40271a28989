// blinkora-read [--region X,Y,W,H] VIDEO: prints the Morse text a lamp flashes in a video file
// or on standard input. The exit statuses are ReadStatus (cli/read_command.h).

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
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

// Draws a progress line on standard error only for clips of at least 60 s, and only when standard
// error is a terminal.
class Progress {
public:
    explicit Progress(double durationMs)
        : durationMs_(durationMs), shown_(durationMs >= kLongFileMs && isatty(STDERR_FILENO)) {}
    // Erases the drawn line with a carriage return and clear-to-end-of-line, so it does not stay
    // mixed with later output.
    ~Progress() {
        if (drawn_) {
            std::fputs("\r\033[K", stderr);
        }
    }
    // The first call with shown_ set draws at once, and the next redraw waits until timeMs reaches
    // 5000 ms later. A zero duration never gets here, since it leaves shown_ false, so the
    // division is safe.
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
    // A word space only marks one as pending, and only after something has been printed. Leading
    // spaces are therefore dropped, repeated ones collapse into one, and a trailing one is never
    // printed. Each character is flushed so it appears as soon as it is read.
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
    bool printedAny() const { return printed_; }
    // The closing line break is written only if text was printed, so a failed read leaves standard
    // output empty.
    void end() {
        if (printed_) {
            std::fputc('\n', stdout);
        }
    }

private:
    bool printed_ = false;
    bool spacePending_ = false;
};

std::unique_ptr<FfmpegVideoFile> openVideo(const std::string& path) {
    if (path == kStandardInput) {
        return std::make_unique<FfmpegVideoFile>(FfmpegVideoFile::StandardInput{});
    }
    return std::make_unique<FfmpegVideoFile>(path);
}

// Subtracting instead of adding avoids overflow with large X or W. In a 640-wide picture, X 600
// with W 40 fits, and W 41 does not.
bool fits(const PixelRect& region, int width, int height) {
    return region.x < width && region.y < height && region.width <= width - region.x &&
           region.height <= height - region.y;
}

// Fewer than two decoded frames means the input was a single picture, which the message adds.
int sayNoMorse(const FfmpegVideoFile& video, long frames) {
    std::fprintf(stderr, "blinkora-read: no Morse found in %s%s\n", video.name().c_str(),
                 frames < 2 ? ": it is a still picture" : "");
    return kNoMorseFound;
}

// The region is checked against the opened picture, so a misfit exits with status 2 even though
// the video itself was read. finish lets the reader emit symbols still pending at the end. No
// printed character gives status 3.
int readVideo(const ReadRequest& request) {
    const std::unique_ptr<FfmpegVideoFile> video = openVideo(request.videoPath);
    TextPrinter printer;
    // The callback holds printer by reference; printer is declared first, so it outlives the
    // reader.
    LightReader reader([&](ReadSymbol s) { printer.print(s); });
    if (const std::optional<PixelRect>& r = request.region) {
        if (!fits(*r, video->width(), video->height())) {
            std::fprintf(
                stderr, "blinkora-read: --region %d,%d,%d,%d does not fit in the %d x %d picture\n",
                r->x, r->y, r->width, r->height, video->width(), video->height());
            return kBadCommandLine;
        }
        reader.detector().useRegion(*r);
    }
    Progress progress(video->durationMs());
    LumaFrame frame;
    long frames = 0;
    while (video->next(frame)) {
        reader.addFrame(frame);
        progress.at(frame.timeMs);
        ++frames;
    }
    reader.finish();
    if (!printer.printedAny()) {
        return sayNoMorse(*video, frames);
    }
    printer.end();
    return kMorseRead;
}

// Usage and version return 0 without opening any video.
int run(const ReadRequest& request) {
    switch (request.action) {
        case ReadRequest::Action::ShowUsage:
            std::fputs(readUsage().c_str(), stdout);
            return kMorseRead;
        case ReadRequest::Action::ShowVersion:
            std::puts("blinkora-read " BLINKORA_VERSION);
            return kMorseRead;
        case ReadRequest::Action::Read:
            break;
    }
    try {
        return readVideo(request);
    } catch (const Error& e) {
        // Flushing the characters printed so far first keeps them ahead of the error message on a
        // shared terminal.
        std::fflush(stdout);
        std::fprintf(stderr, "blinkora-read: %s\n", e.what());
        return kVideoUnreadable;
    }
}

}  // namespace

// run catches Error from reading, so an Error arriving here comes from parsing the arguments
// (status 2); any other std::exception gives status 1.
int main(int argc, char** argv) {
    try {
        return run(parseReadArguments(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const Error& e) {
        std::fprintf(stderr, "blinkora-read: %s\n", e.what());
        return kBadCommandLine;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "blinkora-read: %s\n", e.what());
        return kVideoUnreadable;
    }
}
