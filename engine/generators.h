#pragma once

#include <cstdint>
#include <functional>

namespace blinkora {

// The practice texts' random numbers: a 32-bit linear congruential generator,
// seed := seed * 134775813 + 1 (mod 2^32), then r(n) = (seed * n) div 2^32 with the product
// taken unsigned in 64 bits.
class PracticeRandom {
public:
    explicit PracticeRandom(std::uint32_t seed = 0) : seed_(seed) {}

    void seed(std::uint32_t seed) { seed_ = seed; }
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
inline constexpr int kFillLength = kGroupCount * (kGroupSize + 1);

// Step 3 of a fill: hands every character to append in order, each drawn one as draw() gives
// it, and a space after every group.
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
