#include <cmath>

#include "geom/PlaneIntersect.h"
#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"
#include "model/AoWand.h"
#include "model/FigurePoints.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace Ao {

namespace {

Punkt3D Coords(int32_t point) {
  Punkt3D p;
  if (point > 0) PktMemGet(point, p.x, p.y, p.z);
  return p;
}

int32_t First(int32_t list) { return list > 0 ? LISVAL(list) : 0; }

int32_t Last(int32_t list) {
  int32_t value = 0;
  for (int32_t cursor = list, v = 0; LISNEXT(cursor, v) != 0;) value = v;
  return value;
}

int32_t StartOf(int32_t figure) {
  int32_t start = 0, end = 0;
  figure::Ends(figure, start, end);
  return start;
}

// The radius of a four-point arc: the distance from the centre (where the
// perpendicular bisectors of its chords meet) to its first point.
bool ArcRadius(int32_t figure, double& radius) {
  int32_t p[4];
  if (!figure::Bogen4PPoints(figure, p)) return false;
  const Punkt3D a = Coords(p[0]), b = Coords(p[1]), d = Coords(p[3]);
  Vektor2 centre;
  if (!Kreismittelpunkt3P(Vektor2(a.x, a.y), Vektor2(b.x, b.y), Vektor2(d.x, d.y), centre)) return false;
  radius = std::hypot(a.x - centre.x, a.y - centre.y);
  return true;
}

}  // namespace

double Wand::GetThickness() const {
  if (edges[BottomLeft] <= 0 || edges[TopLeft] <= 0 || edges[BottomRight] <= 0) return 0;
  const int32_t left = First(edges[BottomLeft]);
  const int32_t right = First(edges[BottomRight]);
  int32_t start = 0, end = 0;
  const int32_t type = figure::Ends(left, start, end);
  if (type == 1) {
    const Punkt3D p0 = Coords(start), p1 = Coords(end), p2 = Coords(StartOf(First(edges[TopLeft])));
    Punkt3D n = Cross(p1 - p0, p2 - p0);
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length == 0) return 0;
    n = Punkt3D{n.x / length, n.y / length, n.z / length};
    const Punkt3D q = Coords(StartOf(right));
    return n.x * (q.x - p0.x) + n.y * (q.y - p0.y) + n.z * (q.z - p0.z);
  }
  if (type == 10) {
    double rLeft = 0, rRight = 0;
    if (!ArcRadius(left, rLeft) || !ArcRadius(right, rRight)) return 0;
    return std::abs(rLeft - rRight);
  }
  return 0;
}

void Wand::GetSideTrafo(int32_t side, Trafo3D& toSide, Trafo3D& fromSide) const {
  toSide.SetIdentity();
  fromSide.SetIdentity();
  const int32_t bottom = edges[side < 1 ? BottomLeft : BottomRight];
  const int32_t top = edges[side < 1 ? TopLeft : TopRight];
  if (bottom <= 0 || top <= 0) return;
  int32_t s = 0, e = 0;
  figure::Ends(First(bottom), s, e);
  const Punkt3D o = Coords(s);
  figure::Ends(Last(bottom), s, e);
  Punkt3D end = Coords(e);
  Punkt3D t = Coords(StartOf(First(top)));
  if (end.IsEqualTol(o)) end.y += 1;
  if (t.IsEqualTol(o)) t.z += 1;
  Punkt3D u = end - o, v = t - o;
  u.Normalize();
  v.Normalize();
  Punkt3D n = Cross(u, v);
  n.Normalize();
  const Punkt3D u2 = Cross(v, n);
  const Punkt3D v2 = Cross(n, u2);
  if (NearlyEqual(std::abs(v2.z), 1.0)) return;
  toSide.Set(n.x, n.y, n.z, 0, u2.x, u2.y, u2.z, 0, v2.x, v2.y, v2.z, 0, 0, 0, 0, 1);
  fromSide = toSide;
  fromSide.Invert();
}

}  // namespace Ao
