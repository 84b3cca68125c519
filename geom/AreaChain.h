#pragma once

#include "geom/Punkt3D.h"

#include <cstddef>
#include <cstdint>

// Gross area and perimeter of a closed chain of plane figures, each starting
// where the previous one ends: the chord polygon's area by Newell's rule plus
// the circular segments of the arcs. A four-point arc counts as its chord.
struct FlaechenFigur {
  int32_t type = 1; // 1 line, 2 point, 3 arc ccw, 4 arc cw, 5 full circle, 10 four-point arc
  Punkt3D start;
  Punkt3D end;    // a full circle: its start again
  Punkt3D centre; // arcs and circles
};

struct FlaechenMass {
  double area = 0.0;
  double perimeter = 0.0;
};

// A chain that is not closed and oriented gives the area of the polygon
// through the figures' end points as they come.
FlaechenMass FlaecheBrutto(const FlaechenFigur* figures, size_t count);
