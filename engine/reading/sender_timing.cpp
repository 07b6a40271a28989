#include "engine/reading/sender_timing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace blinkora {
namespace {

// How far one observation moves an estimate. Small enough that a hand's jitter of a quarter
// averages out, large enough that a new speed is taken within two or three characters.
constexpr double kMarkWeight = 0.1;
constexpr double kRatioWeight = 0.1;
// Characters whose marks say a speed this much (as a fraction) away from the estimate show a
// new speed; the estimate moves this far towards it at once.
constexpr double kNewSpeed = 0.3;
constexpr double kNewSpeedWeight = 0.8;
// Dash to dot is three in the usual timing and the program's; a hand's may stray this far.
constexpr double kMinRatio = 2.2;
constexpr double kMaxRatio = 4.5;
constexpr double kGapWeight = 0.12;
// The characters over which the speed is first learnt.
constexpr int kSettlingCharacters = 8;
// Marks of one character whose longest is at least this many times its shortest hold both
// dots and dashes (a dash is three dots; even a quarter off, dots differ by less than 1.7).
constexpr double kBothKinds = 2.2;
// Below this ratio one character's marks are all of one kind.
constexpr double kOneKind = 1.7;
// While nothing is known, a mark this many times the dark between marks is a dash: dots are
// one or two gaps long (the usual timing, and the program's where a dot is two units), dashes
// three or six.
constexpr double kDashToGap = 2.45;
// Where two lengths a < b, each up to a quarter off, are told apart: b's shortest and a's
// longest lie this far below and above the geometric mean of a and b by the same fraction.
double boundary(double shorter, double longer) {
    constexpr double kJitterCentre = 0.968;  // sqrt((1 + 0.25) * (1 - 0.25))
    return kJitterCentre * std::sqrt(shorter * longer);
}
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
        const bool dashes = geometricMean(marksMs) > boundary(dotMs_, dotMs_ * ratio_);
        std::fill(isDash.begin(), isDash.end(), dashes);
    } else {
        classifyByThreshold(marksMs, isDash);
    }
    ++charactersRead_;
    learnMarks(marksMs, isDash);
}

void SenderTiming::classifyByThreshold(std::span<const double> marksMs,
                                       std::span<bool> isDash) const {
    const double threshold = boundary(dotMs_, dotMs_ * ratio_);
    for (std::size_t i = 0; i < marksMs.size(); ++i) {
        isDash[i] = marksMs[i] > threshold;
    }
}

void SenderTiming::learnMarks(std::span<const double> marksMs, std::span<const bool> isDash) {
    double dotSum = 0;
    double dashSum = 0;
    std::size_t dashCount = 0;
    for (std::size_t i = 0; i < marksMs.size(); ++i) {
        (isDash[i] ? dashSum : dotSum) += marksMs[i];
        dashCount += isDash[i] ? 1 : 0;
    }
    const std::size_t dotCount = marksMs.size() - dashCount;
    dashSeen_ = dashSeen_ || dashCount > 0;
    // The ratio is learnt only where dots and dashes stand side by side, so that it does not
    // take up a change of speed.
    const bool bothKinds = dotCount > 0 && dashCount > 0;
    const double characterRatio = bothKinds ? dashSum * static_cast<double>(dotCount) /
                                                  (dotSum * static_cast<double>(dashCount))
                                            : ratio_;
    if (!known()) {
        ratio_ = std::clamp(characterRatio, kMinRatio, kMaxRatio);
        dotMs_ = (dotSum + dashSum / ratio_) / static_cast<double>(marksMs.size());
        return;
    }
    ratio_ = std::clamp(mix(ratio_, characterRatio, kRatioWeight), kMinRatio, kMaxRatio);
    learnSpeed(marksMs, isDash, (dotSum + dashSum / ratio_) / static_cast<double>(marksMs.size()));
}

// Every mark is a measure of the dot (a dash through the ratio). Two characters in a row whose
// marks say another speed, the same way, move the estimate most of the way at once: jitter
// alone rarely takes even one whole character that far.
void SenderTiming::learnSpeed(std::span<const double> marksMs, std::span<const bool> isDash,
                              double characterDot) {
    const double change = characterDot / dotMs_ - 1;
    const int direction = change > kNewSpeed ? 1 : change < -kNewSpeed ? -1 : 0;
    if (direction != 0 && direction == lastDirection_) {
        const double before = dotMs_;
        dotMs_ = mix(dotMs_, (characterDot + lastCharacterDotMs_) / 2, kNewSpeedWeight);
        lastDirection_ = 0;
        // The first characters' dot may be far off (one dash alone reads as a long dot): the
        // gaps measured against it are measured again against the dot now learnt.
        if (charactersRead_ <= kSettlingCharacters) {
            gaps_.rescale(before / dotMs_);
        }
        return;
    }
    lastDirection_ = direction;
    lastCharacterDotMs_ = characterDot;
    if (direction != 0) {
        return;  // held until the next character says whether the speed changed
    }
    for (std::size_t i = 0; i < marksMs.size(); ++i) {
        dotMs_ = mix(dotMs_, isDash[i] ? marksMs[i] / ratio_ : marksMs[i], kMarkWeight);
    }
}

