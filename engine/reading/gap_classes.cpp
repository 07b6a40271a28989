#include "engine/reading/gap_classes.h"

#include <algorithm>
#include <cmath>

namespace blinkora {

namespace {

// Two classes of darks are told apart only when their typical lengths differ by this factor
// (the program's narrowest word gap is about 1.6 times its character gap, a hand's letter gaps
// spread by less than 1.4 around their middle)...
const double kClassesApart = std::log(1.45);
// ... and the longest dark of the shorter class and the shortest of the longer are this far
// apart, so that a steady spread of lengths is never cut in two...
const double kEmptyBetween = std::log(1.15);
// ... and the longer class holds at most this share of the darks: words have more letters than
// one, so word gaps are fewer than letter gaps, and a hand's long letter gaps, as many as its
// short ones, are not taken for word gaps.
constexpr double kMostWordGaps = 0.45;

double meanOf(const double* first, const double* last) {
    double sum = 0;
    for (const double* p = first; p != last; ++p) {
        sum += *p;
    }
    return sum / static_cast<double>(last - first);
}

}  // namespace

void GapClasses::add(double dots) {
    if (!(dots > 0)) {
        return;
    }
    recent_[next_] = std::log(dots);
    next_ = (next_ + 1) % kKept;
    count_ = std::min(count_ + 1, kKept);
    ++seen_;
    split();
}

void GapClasses::rescale(double factor) {
    if (count_ == 0 || !(factor > 0)) {
        return;
    }
    const double shift = std::log(factor);
    for (std::size_t i = 0; i < count_; ++i) {
        recent_[i] += shift;
    }
    split();
}

void GapClasses::clear() {
    *this = GapClasses();
}

// The split that leaves the least spread inside each class (Otsu's rule on the logarithms, so
// that a spread is judged as a ratio), kept only where the classes stand clearly apart.
void GapClasses::split() {
    std::array<double, kKept> sorted{};
    std::copy_n(recent_.begin(), count_, sorted.begin());
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(count_);
    std::sort(sorted.begin(), end);
    const double all = meanOf(sorted.data(), sorted.data() + count_);
    double bestScore = 0;
    std::size_t best = 0;
    for (std::size_t i = 1; i < count_; ++i) {
        const double lower = meanOf(sorted.data(), sorted.data() + i);
        const double upper = meanOf(sorted.data() + i, sorted.data() + count_);
        const double score =
            static_cast<double>(i * (count_ - i)) * (upper - lower) * (upper - lower);
        const bool fewerAbove =
            static_cast<double>(count_ - i) <= kMostWordGaps * static_cast<double>(count_);
        if (upper - lower >= kClassesApart && sorted[i] - sorted[i - 1] >= kEmptyBetween &&
            fewerAbove && score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    if (best == 0) {
        letterDots_ = std::exp(all);
        wordDots_ = 0;
        return;
    }
    letterDots_ = std::exp(meanOf(sorted.data(), sorted.data() + best));
    wordDots_ = std::exp(meanOf(sorted.data() + best, sorted.data() + count_));
}

}  // namespace blinkora
