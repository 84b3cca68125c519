#pragma once

#include "geom/Box.h"
#include "geom/Vektor2.h"

#include <cstdint>

class LinienSchraffur;
class SchraffurDrawer;
class SchraffurUmriss;

// One stroke of a tile: kind 1 horizontal, 2 vertical, 4 rising and 8
// falling diagonal, 9 any other direction.
struct KachelElement {
  Vektor2 start;
  Vektor2 vector;
  double angle = 0;
  uint8_t kind = 0;
};

// The tile hatch: the strokes of a unit-square tile repeated over the plane
// on whole-unit cells. Strokes along the grid and its diagonals become line
// families; other strokes are drawn per cell, unclipped in cells wholly
// inside and clipped in cells the outline touches.
class KachelSchraffur {
 public:
  static constexpr int32_t kMaxCells = 1441748;

  KachelSchraffur(SchraffurUmriss* outline, SchraffurDrawer* drawer);
  // 0 when done, 1 when the outline is to be filled instead.
  int32_t Draw(int32_t pattern);
  void AddElement(const Vektor2& p, const Vektor2& q);
  void MarkVertexCells();
  void DrawInteriorCells();
  void DrawGeneralElement(LinienSchraffur& lines, const Vektor2& vector, const Vektor2& start, double angle,
                          int32_t useGrid);

  SchraffurUmriss* outline;
  SchraffurDrawer* drawer;
  Box box;
  int32_t cols = 0;
  int32_t rows = 0;
  int32_t clip = 0;
  KachelElement elements[60];
  int32_t elementCount = 0;
  uint8_t kindSet = 0;

 private:
  void MarkCell(double x, double y);
  void DrawAlignedGroups(LinienSchraffur& lines);
  void DrawOtherElements(LinienSchraffur& lines, int32_t useGrid);
};
