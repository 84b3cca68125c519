#pragma once

#include "geom/Box.h"
#include "geom/Vektor2.h"
#include "kernel/hatch_patterns.h"

#include <cstdint>

class SchraffurDrawer;
class SchraffurUmriss;

// The line-family hatch: every line of every family of a pattern, clipped by
// the outline's scanline crossings (even-odd), solid or dashed. The outline
// is turned in place into each family's frame and stays turned afterwards.
class LinienSchraffur {
 public:
  LinienSchraffur(SchraffurUmriss* outline, SchraffurDrawer* drawer);
  // 0 when hatched (or invisible), 1 when the outline is to be filled instead.
  int32_t Draw(int32_t pattern);
  void SetAngle(double angle);
  void EndAngle();
  void DrawFamily(const HatchLineFamily& family);
  void RotatePoint(Vektor2& p) const;
  // The visible pieces of the line at `current` of `family`.
  void DrawLine();

  SchraffurUmriss* outline;
  SchraffurDrawer* drawer;
  Box box;
  double angle = 0;
  double cos = 1;
  double sin = 0;
  const HatchLineFamily* family = nullptr;
  Vektor2 current;
};
