#include "engine/reading/length_bias.h"

#include <algorithm>

namespace blinkora {

namespace {

// How far one mark or dark moves its mean; the first few are averaged plainly.
constexpr double kWeight = 0.1;
// A bias under this share of a dot is not taken off: the two measures scatter that much from
// character to character with a hand's jitter (and while the speed is first learnt), and the
// reader's thresholds leave that much room anyway.
constexpr double kUnsure = 0.1;
// The bias is never more than this share of a dot as it came through: some of every dot is
// light the sender keyed.
constexpr double kMostOfDot = 0.45;

}  // namespace

void LengthBias::Mean::add(double value) {
    ++seen;
    ms += std::max(kWeight, 1.0 / seen) * (value - ms);
}

void LengthBias::learnMarks(std::span<const double> marksMs, std::span<const bool> isDash) {
    for (std::size_t i = 0; i < marksMs.size() && i < isDash.size(); ++i) {
        (isDash[i] ? dash_ : dot_).add(marksMs[i]);
    }
    update();
}

void LengthBias::learnMarkGap(double ms) {
    markGap_.add(ms);
    update();
}

// A bias b lengthens a dot d to d + b, a dash 3d to 3d + b and shortens a dark g to g - b.
void LengthBias::update() {
    if (dot_.seen == 0 || dash_.seen == 0 || markGap_.seen == 0) {
        return;
    }
    const double fromDashes = (3 * dot_.ms - dash_.ms) / 2;
    const double fromDarks = (dot_.ms - markGap_.ms) / 2;
    double bias = 0;
    if (fromDashes > 0 && fromDarks > 0) {
        bias = std::min(fromDashes, fromDarks);
    } else if (fromDashes < 0 && fromDarks < 0) {
        bias = std::max(fromDashes, fromDarks);
    }
    const double unsure = kUnsure * dot_.ms;
    bias = bias > unsure ? bias - unsure : bias < -unsure ? bias + unsure : 0;
    biasMs_ = std::clamp(bias, -kMostOfDot * dot_.ms, kMostOfDot * dot_.ms);
}

}  // namespace blinkora
