#pragma once

#include <pulse/sample.h>

#include <chrono>
#include <cstddef>
#include <optional>

struct pa_simple;

namespace blinkora {

// A playback stream through PulseAudio's simple API, opened when first needed and used by one
// thread. A refused connection or a failed write leaves it closed, and it is not tried again
// sooner than kRetryAfter, so that sounding at speed without a sound server costs nothing. The
// first refusal since the stream last opened is written to the log as "<what> off: <reason>".
class PulsePlayback {
public:
    static constexpr auto kRetryAfter = std::chrono::seconds(1);

    // streamName: what the sound server's mixer shows; what: the log's name for the sound.
    PulsePlayback(const char* streamName, const char* what);
    ~PulsePlayback();
    PulsePlayback(const PulsePlayback&) = delete;
    PulsePlayback& operator=(const PulsePlayback&) = delete;

    // Opens the stream unless it is open, kept `latencyUs` ahead of the server, starting once
    // `startUs` is written. False while it cannot be opened.
    bool open(const pa_sample_spec& format, pa_usec_t latencyUs, pa_usec_t startUs);
    // Blocks while the stream is full, which paces the writer to the sound card.
    bool write(const void* data, std::size_t bytes);
    // Throws away what is written and not yet played.
    bool flush();
    // Closes an open stream; the next open() may follow at once.
    void close();
    bool isOpen() const { return stream_ != nullptr; }

private:
    bool failed();

    const char* streamName_;
    const char* what_;
    pa_simple* stream_ = nullptr;
    std::optional<std::chrono::steady_clock::time_point> lastFailure_;
    bool warned_ = false;
};

}  // namespace blinkora
