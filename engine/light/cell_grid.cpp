/*
 * Cuts a picture into square cells and works on their mean luma: layOut() fixes the cell size and
 * each cell's pixel count, measure() fills the means from a frame, and the other methods convert
 * between pixel and cell rectangles or average any means laid out like the grid, each cell
 * weighted by its pixel count.
 */
#include "engine/light/cell_grid.h"

#include <algorithm>

namespace blinkora {

namespace {

// About this many rows of cells: fine enough to find a lamp of a few pixels, coarse enough
// that the search costs little next to reading the pixels once.
constexpr int kTargetRows = 30;
// A median background below this is taken as this, so that a lamp in the dark is measured
// against a steady scale rather than against sensor noise.
constexpr double kBackgroundFloor = 16.0;

}  // namespace

void CellGrid::layOut(int width, int height) {
    width_ = width;
    height_ = height;
    // The short side over kTargetRows, rounded up, at least 4: 1920 × 1080 gets 36-pixel cells, 54
    // columns and 30 rows, the last column 12 pixels wide; 100 × 80 gives 3, raised to 4.
    cellSize_ = std::max(4, (std::min(width, height) + kTargetRows - 1) / kTargetRows);
    columns_ = (width + cellSize_ - 1) / cellSize_;
    rows_ = (height + cellSize_ - 1) / cellSize_;
    means_.assign(static_cast<std::size_t>(cellCount()), 0.0f);
    counts_.assign(means_.size(), 0.0f);
    for (int r = 0; r < rows_; ++r) {
        const int h = std::min(cellSize_, height - r * cellSize_);
        for (int c = 0; c < columns_; ++c) {
            const int w = std::min(cellSize_, width - c * cellSize_);
            // Edge cells hold fewer pixels, so dividing by their true count keeps their means from
            // being diluted.
            counts_[index(c, r)] = static_cast<float>(w * h);
        }
    }
    rowSums_.assign(static_cast<std::size_t>(columns_), 0);
}

void CellGrid::measure(const LumaFrame& frame) {
    // One row of cells at a time: rowSums_ gathers each column's pixel sum over every line of the
    // row, each line read once.
    for (int r = 0; r < rows_; ++r) {
        std::fill(rowSums_.begin(), rowSums_.end(), 0u);
        const int yEnd = std::min(height_, (r + 1) * cellSize_);
        for (int y = r * cellSize_; y < yEnd; ++y) {
            const std::uint8_t* line = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
            for (int c = 0; c < columns_; ++c) {
                const int xEnd = std::min(width_, (c + 1) * cellSize_);
                std::uint32_t sum = 0;
                for (int x = c * cellSize_; x < xEnd; ++x) {
                    sum += line[x];
                }
                rowSums_[c] += sum;
            }
        }
        for (int c = 0; c < columns_; ++c) {
            const int i = index(c, r);
            means_[i] = static_cast<float>(rowSums_[c]) / counts_[i];
        }
    }
}

PixelRect CellGrid::pixelsOf(CellRect cells) const {
    if (cells.empty()) {
        return {};
    }
    // The far edges are clipped to the picture, so a rectangle reaching the last narrow column
    // ends at the picture's edge.
    const int x = cells.column * cellSize_;
    const int y = cells.row * cellSize_;
    return {x, y, std::min(width_, (cells.column + cells.columns) * cellSize_) - x,
            std::min(height_, (cells.row + cells.rows) * cellSize_) - y};
}

CellRect CellGrid::cellsCovering(PixelRect pixels) const {
    const int x0 = std::clamp(pixels.x, 0, width_);
    const int y0 = std::clamp(pixels.y, 0, height_);
    const int x1 = std::clamp(pixels.x + pixels.width, 0, width_);
    const int y1 = std::clamp(pixels.y + pixels.height, 0, height_);
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    // The last column is the one holding pixel x1 - 1: with 36-pixel cells, pixels 30 to 39 give
    // columns 0 and 1.
    const int c0 = x0 / cellSize_;
    const int r0 = y0 / cellSize_;
    return {c0, r0, (x1 - 1) / cellSize_ - c0 + 1, (y1 - 1) / cellSize_ - r0 + 1};
}

CellRect CellGrid::grown(CellRect cells, int margin) const {
    const int c0 = std::max(0, cells.column - margin);
    const int r0 = std::max(0, cells.row - margin);
    // Counts come from the clipped bounds, so growth past the grid's edge is lost.
    const int c1 = std::min(columns_, cells.column + cells.columns + margin);
    const int r1 = std::min(rows_, cells.row + cells.rows + margin);
    return {c0, r0, c1 - c0, r1 - r0};
}

double CellGrid::meanOver(const float* means, CellRect cells) const {
    double sum = 0;
    double count = 0;
    for (int r = cells.row; r < cells.row + cells.rows; ++r) {
        for (int c = cells.column; c < cells.column + cells.columns; ++c) {
            const int i = index(c, r);
            // Weighted by pixel count, so a narrow edge cell counts for its share; an empty
            // rectangle gives 0.
            sum += static_cast<double>(means[i]) * counts_[i];
            count += counts_[i];
        }
    }
    return count > 0 ? sum / count : 0.0;
}

double CellGrid::backgroundLevel(const float* means, CellRect cells) const {
    scratch_.clear();
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            if (!cells.contains(c, r)) {
                scratch_.push_back(means[index(c, r)]);
            }
        }
    }
    // A rectangle covering the whole grid leaves nothing outside it.
    if (scratch_.empty()) {
        return kBackgroundFloor;
    }
    // Upper middle for an even count: of eight cells outside, the fifth smallest.
    const auto middle = scratch_.begin() + static_cast<std::ptrdiff_t>(scratch_.size() / 2);
    std::nth_element(scratch_.begin(), middle, scratch_.end());
    return std::max(kBackgroundFloor, static_cast<double>(*middle));
}

}  // namespace blinkora
