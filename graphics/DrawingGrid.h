#pragma once

#include <cstdint>

// The drawing grid: two families of parallel lines over the view box, one
// at the angle "Wi-X" (parameter 5044) spaced "d-Y" (5047) apart, the other
// at "Wi-Y" (5045) spaced "d-X" (5046) apart, anchored at a picked point and
// lying in the plane of the view it was defined in at the height "Z" (5048).
// It is drawn in XOR, so that drawing it twice removes it, and it is a snap
// target. Line k of the first family runs from g0 + k v1 to g1 + k v1, of
// the second from g0 + k v2 to g2 + k v2 (world coordinates).
//
// Every argument by reference.

struct DrawingGrid {
  double matrix[16];   // identity for the top view, else that view's world-to-view
  double inverse[16];  // ... and its view-to-world, both moved by the grid height
  double origin[3];    // the picked point, world coordinates
  double g0[3];
  double g1[3];
  double g2[3];
  double v1[3];
  double v2[3];
  int32_t drawn;    // 1 while the grid is on the screen
  int32_t display;  // parameter 5043: only 1 ("Linie") draws the grid and lets it be snapped to
  int32_t colour;
  int64_t count1;  // lines of the first family
  int64_t count2;  // lines of the second family
  double lastSnap[3];
};
// The grid as the program starts: off, drawn as lines, in colour 6, one
// line a family, through the origin of the top view.
DrawingGrid StartDrawingGrid();
// The program's one grid.
DrawingGrid& CurrentDrawingGrid();

// A grid line as its two ends.
struct GridLine {
  double a[3];
  double b[3];
};

// The number of lines of a family spaced `spacing` apart over `extent`:
// trunc(extent / spacing) + 1, at least 1. A dense grid over a wide view has
// more lines than 32 bits hold; a count beyond 64 bits stops just below the largest.
int64_t GridLineCount(double extent, double spacing);

// The default grid over the view box: lines from its lower left corner,
// spacings d-Y and d-X, display flags from parameters 5042 and 5043.
void RASTERINIT();
// Defines the grid from the picked point (view coordinates) and draws it;
// error 14 when the two angles are equal or half a turn apart (the families
// would be parallel), 1 when a spacing is 0; then the grid stays as it was.
void RASTERDEF(const double& x, const double& y, int32_t& error);
// Mode 1 draws the grid, 0 removes it, -1 follows parameter 5042 after the
// screen was cleared. unchanged = 1 when nothing was drawn or removed.
// Parameter 5042 becomes mode + 1.
void RASTERZEIG(const int32_t& mode, int32_t& unchanged);
// The grid origin in the current view's picture coordinates.
void RASTERURSPRUNG(double& x, double& y);

// Snapping. The two lines of a family that enclose the picked position
// (picture coordinates), found by bisection over the line index; a position
// outside gets the two outermost lines on its side.
void RASTERNACHBAR(const double* start, const double* end, const double* step, const int64_t& count,
                   const double& x, const double& y, GridLine& lower, GridLine& upper);
// True while the grid is drawn and "Raster automatisch anspringen"
// (parameter 5049) is ticked.
bool GridSnapsAutomatically();
// The point moved to the nearest grid crossing when the grid snaps
// automatically and is displayed; it is kept as the last snap point.
void RASTERAUTOFANG(const double& x, const double& y, const double& z, double& ox, double& oy, double& oz);
// The nearest grid crossing: status 0, else 1 and (x, y, 0).
void RASTERKREUZ(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& status);
// The nearest grid line: status 0, else 1.
void RASTERLINIE(const double& x, const double& y, GridLine& line, int32_t& status);
