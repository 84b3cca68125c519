#pragma once
// The drawing of the view and snap benchmarks: walls with an opening each
// (eight edges per wall) on a grid of 10-unit cells and short lines
// scattered over the same 1000 x 1000 area.
#include <cstdint>

#include "model/AoLine.h"
#include "model/AoWand.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace tirk::bench {

inline int32_t BenchLine(int32_t a, int32_t b, int32_t pen) {
  int32_t obj = 0;
  const int32_t points[2] = {a, b};
  PUTLIN(obj, pen, 1, points);
  return obj;
}

inline int32_t BenchPoint(double x, double y) { return PktMemNew(x, y, 0.0); }

// A wall 8 long and 1 thick at (x, y) with an opening from 3 to 5.
inline int32_t BenchWall(double x, double y) {
  const int32_t a = BenchPoint(x, y), b = BenchPoint(x + 3, y), c = BenchPoint(x + 5, y), d = BenchPoint(x + 8, y);
  const int32_t e = BenchPoint(x, y + 1), f = BenchPoint(x + 3, y + 1), g = BenchPoint(x + 5, y + 1),
                h = BenchPoint(x + 8, y + 1);
  int32_t list = 0;
  for (int32_t line : {BenchLine(a, b, -1), BenchLine(c, d, -1), BenchLine(e, f, -1), BenchLine(g, h, -1),
                       BenchLine(a, e, -1), BenchLine(d, h, -1), BenchLine(b, f, -1), BenchLine(c, g, -1)})
    list = LISPUSH(list, line);
  const int32_t edges[1] = {list};
  int32_t obj = 0;
  PUTWAND(obj, 0, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
  return obj;
}

// The model list of walls on a grid x grid raster and `lines` lines; the
// full drawing is grid 100 (10,000 walls) with 50,000 lines.
inline int32_t BenchWallDrawing(int grid, int lines) {
  int32_t model = 0;
  for (int i = 0; i < grid; ++i)
    for (int j = 0; j < grid; ++j) model = LISPUSH(model, BenchWall(i * 10.0, j * 10.0 + 3));
  for (int k = 0; k < lines; ++k) {
    const double x = (k * 37 % 1000), y = (k * 91 % 1000);
    model = LISPUSH(model, BenchLine(BenchPoint(x, y), BenchPoint(x + 6, y + 2), 1 + k % 8));
  }
  return model;
}

}  // namespace tirk::bench
