#pragma once

#include "graphics/DrawingGrid.h"

// The program has one drawing grid, and a test that defines, shows or
// removes it leaves it behind for the next test in the process (drawn, in
// another display mode, over another canvas). While one of these lives the
// grid is the one the program starts with; afterwards it is the grid from
// before.
class FreshDrawingGrid {
 public:
  FreshDrawingGrid() : m_kept(CurrentDrawingGrid()) { CurrentDrawingGrid() = StartDrawingGrid(); }
  ~FreshDrawingGrid() { CurrentDrawingGrid() = m_kept; }
  FreshDrawingGrid(const FreshDrawingGrid&) = delete;
  FreshDrawingGrid& operator=(const FreshDrawingGrid&) = delete;

 private:
  DrawingGrid m_kept;
};
