#pragma once

#include <cstddef>
#include <span>

#include "engine/reading/gap_classes.h"

namespace blinkora {

// The most marks one character may have; a longer run of marks reads as unreadable.
inline constexpr std::size_t kMaxCharacterMarks = 16;

// The reader's running picture of a sender's timing, in milliseconds: the lengths of a dot and
// a dash, and of the dark inside a character, between characters and between words (the gaps
// kept in dots, so that they follow the speed). It learns from each character read: a speed
// that drifts is followed as it goes, one that jumps by a third or more within two or three
// characters. Each threshold sits where the longer of two lengths a quarter short meets the
// shorter a quarter long, near their geometric mean: the same margin, as a fraction, to a hand
// that is late and one that is early. Usual timing and the program's are told apart by the
// gaps learned, never by being told. Single-threaded.
class SenderTiming {
public:
    // True once a dot length has been learned; until then the thresholds are guesses.
    bool known() const { return dotMs_ > 0; }

    // Sorts one character's marks (lit lengths, ms, in order) into dots and dashes (isDash gets
    // one entry per mark) and learns from them. shortestGapMs is the shortest dark between two
    // of these marks, or 0 when there is one mark; it only matters while nothing is known.
    void readMarks(std::span<const double> marksMs, std::span<bool> isDash, double shortestGapMs);
    // A dark inside a character has ended.
    void learnMarkGap(double ms);
    // A dark between characters or words (not a pause much longer than a word gap) has ended.
    void learnGapBetweenCharacters(double ms);

    // A dark at least this long ends a character; at least wordThresholdMs() ends a word.
    // firstMarkMs stands in for the dot while nothing is known.
    double charThresholdMs(double firstMarkMs) const;
    double wordThresholdMs(double firstMarkMs) const;
    // How much slower than the speed believed the marks of a character still being keyed say
    // the sender has become, when they all but certainly do (a third or more); 1 otherwise.
    // A slowed sender's darks inside a character are not taken for character gaps.
    double slowMarksScale(std::span<const double> marksMs) const;
    // How much longer (above 1) or shorter the marks of the character just read were than the
    // speed believed, when they seem to show a new speed not yet taken; 1 otherwise.
    double lastCharacterScale() const;
    // A change that undoes the one before within this time was a flicker, not a mark or a gap.
    double flickerMs() const;
    // True for a character of one mark much longer than a dash: the program's error mark.
    bool isOverlongMark(double ms) const;

    double dotMs() const { return dotMs_; }
    // The dot as the time from one mark's start to the next's inside a character says it: half
    // a dot and the dark after it (the dot while no such dark has been seen). A camera's frames
    // lengthen every mark of a lamp bright enough to saturate it and shorten every dark by as
    // much, which leaves this period as it was. In the usual timing it is the dot; in the
    // program's, where that dark is one or two units after a dot of two, 3/4 to 7/8 of it.
    double periodDotMs() const;
    double dashMs() const { return dashSeen_ ? dotMs_ * ratio_ : 0; }
    double markGapMs() const { return markGap_.dots * dotMs_; }
    double charGapMs() const { return gaps_.letterDots() * dotMs_; }
    double wordGapMs() const { return gaps_.wordDots() * dotMs_; }

private:
    void classifyByThreshold(std::span<const double> marksMs, std::span<bool> isDash) const;
    void learnMarks(std::span<const double> marksMs, std::span<const bool> isDash);
    void learnSpeed(std::span<const double> marksMs, std::span<const bool> isDash,
                    double characterDot);
    double expectedCharGapDots() const;

    double dotMs_ = 0;
    double ratio_ = 3;  // dash to dot
    bool dashSeen_ = false;
    int lastDirection_ = 0;  // the last character's marks said faster (-1), slower (1), neither
    double lastCharacterDotMs_ = 0;  // the dot the last character's marks said
    int charactersRead_ = 0;
    // The dark inside a character in dots; 0 until one has been seen.
    struct GapEstimate {
        double dots = 0;
        int seen = 0;
    };
    static void learn(GapEstimate& estimate, double dots, double weight);
    GapEstimate markGap_;
    GapClasses gaps_;  // the darks between characters and words
};

}  // namespace blinkora
