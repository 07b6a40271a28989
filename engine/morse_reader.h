#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace blinkora {

// One thing the reader has read. Character carries the Windows-1252 code the program's own
// pattern table gives for the marks read (kUnreadable for marks no character has); WordSpace
// is one word gap.
struct ReadSymbol {
    enum class Kind { Character, WordSpace };
    Kind kind = Kind::Character;
    std::uint8_t code = 0;
    friend bool operator==(const ReadSymbol&, const ReadSymbol&) = default;
};

// The placeholder for marks that spell no character of the pattern table.
inline constexpr std::uint8_t kUnreadable = '*';

// What the reader measured of the sender's timing, all in milliseconds; 0 where nothing of that
// kind has been seen yet.
struct ReaderTiming {
    double dotMs = 0;           // the current estimate of one dot's lit time
    double dashMs = 0;          // the current estimate of one dash's lit time
    double markGapMs = 0;       // dark inside a character
    double charGapMs = 0;       // dark between characters
    double wordGapMs = 0;       // dark between words
    double wordsPerMinute = 0;  // 1200 / dotMs
};

// Reads Morse from the on/off changes of a light or a key: adaptive to the speed, tolerant of a
// hand's jitter, and written for either timing style (the usual one and the program's own,
// where dark inside a character may be as long as a dot or as a dash, and the character gap is
// set on its own). Single-threaded; times are milliseconds on any monotonic scale and must not
// go backwards. Every call runs in well under a microsecond on average.
class MorseReader {
public:
    using Sink = std::function<void(ReadSymbol)>;

    // sink receives each symbol as soon as it is complete (called from inside light()/idle()).
    explicit MorseReader(Sink sink);

    // The light became lit (true) or dark (false) at timeMs. A repeated state is ignored. A
    // flicker shorter than a fraction of a dot is not taken as a mark or a gap.
    void light(bool lit, double timeMs);
    // Time has reached nowMs with no change: completes a character or a word whose gap has
    // lasted long enough. Call it now and then (every frame, every 10 ms) while dark.
    void idle(double nowMs);
    // Ends the input: completes whatever is pending, as a long dark would.
    void finish(double nowMs);
    // Forgets the speed and everything pending; the next mark starts afresh.
    void reset();

    ReaderTiming timing() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace blinkora
