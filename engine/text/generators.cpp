/*
 * Fills practice text from a seeded generator: each draw advances PracticeRandom once and maps the
 * number to a character, and appendGroups calls a draw for every character of a fill and hands it
 * on. Draws over a range wider than they need swap the surplus codes for Nordic letters, so one
 * generator step still gives one character.
 */
#include "engine/text/generators.h"

#include <chrono>

namespace blinkora {
namespace {

constexpr char16_t kARing = u'\u00E5';   // å, 229
constexpr char16_t kAeLig = u'\u00E6';   // æ, 230
constexpr char16_t kOSlash = u'\u00F8';  // ø, 248

}  // namespace

std::uint32_t PracticeRandom::r(std::uint32_t n) {
    seed_ = seed_ * 134775813u + 1u;
    // The new seed, read as a fraction of 2^32, is scaled to [0, n): a seed of 0x80000000 with n =
    // 26 gives 13.
    return static_cast<std::uint32_t>((std::uint64_t{seed_} * n) >> 32);
}

std::uint32_t clockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks);
}

void appendGroups(const std::function<char16_t()>& draw,
                  const std::function<void(char16_t)>& append) {
    for (int group = 0; group < kGroupCount; ++group) {
        for (int i = 0; i < kGroupSize; ++i) {
            append(draw());
        }
        // The space follows every group, the last included, so a fill is 500 * 6 = 3000 characters
        // ending in a space.
        append(u' ');
    }
}

char16_t drawLetter(PracticeRandom& random) {
    return static_cast<char16_t>(97 + random.r(26));
}

char16_t drawLetterOrNordic(PracticeRandom& random) {
    // 97 + r(29) spans 97..125; the three codes after 'z' (123..125) become å, æ and ø.
    const auto x = static_cast<char16_t>(97 + random.r(29));
    switch (x) {
        case 123:
            return kARing;
        case 124:
            return kAeLig;
        case 125:
            return kOSlash;
        default:
            return x;
    }
}

char16_t drawDigit(PracticeRandom& random) {
    return static_cast<char16_t>(u'0' + random.r(10));
}

char16_t drawMix(PracticeRandom& random) {
    return static_cast<char16_t>(43 + random.r(47));
}

char16_t drawMixOrNordic(PracticeRandom& random) {
    // 43 + r(50) spans 43..92; 91 and 92 become å and æ, so codes 43..90 keep their own character.
    const auto x = static_cast<char16_t>(43 + random.r(50));
    switch (x) {
        case 91:
            return kARing;
        case 92:
            return kAeLig;
        default:
            return x;
    }
}

char16_t drawLetterOrDigit(PracticeRandom& random) {
    const std::uint32_t a = random.r(36);
    // Digits take 0..9; for a = 10..35, 87 + a gives 97..122, 'a'..'z'.
    return static_cast<char16_t>(a < 10 ? 48 + a : 87 + a);
}

}  // namespace blinkora
