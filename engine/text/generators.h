#pragma once

#include <cstdint>
#include <functional>

namespace blinkora {

// The practice texts' random numbers: a 32-bit linear congruential generator. Each r(n) first
// advances seed to seed * 134775813 + 1 (mod 2^32), then returns (seed * n) / 2^32 (the product
// taken unsigned in 64 bits), so one seed gives the same series on every machine.
class PracticeRandom {
public:
    explicit PracticeRandom(std::uint32_t seed = 0) : seed_(seed) {}

    std::uint32_t seedValue() const { return seed_; }

    // Advances the generator and returns a number in [0, n); n must be at least 1.
    std::uint32_t r(std::uint32_t n);

private:
    std::uint32_t seed_;
};

// The low 32 bits of the high-resolution monotonic clock, so that two fills differ.
std::uint32_t clockSeed();

// A fill's shape: kGroupCount groups, each of kGroupSize drawn characters and one space.
inline constexpr int kGroupCount = 500;
inline constexpr int kGroupSize = 5;

// Hands a fill's characters to append in order: kGroupCount groups of kGroupSize characters
// from draw(), each group followed by a space.
void appendGroups(const std::function<char16_t()>& draw,
                  const std::function<void(char16_t)>& append);

// The draws of the "Random" menu. Each advances the generator once and returns a character of
// the Windows-1252 code page (all of them lie in Latin-1, so the code is also the Unicode one).
char16_t drawLetter(PracticeRandom& random);          // "Char A-Z": a..z
char16_t drawLetterOrNordic(PracticeRandom& random);  // "Char A-A": a..z, å, æ, ø
char16_t drawDigit(PracticeRandom& random);           // "Numbers": 0..9
char16_t drawMix(PracticeRandom& random);             // "Mix of all": codes 43..89
char16_t drawMixOrNordic(PracticeRandom& random);     // "Mix of all + aoa": 43..90, å, æ
char16_t drawLetterOrDigit(PracticeRandom& random);   // "Char A-Z + Numbers": 0..9, a..z

}  // namespace blinkora
