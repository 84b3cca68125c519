#include "geom/AreaChain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

FlaechenMass FlaecheBrutto(const FlaechenFigur* figures, size_t count) {
  FlaechenMass m;
  if (count == 0) return m;
  double segments = 0.0;
  double nx = 0.0, ny = 0.0, nz = 0.0;
  Punkt3D cur = figures[0].start;
  for (size_t i = 0; i < count; ++i) {
    const FlaechenFigur& f = figures[i];
    const Punkt3D prev = cur;
    cur = f.end;
    nx += (prev.y - cur.y) * (prev.z + cur.z);
    ny += (prev.z - cur.z) * (prev.x + cur.x);
    nz += (prev.x - cur.x) * (prev.y + cur.y);
    switch (f.type) {
    case 1:
    case 10:
      m.perimeter += std::sqrt((cur.x - prev.x) * (cur.x - prev.x) + (cur.y - prev.y) * (cur.y - prev.y) +
                               (cur.z - prev.z) * (cur.z - prev.z));
      break;
    case 3:
    case 4: {
      const Punkt3D& c = f.centre;
      const Punkt3D& onArc = f.type == 3 ? prev : cur;
      const double r = std::sqrt((c.x - onArc.x) * (c.x - onArc.x) + (c.y - onArc.y) * (c.y - onArc.y) +
                                 (c.z - onArc.z) * (c.z - onArc.z));
      if (r < 1e-6) break;
      const double chord = std::sqrt((cur.x - prev.x) * (cur.x - prev.x) + (cur.y - prev.y) * (cur.y - prev.y) +
                                     (cur.z - prev.z) * (cur.z - prev.z));
      double theta = 2.0 * std::asin(std::min(1.0, chord / (2.0 * r)));
      // The centre right of the chord (in arc direction) makes the larger arc.
      const double side = f.type == 3 ? (c.x - prev.x) * (cur.y - prev.y) - (c.y - prev.y) * (cur.x - prev.x)
                                      : (c.x - cur.x) * (prev.y - cur.y) - (c.y - cur.y) * (prev.x - cur.x);
      if (side > 0) theta = 2.0 * std::numbers::pi - theta;
      const double segment = (theta - std::sin(theta)) * r * r / 2.0;
      segments += f.type == 3 ? segment : -segment;
      m.perimeter += r * theta;
      break;
    }
    case 5: {
      const Punkt3D& c = f.centre;
      const double r2 = (c.x - prev.x) * (c.x - prev.x) + (c.y - prev.y) * (c.y - prev.y) +
                        (c.z - prev.z) * (c.z - prev.z);
      segments += std::numbers::pi * r2;
      m.perimeter += 2.0 * std::numbers::pi * std::sqrt(r2);
      break;
    }
    default:
      break;
    }
  }
  const double chordArea = std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
  m.area = nz > 0 ? std::fabs(chordArea + segments) : std::fabs(chordArea - segments);
  return m;
}
