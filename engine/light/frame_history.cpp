/*
 * Keeps the last capacity frames of cell means in a ring, times_ and means_ sharing one slot per
 * frame, with each cell's running sum and sum of squares so that variance() needs no pass over the
 * frames.
 */
#include "engine/light/frame_history.h"

#include <algorithm>

namespace blinkora {

FrameHistory::FrameHistory(std::size_t capacity) : capacity_(std::max<std::size_t>(2, capacity)) {
    times_.assign(capacity_, 0.0);
}

void FrameHistory::reset(int cellCount) {
    cellCount_ = static_cast<std::size_t>(cellCount);
    first_ = 0;
    size_ = 0;
    means_.assign(capacity_ * cellCount_, 0.0f);
    sums_.assign(cellCount_, 0.0);
    squares_.assign(cellCount_, 0.0);
}

void FrameHistory::add(double timeMs, const std::vector<float>& cellMeans) {
    // When full, the oldest frame's values leave the running sums before its slot is reused.
    if (size_ == capacity_) {
        const float* oldest = meansAt(0);
        for (std::size_t c = 0; c < cellCount_; ++c) {
            sums_[c] -= oldest[c];
            squares_[c] -= static_cast<double>(oldest[c]) * oldest[c];
        }
        first_ = slot(1);
        --size_;
    }
    const std::size_t s = slot(size_);
    times_[s] = timeMs;
    // cellMeans must hold the cellCount values given to reset().
    std::copy(cellMeans.begin(), cellMeans.end(), means_.begin() + s * cellCount_);
    for (std::size_t c = 0; c < cellCount_; ++c) {
        sums_[c] += cellMeans[c];
        squares_[c] += static_cast<double>(cellMeans[c]) * cellMeans[c];
    }
    ++size_;
}

double FrameHistory::timeAt(std::size_t i) const {
    return times_[slot(i)];
}

const float* FrameHistory::meansAt(std::size_t i) const {
    return means_.data() + slot(i) * cellCount_;
}

double FrameHistory::variance(int cell) const {
    if (size_ < 2) {
        return 0.0;
    }
    // Mean of squares minus squared mean over all kept frames: means 10 and 20 give 500 / 2 - 15²
    // = 25.
    const double n = static_cast<double>(size_);
    const double mean = sums_[cell] / n;
    // Running sums drift by rounding over long files; a tiny negative is no variance.
    return std::max(0.0, squares_[cell] / n - mean * mean);
}

}  // namespace blinkora
