#include "bench/libcw_reader.h"

#include <libcw.h>
#include <sys/time.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>

#include "engine/morse/marks_to_code.h"
#include "engine/reading/morse_reader.h"

namespace blinkora::bench {
namespace {

// libcw's receiver outlives each LibcwReader and mistrusts a time before the last one it saw:
// each reader's times are moved past those of the readers before it.
double nextFreeMs = 0;

// libcw works in whole microseconds.
timeval toTimeval(double timeMs) {
    const auto us = static_cast<long long>(std::llround(timeMs * 1000)) + 1'000'000'000LL;
    return timeval{static_cast<time_t>(us / 1'000'000), static_cast<suseconds_t>(us % 1'000'000)};
}

}  // namespace

LibcwReader::LibcwReader(int startWpm) : offsetMs_(nextFreeMs) {
    cw_reset_receive();
    cw_disable_adaptive_receive();
    cw_set_receive_speed(std::clamp(startWpm, CW_SPEED_MIN, CW_SPEED_MAX));
    cw_enable_adaptive_receive();
    cw_reset_receive_statistics();
}

void LibcwReader::light(bool lit, double timeMs) {
    if (lit == lit_) {
        return;
    }
    lit_ = lit;
    const timeval when = toTimeval(timeMs + offsetMs_);
    if (lit) {
        poll(timeMs);  // the gap just ended may have completed a character or a word
        cw_start_receive_tone(&when);
    } else {
        cw_end_receive_tone(&when);
    }
}

void LibcwReader::finish(double nowMs) {
    if (lit_) {
        light(false, nowMs);
    }
    const double endMs = nowMs + 60'000;
    poll(endMs);
    nextFreeMs = endMs + offsetMs_ + 60'000;
}

void LibcwReader::poll(double timeMs) {
    const timeval when = toTimeval(timeMs + offsetMs_);
    std::array<char, 256> representation{};
    bool endOfWord = false;
    bool error = false;
    if (cw_receive_representation(&when, representation.data(), &endOfWord, &error) != CW_SUCCESS) {
        if (errno != EAGAIN) {  // EAGAIN: still inside a character
            cw_clear_receive_buffer();
        }
        return;
    }
    text_.push_back(static_cast<char>(error ? kUnreadable : codeForMarks(representation.data())));
    if (endOfWord) {
        text_.push_back(' ');
    }
    cw_clear_receive_buffer();
}

}  // namespace blinkora::bench
