#pragma once

#include <string>

namespace blinkora::bench {

// unixcw's adaptive receiver (libcw) behind the same calls as MorseReader, for comparison.
// libcw keeps one receiver per process: only one LibcwReader may exist at a time. What it
// reads is mapped through the program's own pattern table (codeForMarks), since libcw's table
// is the standard one. Single-threaded; times in ms, not going backwards.
class LibcwReader {
public:
    // startWpm: libcw's starting speed (it is told it, and adapts from there; clamped to 4-60).
    explicit LibcwReader(int startWpm);
    LibcwReader(const LibcwReader&) = delete;
    LibcwReader& operator=(const LibcwReader&) = delete;

    void light(bool lit, double timeMs);
    // Completes the character and word pending at nowMs. Call it before the reader goes.
    void finish(double nowMs);
    // What was read: codes, and ' ' for a word space.
    const std::string& text() const { return text_; }

private:
    void poll(double timeMs);

    double offsetMs_;
    bool lit_ = false;
    std::string text_;
};

}  // namespace blinkora::bench
