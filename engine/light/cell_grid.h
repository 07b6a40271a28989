#pragma once

#include <cstdint>
#include <vector>

#include "engine/light/light_types.h"

namespace blinkora {

// A rectangle of cells of a CellGrid (column, row, and counts); empty when a count is 0.
struct CellRect {
    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;
    bool empty() const { return columns <= 0 || rows <= 0; }
    bool contains(int c, int r) const {
        return c >= column && r >= row && c < column + columns && r < row + rows;
    }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// A picture cut into square cells of a few pixels a side (about 30 rows of cells whatever the
// picture's size; the last row and column may be narrower), with the mean luma of each cell.
// Measuring reads every pixel once; everything else works on the cells.
class CellGrid {
public:
    // Lays the cells out for a picture of width x height pixels (both > 0) and zeroes the means.
    void layOut(int width, int height);
    // Measures the mean luma (0..255) of every cell of frame, which must have the laid-out size.
    void measure(const LumaFrame& frame);

    int width() const { return width_; }
    int height() const { return height_; }
    int cellSize() const { return cellSize_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cellCount() const { return columns_ * rows_; }
    int index(int column, int row) const { return row * columns_ + column; }
    // Mean luma of each cell, row after row; pixel count of each cell.
    const std::vector<float>& means() const { return means_; }
    const std::vector<float>& pixelCounts() const { return counts_; }

    // The pixels a rectangle of cells covers.
    PixelRect pixelsOf(CellRect cells) const;
    // The smallest rectangle of cells that covers the given pixels (clipped to the picture).
    CellRect cellsCovering(PixelRect pixels) const;
    // The rectangle grown by margin cells on every side, clipped to the grid.
    CellRect grown(CellRect cells, int margin) const;

    // Mean luma over a rectangle of cells from any measured set of cell means laid out like this
    // grid (a picture's history, for instance).
    double meanOver(const float* means, CellRect cells) const;
    // The brightness of the scene around a light: the median of the cell means outside cells
    // (which may be empty), never below a floor that keeps dark scenes from amplifying noise.
    double backgroundLevel(const float* means, CellRect cells) const;

private:
    int width_ = 0;
    int height_ = 0;
    int cellSize_ = 1;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<float> means_;
    std::vector<float> counts_;
    std::vector<std::uint32_t> rowSums_;
    mutable std::vector<float> scratch_;
};

}  // namespace blinkora
