#include <cmath>

#include "geom/PlaneIntersect.h"
#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"
#include "model/AFigur.h"
#include "model/AoWand.h"
#include "store/MemMem.h"

namespace Ao {

namespace {

int32_t First(int32_t list) { return list > 0 ? LISVAL(list) : 0; }

int32_t Last(int32_t list) {
  int32_t value = 0;
  for (int32_t cursor = list, v = 0; LISNEXT(cursor, v) != 0;) value = v;
  return value;
}

// The radius of a four-point arc: the distance from the centre (where the
// perpendicular bisectors of its chords meet) to its first point.
bool ArcRadius(const AFigur& arc, double& radius) {
  if (arc.subtype != AFigur::kBogen4P) return false;
  const Punkt3D& a = arc.pt[0];
  const Punkt3D& b = arc.pt[3];
  const Punkt3D& d = arc.pt[1];
  Vektor2 centre;
  if (!Kreismittelpunkt3P(Vektor2(a.x, a.y), Vektor2(b.x, b.y), Vektor2(d.x, d.y), centre)) return false;
  radius = std::hypot(a.x - centre.x, a.y - centre.y);
  return true;
}

}  // namespace

double Wand::GetThickness() const {
  if (edges[BottomLeft] <= 0 || edges[TopLeft] <= 0 || edges[BottomRight] <= 0) return 0;
  const AFigur left(First(edges[BottomLeft]), 1);
  const AFigur right(First(edges[BottomRight]), 1);
  if (left.subtype == AFigur::kLine) {
    const AFigur top(First(edges[TopLeft]), 1);
    const Punkt3D& p0 = left.pt[0];
    Punkt3D n = Cross(left.pt[1] - p0, top.pt[0] - p0);
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length == 0) return 0;
    n = Punkt3D{n.x / length, n.y / length, n.z / length};
    const Punkt3D& q = right.pt[0];
    return n.x * (q.x - p0.x) + n.y * (q.y - p0.y) + n.z * (q.z - p0.z);
  }
  if (left.subtype == AFigur::kBogen4P) {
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
  const Punkt3D o = AFigur(First(bottom), 1).pt[0];
  Punkt3D end = AFigur(Last(bottom), 1).pt[1];
  Punkt3D t = AFigur(First(top), 1).pt[0];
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
