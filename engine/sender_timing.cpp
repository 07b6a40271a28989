#include "engine/sender_timing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace blinkora {
namespace {

// How far one observation moves an estimate. Small enough that a hand's jitter of a quarter
// averages out, large enough that a new speed is taken within two or three characters.
constexpr double kMarkWeight = 0.25;
constexpr double kGapWeight = 0.25;
// Marks of one character whose longest is at least this many times its shortest hold both
// dots and dashes (a dash is three dots; even a quarter off, dots differ by less than 1.7).
constexpr double kBothKinds = 2.2;
// Below this ratio one character's marks are all of one kind.
constexpr double kOneKind = 1.7;
// While nothing is known, a mark this many times the dark between marks is a dash: dots are
// one or two gaps long (the usual timing, and the program's where a dot is two units), dashes
// three or six.
constexpr double kDashToGap = 2.45;
constexpr double kNever = std::numeric_limits<double>::infinity();

double mix(double estimate, double observed, double weight) {
    return estimate + weight * (observed - estimate);
}

double geometricMean(std::span<const double> values) {
    double logSum = 0;
    for (const double value : values) {
        logSum += std::log(value);
    }
    return std::exp(logSum / static_cast<double>(values.size()));
}

// Splits marks at the widest step between neighbours in length order: every mark above the
// step is a dash.
void splitAtWidestStep(std::span<const double> marksMs, std::span<bool> isDash) {
    std::array<double, kMaxCharacterMarks> sorted{};
    const std::size_t count = std::min(marksMs.size(), sorted.size());
    std::copy_n(marksMs.begin(), count, sorted.begin());
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count));
    double widest = 0;
    double boundary = sorted[0];
    for (std::size_t i = 1; i < count; ++i) {
        const double step = sorted[i] / sorted[i - 1];
        if (step > widest) {
            widest = step;
            boundary = std::sqrt(sorted[i] * sorted[i - 1]);
        }
    }
    for (std::size_t i = 0; i < marksMs.size(); ++i) {
        isDash[i] = marksMs[i] > boundary;
    }
}

}  // namespace

void SenderTiming::reset() {
    *this = SenderTiming{};
}

void SenderTiming::readMarks(std::span<const double> marksMs, std::span<bool> isDash,
                             double shortestGapMs) {
    const auto [shortest, longest] = std::minmax_element(marksMs.begin(), marksMs.end());
    const double spread = *longest / *shortest;
    if (spread >= kBothKinds) {
        splitAtWidestStep(marksMs, isDash);
    } else if (!known()) {
        const bool dashes =
            shortestGapMs > 0 && geometricMean(marksMs) > kDashToGap * shortestGapMs;
        std::fill(isDash.begin(), isDash.end(), dashes);
    } else if (spread < kOneKind) {
        const bool dashes = geometricMean(marksMs) > std::sqrt(dotMs_ * dashMs_);
        std::fill(isDash.begin(), isDash.end(), dashes);
    } else {
        classifyByThreshold(marksMs, isDash);
    }
    learnMarks(marksMs, isDash);
}

void SenderTiming::classifyByThreshold(std::span<const double> marksMs,
                                       std::span<bool> isDash) const {
    const double threshold = std::sqrt(dotMs_ * dashMs_);
    for (std::size_t i = 0; i < marksMs.size(); ++i) {
        isDash[i] = marksMs[i] > threshold;
    }
}

void SenderTiming::learnMarks(std::span<const double> marksMs, std::span<const bool> isDash) {
    const bool firstCharacter = !known();
    if (firstCharacter) {
        // Start from the character's own marks; the other kind is taken as three to one.
        double dots = 0;
        double dashes = 0;
        std::size_t dotCount = 0;
        for (std::size_t i = 0; i < marksMs.size(); ++i) {
            (isDash[i] ? dashes : dots) += marksMs[i];
            dotCount += isDash[i] ? 0 : 1;
        }
        const std::size_t dashCount = marksMs.size() - dotCount;
        dotMs_ = dotCount > 0 ? dots / static_cast<double>(dotCount)
                              : dashes / static_cast<double>(dashCount) / 3;
        dashMs_ = dashCount > 0 ? dashes / static_cast<double>(dashCount) : 3 * dotMs_;
        dashSeen_ = dashCount > 0;
        return;
    }
    // A run of one kind keeps the other in step at the ratio seen so far.
    const double ratio = std::clamp(dashMs_ / dotMs_, 2.5, 4.0);
    for (std::size_t i = 0; i < marksMs.size(); ++i) {
        if (isDash[i]) {
            dashMs_ = mix(dashMs_, marksMs[i], kMarkWeight);
            dotMs_ = mix(dotMs_, marksMs[i] / ratio, kMarkWeight / 3);
            dashSeen_ = true;
        } else {
            dotMs_ = mix(dotMs_, marksMs[i], kMarkWeight);
            dashMs_ = mix(dashMs_, marksMs[i] * ratio, kMarkWeight / 3);
        }
    }
}

void SenderTiming::learnMarkGap(double ms) {
    markGapMs_ = markGapMs_ > 0 ? mix(markGapMs_, ms, kGapWeight) : ms;
}

void SenderTiming::learnCharGap(double ms) {
    charGapMs_ = charGapMs_ > 0 ? mix(charGapMs_, ms, kGapWeight) : ms;
}

void SenderTiming::learnWordGap(double ms) {
    wordGapMs_ = wordGapMs_ > 0 ? mix(wordGapMs_, ms, kGapWeight) : ms;
}

double SenderTiming::expectedCharGapMs() const {
    // The usual timing's three dots until gaps have been seen; never so close to the dark
    // inside a character (at most a dot) that the two cannot be told apart.
    return charGapMs_ > 0 ? std::clamp(charGapMs_, 1.7 * dotMs_, 7.0 * dotMs_) : 3 * dotMs_;
}

double SenderTiming::expectedWordGapMs() const {
    // The program's word gap is about twice its character gap, the usual one 7 / 3 of it.
    const double charGap = expectedCharGapMs();
    return wordGapMs_ > 0 ? std::clamp(wordGapMs_, 1.7 * charGap, 5.0 * charGap) : 2 * charGap;
}

double SenderTiming::charThresholdMs(double firstMarkMs) const {
    if (!known()) {
        return firstMarkMs > 0 ? std::sqrt(3.0) * firstMarkMs : kNever;
    }
    return std::sqrt(dotMs_ * expectedCharGapMs());
}

double SenderTiming::wordThresholdMs(double firstMarkMs) const {
    if (!known()) {
        return firstMarkMs > 0 ? 2 * std::sqrt(3.0) * firstMarkMs : kNever;
    }
    return std::sqrt(expectedCharGapMs() * expectedWordGapMs());
}

double SenderTiming::flickerMs() const {
    // The shortest real dark is half a dot (the program's gap between equal marks), a quarter
    // less with a hand's jitter; a flicker is well below that.
    constexpr double kUnknownFlickerMs = 4;
    return known() ? 0.2 * dotMs_ : kUnknownFlickerMs;
}

}  // namespace blinkora
