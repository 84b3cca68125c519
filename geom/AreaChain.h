#pragma once

#include "geom/Punkt3D.h"

#include <cstddef>
#include <cstdint>

// Gross area and perimeter of a closed chain of plane figures, each starting
// where the previous one ends: the chord polygon's area by Newell's rule plus
// the circular segments of the arcs. A four-point arc counts as its chord.

struct FlaechenMass {
  double area = 0.0;
  double perimeter = 0.0;
};

// A figure of the chain that is not a straight chord: an arc (3 anticlockwise,
// 4 clockwise) or a full circle (5) with its centre, or a point (2), which
// adds nothing but its place in the chord polygon.
struct FlaechenKurve {
  size_t index = 0; // the figure: from vertex index to vertex index + 1
  int32_t type = 3;
  Punkt3D centre;
};

// vertices: the first figure's start, then every figure's end (count + 1
// points; a full circle ends at its start). curves: sorted by index. A chain
// that is not closed gives the area of the polygon through the figures' end
// points as they come.
FlaechenMass FlaecheBrutto(const Punkt3D* vertices, size_t count, const FlaechenKurve* curves, size_t curveCount);

// One figure as the figure carrier gives it.
struct FlaechenFigur {
  int32_t type = 1; // 1 line, 2 point, 3 arc ccw, 4 arc cw, 5 full circle, 10 four-point arc
  Punkt3D start;
  Punkt3D end;    // a full circle: its start again
  Punkt3D centre; // arcs and circles
};

FlaechenMass FlaecheBrutto(const FlaechenFigur* figures, size_t count);
