#include "geom/AreaChain.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

double Abstand(const Punkt3D& a, const Punkt3D& b) {
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

// Signed segment area and length of an arc or circle from prev to cur.
void Kurve(const FlaechenKurve& k, const Punkt3D& prev, const Punkt3D& cur, double& segments,
           double& perimeter) {
  const Punkt3D& c = k.centre;
  if (k.type == 5) {
    const double r2 = (c.x - prev.x) * (c.x - prev.x) + (c.y - prev.y) * (c.y - prev.y) +
                      (c.z - prev.z) * (c.z - prev.z);
    segments += std::numbers::pi * r2;
    perimeter += 2.0 * std::numbers::pi * std::sqrt(r2);
    return;
  }
  if (k.type != 3 && k.type != 4) return;
  const double r = Abstand(c, k.type == 3 ? prev : cur);
  if (r < 1e-6) return;
  double theta = 2.0 * std::asin(std::min(1.0, Abstand(prev, cur) / (2.0 * r)));
  // The centre right of the chord (in arc direction) makes the larger arc.
  const double side = k.type == 3 ? (c.x - prev.x) * (cur.y - prev.y) - (c.y - prev.y) * (cur.x - prev.x)
                                  : (c.x - cur.x) * (prev.y - cur.y) - (c.y - cur.y) * (prev.x - cur.x);
  if (side > 0) theta = 2.0 * std::numbers::pi - theta;
  const double segment = (theta - std::sin(theta)) * r * r / 2.0;
  segments += k.type == 3 ? segment : -segment;
  perimeter += r * theta;
}

// Newell sums and chord lengths of the straight figures from vertex `from`
// to vertex `to`; two edges a step in two sets of sums, so that the two
// square roots and the sums of neighbouring edges do not wait on each other.
struct Summen {
  double nx = 0.0, ny = 0.0, nz = 0.0, length = 0.0;
};

void Geraden(const Punkt3D* v, size_t from, size_t to, Summen& sa, Summen& sb) {
  // Local sums: the compiler keeps them in registers (the caller's could
  // alias the points).
  Summen a, b;
  size_t i = from;
  for (; i + 1 < to; i += 2) {
    const Punkt3D p0 = v[i];
    const Punkt3D p1 = v[i + 1];
    const Punkt3D p2 = v[i + 2];
    a.nx += (p0.y - p1.y) * (p0.z + p1.z);
    a.ny += (p0.z - p1.z) * (p0.x + p1.x);
    a.nz += (p0.x - p1.x) * (p0.y + p1.y);
    b.nx += (p1.y - p2.y) * (p1.z + p2.z);
    b.ny += (p1.z - p2.z) * (p1.x + p2.x);
    b.nz += (p1.x - p2.x) * (p1.y + p2.y);
    a.length += Abstand(p0, p1);
    b.length += Abstand(p1, p2);
  }
  if (i < to) {
    const Punkt3D p0 = v[i];
    const Punkt3D p1 = v[i + 1];
    a.nx += (p0.y - p1.y) * (p0.z + p1.z);
    a.ny += (p0.z - p1.z) * (p0.x + p1.x);
    a.nz += (p0.x - p1.x) * (p0.y + p1.y);
    a.length += Abstand(p0, p1);
  }
  sa.nx += a.nx;
  sa.ny += a.ny;
  sa.nz += a.nz;
  sa.length += a.length;
  sb.nx += b.nx;
  sb.ny += b.ny;
  sb.nz += b.nz;
  sb.length += b.length;
}

}  // namespace

FlaechenMass FlaecheBrutto(const Punkt3D* v, size_t count, const FlaechenKurve* curves, size_t curveCount) {
  Summen a, b;
  double segments = 0.0;
  size_t i = 0;
  for (size_t k = 0; k < curveCount && curves[k].index < count; ++k) {
    const size_t at = curves[k].index;
    if (at < i) continue;
    Geraden(v, i, at, a, b);
    const Punkt3D& prev = v[at];
    const Punkt3D& cur = v[at + 1];
    a.nx += (prev.y - cur.y) * (prev.z + cur.z);
    a.ny += (prev.z - cur.z) * (prev.x + cur.x);
    a.nz += (prev.x - cur.x) * (prev.y + cur.y);
    Kurve(curves[k], prev, cur, segments, a.length);
    i = at + 1;
  }
  Geraden(v, i, count, a, b);
  const double nx = a.nx + b.nx, ny = a.ny + b.ny, nz = a.nz + b.nz;
  const double chordArea = std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
  FlaechenMass m;
  m.area = nz > 0 ? std::fabs(chordArea + segments) : std::fabs(chordArea - segments);
  m.perimeter = a.length + b.length;
  return m;
}

FlaechenMass FlaecheBrutto(const FlaechenFigur* figures, size_t count) {
  if (count == 0) return {};
  std::vector<Punkt3D> vertices;
  std::vector<FlaechenKurve> curves;
  vertices.reserve(count + 1);
  vertices.push_back(figures[0].start);
  for (size_t i = 0; i < count; ++i) {
    const FlaechenFigur& f = figures[i];
    vertices.push_back(f.end);
    if (f.type != 1 && f.type != 10) curves.push_back({i, f.type, f.centre});
  }
  return FlaecheBrutto(vertices.data(), count, curves.data(), curves.size());
}
