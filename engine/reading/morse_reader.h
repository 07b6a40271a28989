#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/morse/marks_to_code.h"
#include "engine/reading/length_bias.h"
#include "engine/reading/sender_timing.h"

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

// What the reader measured of the sender's timing, all in milliseconds; 0 where nothing of that
// kind has been seen yet.
struct ReaderTiming {
    double dotMs = 0;      // the current estimate of one dot's lit time
    double dashMs = 0;     // the current estimate of one dash's lit time
    double markGapMs = 0;  // dark inside a character
    double charGapMs = 0;  // dark between characters
    double wordGapMs = 0;  // dark between words
    // How much longer marks come through than they were keyed, and darks as much shorter (a slow
    // lamp, a camera saturated by the lamp); every length above is as keyed, without it.
    double lengthBiasMs = 0;
    // The usual speed by the word PARIS, 1200 / the dot, with the dot measured from one mark's
    // start to the next inside a character (see SenderTiming::periodDotMs): true for the usual
    // timing even where a camera's frames lengthen every mark and shorten every dark, and for
    // the program's own timing close to its Speed (its dot of two units is not a PARIS dot).
    double wordsPerMinute = 0;
};

// Reads Morse from the on/off changes of a light or a key: adaptive to the speed, tolerant of a
// hand's jitter, and written for either timing style (the usual one and the program's own,
// where dark inside a character may be as long as a dot or as a dash, and the character gap is
// set on its own). Single-threaded; times are milliseconds on any monotonic scale and must not
// go backwards. Every call runs in well under a microsecond on average (bench/README.md).
//
// The speed is learnt from the marks themselves; the first character or two of a text, and
// the two or three after a sudden change of speed, may be misread while it is learnt.
//
// Characters where two codes share a pattern read as one canonical code (see codeForMarks in
// engine/marks_to_code.h). Input that begins lit, or whose first mark comes less than a
// character gap after the first call, is taken as starting inside a character: the marks before
// the first character gap are not read, rather than read as a wrong character. So call idle()
// (or light(false, ...)) once when reading starts on a dark light, or startDark().
class MorseReader {
public:
    using Sink = std::function<void(ReadSymbol)>;

    // sink receives each symbol as soon as it is complete (called from inside light(), idle()
    // and finish()). It must not call back into the reader.
    explicit MorseReader(Sink sink);

    // The light became lit (true) or dark (false) at timeMs. A repeated state is ignored. A
    // flicker (a change undone within a fifth of a dot, the dot as the period of a mark and the
    // dark after it says; 4 ms before the speed is known) is not taken as a mark or a gap, so a
    // change counts once the next call shows it lasted.
    void light(bool lit, double timeMs);
    // Starts reading at nowMs on a light known to have been dark for long (a key that is up):
    // the first mark begins a character. Instead of a first idle() call.
    void startDark(double nowMs);
    // Time has reached nowMs with no change: completes a character or a word whose gap has
    // lasted long enough. Call it now and then (every frame, every 10 ms) while dark.
    void idle(double nowMs);
    // Ends the input as if the light went dark at nowMs and stayed dark: completes the
    // character pending (no word space follows it). The speed learned is kept.
    void finish(double nowMs);
    // Ends the input inside a mark (a recording that stops while the light is lit, nowMs being
    // its end): that mark's length is unknown, so the character it belongs to is not read rather
    // than misread. The characters before it are completed as by finish().
    void finishInsideMark(double nowMs);
    // Forgets the speed and everything pending; the next mark starts afresh.
    void reset();

    ReaderTiming timing() const;

private:
    enum class Input { Unknown, Lit, Dark };

    void confirmChange();
    void markEnded(double lengthMs);
    void darkLasts(double lengthMs);
    void darkEnded(double lengthMs);
    void completeCharacter();
    void startIfAfterCharacterGap();
    void emitSplit(std::span<const bool> isDash, std::span<const double> keyedGaps);
    void deliver(ReadSymbol::Kind kind, std::uint8_t code);
    // The dot the marks of the character being read say, for thresholds while nothing is known;
    // lastDarkEnded: the dark after the last mark read has ended too (the light is lit again).
    double dotGuessMs(bool lastDarkEnded = false) const;
    // A mark or a dark as it was keyed, from the length it came through with.
    double keyedMarkMs(double ms) const;
    double keyedDarkMs(double ms) const;
    // The marks of the character being read, and the darks between them, as keyed.
    std::array<double, kMaxCharacterMarks> keyedMarks() const;
    std::array<double, kMaxCharacterMarks> keyedMarkGaps() const;
    double flickerMs() const;

    Sink sink_;
    SenderTiming sender_;
    LengthBias bias_;

    Input input_ = Input::Unknown;  // the state confirmed (no longer a possible flicker)
    double stateSinceMs_ = 0;       // when the confirmed state began
    bool stateWhole_ = false;       // false for the state the input began in
    bool changePending_ = false;    // a change not yet confirmed
    double changeMs_ = 0;

    // As they came through, without the bias taken off.
    std::array<double, kMaxCharacterMarks> marksMs_{};
    std::array<double, kMaxCharacterMarks> gapsMs_{};  // gapsMs_[i] follows marksMs_[i]
    std::size_t markCount_ = 0;
    bool tooManyMarks_ = false;

    double darkBeforeFirstMs_ = 0;  // dark seen before the first mark read
    bool started_ = false;          // a character gap has been seen: marks start characters
    bool afterCharacter_ = false;   // the present dark follows a completed character
    bool wordSpaceGiven_ = false;   // ... and has already given its word space
    bool wordOpen_ = false;         // a character has been given since the last word space
};

}  // namespace blinkora