// Gaps are kept in dots: a sender's style (the usual character gap of three dots, the
// program's of about two) stays when the speed changes, and the gaps follow the dot at once.
void SenderTiming::learnMarkGap(double ms) {
    learn(markGap_, ms / dotMs_, kGapWeight);
}

void SenderTiming::learnGapBetweenCharacters(double ms) {
    // A gap of under one and a half dots could be one inside a character, a quarter long, and
    // is not learnt from.
    const double dots = ms / dotMs_;
    if (dots >= 1.5) {
        gaps_.add(dots);
    }
}

// The first few gaps are averaged plainly, so that one early gap a quarter off does not set
// the estimate on its own.
void SenderTiming::learn(GapEstimate& estimate, double dots, double weight) {
    ++estimate.seen;
    estimate.dots = mix(estimate.dots, dots, std::max(weight, 1.0 / estimate.seen));
}

double SenderTiming::expectedCharGapDots() const {
    // The usual timing's three dots until gaps have been seen; never so close to the dark
    // inside a character (at most a dot) that the two cannot be told apart.
    return gaps_.letterDots() > 0 ? std::clamp(gaps_.letterDots(), 1.8, 7.0) : 3;
}

double SenderTiming::charThresholdMs(double firstMarkMs) const {
    if (!known()) {
        return firstMarkMs > 0 ? std::sqrt(3.0) * firstMarkMs : kNever;
    }
    return dotMs_ * boundary(1, expectedCharGapDots());
}

// Until a class of darks longer than the letter gaps has been seen, a word gap is one as much
// longer than the letter gaps as the usual 7 : 3; before any letter gap has been seen, one that
// would still be a word gap to a sender whose letter gaps are as long as the usual word gap
// (hands leave letter gaps of five or six dots).
double SenderTiming::wordThresholdMs(double firstMarkMs) const {
    constexpr double kUsualWordToLetter = 7.0 / 3.0;
    if (!known()) {
        return firstMarkMs > 0 ? 2 * std::sqrt(3.0) * firstMarkMs : kNever;
    }
    if (gaps_.letterDots() == 0) {
        return dotMs_ * boundary(7, 7 * kUsualWordToLetter);
    }
    const double letter = expectedCharGapDots();
    const double word = gaps_.wordDots() > 0
                            ? std::clamp(gaps_.wordDots(), 1.45 * letter, 5 * letter)
                            : kUsualWordToLetter * letter;
    return dotMs_ * boundary(letter, word);
}

double SenderTiming::slowMarksScale(std::span<const double> marksMs) const {
    if (!known() || marksMs.empty()) {
        return 1;
    }
    // Marks as long as the error mark say nothing: the error mark is keyed at any speed.
    const double threshold = boundary(dotMs_, dotMs_ * ratio_);
    double sum = 0;
    int counted = 0;
    for (const double mark : marksMs) {
        if (!isOverlongMark(mark)) {
            sum += mark > threshold ? mark / ratio_ : mark;
            ++counted;
        }
    }
    const double scale = counted > 0 ? sum / counted / dotMs_ : 1;
    return scale > 1 + kNewSpeed ? scale : 1;
}

double SenderTiming::lastCharacterScale() const {
    return lastDirection_ != 0 ? lastCharacterDotMs_ / dotMs_ : 1;
}

bool SenderTiming::isOverlongMark(double ms) const {
    // The error mark is two dashes long; the boundary sits between one dash and two.
    return known() && ms > boundary(dotMs_ * ratio_, 2 * dotMs_ * ratio_);
}

double SenderTiming::periodDotMs() const {
    return markGap_.seen > 0 ? (dotMs_ + markGapMs()) / 2 : dotMs_;
}

double SenderTiming::flickerMs() const {
    // The shortest real dark is half a dot (the program's gap between equal marks), a quarter
    // less with a hand's jitter; a flicker is well below that. Measured against the period, not
    // the lit dot: a saturated lamp's darks come through shortened by up to most of a frame
    // (a 47 ms one at about 20 ms), by as much as its dots are lengthened.
    constexpr double kUnknownFlickerMs = 4;
    return known() ? 0.2 * periodDotMs() : kUnknownFlickerMs;
}

}  // namespace blinkora
