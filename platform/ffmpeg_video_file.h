#pragma once

#include <memory>
#include <string>

#include "engine/light/light_types.h"

namespace blinkora {

// A video file decoded with FFmpeg's libraries, frame after frame, as fast as the processor
// allows. Streams: memory stays the same whatever the clip's length. Each frame comes as its luma
// (the Y plane of YUV video as it is; other pictures converted to grey) with its presentation
// time in milliseconds from the stream's time stamps (a variable frame rate is kept), turned
// upright as a player shows it when the stream carries a display rotation (phones store one
// for a clip filmed on its side). Not thread-safe; use one object from one thread.
class FfmpegVideoFile {
public:
    // Opens the file's first video stream. The path is a file's name and nothing else (no
    // FFmpeg protocol such as "pipe:" or "http:", no image sequence pattern). Throws Error with
    // a one-line reason, naming the file, when it is missing, unreadable or holds no video it
    // can decode.
    explicit FfmpegVideoFile(const std::string& path);
    // Reads the video from standard input instead (a pipe, a live stream; a container that can
    // be read front to back without seeking, such as Matroska). Errors name "standard input".
    struct StandardInput {};
    explicit FfmpegVideoFile(StandardInput);
    ~FfmpegVideoFile();
    FfmpegVideoFile(const FfmpegVideoFile&) = delete;
    FfmpegVideoFile& operator=(const FfmpegVideoFile&) = delete;

    // Decodes the next frame into frame, whose pixels stay valid until the next call. Returns
    // false at the end of the stream. Throws Error when the file turns out damaged part-way.
    bool next(LumaFrame& frame);

    // The stream's length in milliseconds as its container states it; 0 when unknown.
    double durationMs() const;
    // The size of the pictures next() gives, in pixels, as shown (after the display rotation).
    int width() const;
    int height() const;
    // What the errors call the video: the path given, or "standard input".
    const std::string& name() const;

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace blinkora
