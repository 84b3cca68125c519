#pragma once

#include <array>
#include <cstdint>

// The 11 x 11 grid of fixed colours the colour dialogs offer for picking:
// entry (column c, row r) has the index 11 c + r.

struct GridColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const GridColour&) const = default;
};

inline constexpr int kColourGridSide = 11;

const std::array<GridColour, kColourGridSide * kColourGridSide>& ColourGrid();

// The cell of the grid drawn into the rectangle (left, top, right, bottom)
// that holds the point: column = (x - left) * 11 / (right - left), row
// likewise; false outside the rectangle.
bool ColourGridCellAt(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y,
                      int32_t& column, int32_t& row);
