#pragma once

#include <cstddef>
#include <vector>

#include "engine/light/cell_grid.h"

namespace blinkora {

// The last few seconds of a picture, kept as its cell means (a few hundred kilobytes at most,
// whatever the picture's size), with each cell's variance over that window kept up to date as
// frames come and go. It is where a blinking light is searched for, and replayed from once found.
class FrameHistory {
public:
    // capacity: how many frames are kept (>= 2).
    explicit FrameHistory(std::size_t capacity);

    // Forgets every frame; the next frames have cellCount cells.
    void reset(int cellCount);
    // Adds a measured frame, dropping the oldest when full.
    void add(double timeMs, const std::vector<float>& cellMeans);

    std::size_t size() const { return size_; }
    // The i-th kept frame, oldest first (i < size()).
    double timeAt(std::size_t i) const;
    const float* meansAt(std::size_t i) const;

    // Variance in time of cell's mean over the kept frames (0 with fewer than two).
    double variance(int cell) const;

private:
    std::size_t slot(std::size_t i) const { return (first_ + i) % capacity_; }

    std::size_t capacity_;
    std::size_t cellCount_ = 0;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
    std::vector<double> times_;
    std::vector<float> means_;
    std::vector<double> sums_;
    std::vector<double> squares_;
};

}  // namespace blinkora
