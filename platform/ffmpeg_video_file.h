#pragma once

#include <memory>
#include <string>

#include "engine/light/light_types.h"

namespace blinkora {

// A video file decoded with FFmpeg's libraries, frame after frame, as fast as the processor
// allows. Streams: memory stays the same whatever the clip's length. Each frame comes as its luma
// (the Y plane of YUV video as it is; other pictures converted to grey) with its presentation
// time in milliseconds from the stream's time stamps (a variable frame rate is kept). Not
// thread-safe; use one object from one thread.
class FfmpegVideoFile {
public:
    // Opens the file's first video stream. Throws Error with a one-line reason, naming the file,
    // when it is missing, unreadable or holds no video it can decode.
    explicit FfmpegVideoFile(const std::string& path);
    ~FfmpegVideoFile();
    FfmpegVideoFile(const FfmpegVideoFile&) = delete;
    FfmpegVideoFile& operator=(const FfmpegVideoFile&) = delete;

    // Decodes the next frame into frame, whose pixels stay valid until the next call. Returns
    // false at the end of the stream. Throws Error when the file turns out damaged part-way.
    bool next(LumaFrame& frame);

    // The stream's length in milliseconds as its container states it; 0 when unknown.
    double durationMs() const;

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace blinkora
