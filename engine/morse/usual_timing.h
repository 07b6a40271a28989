#pragma once

namespace blinkora {

// The usual Morse timing, timed by the word PARIS: a dot of one unit, a dash of three, one unit
// dark between the marks of a character, three between characters and seven between words.
// "PARIS " is 50 units, 31 of them inside its characters and 19 between them, so a speed of
// N words per minute is a unit of 60 000 / (50 N) = 1200 / N ms.
//
// Farnsworth timing keeps the characters at the character speed N and reaches a slower overall
// speed M (words per minute, M < N) by lengthening only the 19 units between characters and
// words. A word at M lasts 60 / M s, its characters 31 * 1.2 / N = 37.2 / N s, which leaves
//     t_a = 60 / M - 37.2 / N = (60 N - 37.2 M) / (M N) s
// for the 19 spacing units (the ARRL's formula): each lasts t_a / 19, a character gap
// 3 t_a / 19 and a word gap 7 t_a / 19. At M = N this is the usual 1200 / N ms.

// The speeds a practice run may be given, in words per minute.
inline constexpr int kMinUsualWpm = 5;
inline constexpr int kMaxUsualWpm = 60;

struct UsualSpeed {
    int characterWpm = 20;  // N: the speed of the characters themselves
    int overallWpm = 20;    // M: the speed of the whole text; at most characterWpm
    friend bool operator==(const UsualSpeed&, const UsualSpeed&) = default;
};

// The lengths of the usual timing, ms.
struct UsualLengths {
    double dotMs = 0;
    double dashMs = 0;
    double markGapMs = 0;  // dark between the marks of a character
    double charGapMs = 0;  // dark between characters
    double wordGapMs = 0;  // dark between words
};

// The dot of n words per minute (n > 0): 1200 / n ms.
double dotMsOfWpm(double wordsPerMinute);
// The speed in words per minute (PARIS) of a dot of dotMs (> 0): 1200 / dotMs.
double wpmOfDotMs(double dotMs);

// The lengths at speed; an overall speed above the character speed (or not above zero) counts
// as equal to it. Both speeds must be positive.
UsualLengths usualLengths(UsualSpeed speed);

// The lengths with a dot of dotMs and no Farnsworth spacing.
UsualLengths usualLengthsOfDot(double dotMs);

// Clamps both speeds to kMinUsualWpm..kMaxUsualWpm and the overall speed to the character speed.
UsualSpeed clampedSpeed(UsualSpeed speed);

}  // namespace blinkora
