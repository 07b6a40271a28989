/*
 * Wraps one PulseAudio simple-API playback stream. open() connects on demand, and after a refusal
 * it answers false without trying again until kRetryAfter has passed. write() and flush() act only
 * on an open stream, and any failure of theirs goes through failed(), which closes the stream and
 * starts the same retry delay.
 */
#include "platform/pulse_playback.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QtGlobal>
#include <cstdint>

namespace blinkora {

PulsePlayback::PulsePlayback(const char* streamName, const char* what)
    : streamName_(streamName), what_(what) {}

PulsePlayback::~PulsePlayback() {
    close();
}

bool PulsePlayback::open(const pa_sample_spec& format, pa_usec_t latencyUs, pa_usec_t startUs) {
    if (stream_ != nullptr) {
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (lastFailure_ && now - *lastFailure_ < kRetryAfter) {
        return false;
    }
    // Fields set to -1 are left to the server. tlength sets how far ahead of the server the stream
    // is kept, and prebuf how much must be written before playback begins: 20 000 us of 48 kHz
    // mono S16 is 960 frames, or 1920 bytes.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(latencyUs, &format));
    attr.prebuf = static_cast<std::uint32_t>(pa_usec_to_bytes(startUs, &format));
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    stream_ = pa_simple_new(nullptr, "Blinkora", PA_STREAM_PLAYBACK, nullptr, streamName_, &format,
                            nullptr, &attr, &error);
    if (stream_ == nullptr) {
        lastFailure_ = now;
        // Only the first refusal after a successful open is logged, because warned_ is cleared
        // only once a stream opens.
        if (!warned_) {
            qWarning("%s off: %s", what_, pa_strerror(error));
            warned_ = true;
        }
        return false;
    }
    lastFailure_.reset();
    warned_ = false;
    return true;
}

bool PulsePlayback::write(const void* data, std::size_t bytes) {
    int error = 0;
    // With no stream nothing is written; a failing write calls failed(), which closes the stream
    // and makes the result false.
    return stream_ != nullptr && (pa_simple_write(stream_, data, bytes, &error) == 0 || failed());
}

bool PulsePlayback::flush() {
    int error = 0;
    return stream_ != nullptr && (pa_simple_flush(stream_, &error) == 0 || failed());
}

void PulsePlayback::close() {
    if (stream_ != nullptr) {
        pa_simple_free(stream_);
        stream_ = nullptr;
    }
}

bool PulsePlayback::failed() {
    close();
    lastFailure_ = std::chrono::steady_clock::now();
    return false;
}

}  // namespace blinkora
