// Skeleton points of the roof solver (one per position, kept in a search
// tree and a sorted list), the points of each skeleton line, and the small
// predicates the solver's stages share.
#include "kernel/roof_solver.h"

#include <cmath>

#include "geom/Punkt3D.h"
#include "kernel/geometry.h"
#include "kernel/plane_geometry.h"

RoofSolverState ROOFSTATE;

void RoofSolverState::Clear() {
  pointPool.clear();
  pointRoot = nullptr;
  pointHead = nullptr;
  nextPointId = 0;
  pointCountAtSweepEnd = 0;
  lines.clear();
  keyPool.clear();
  keyRoot = nullptr;
  lineRoots.clear();
  lineCounts.clear();
  linePointPool.clear();
  edgePool.clear();
  edgeHead = nullptr;
  edgeCount = 0;
  currentLine = nullptr;
  itemPool.clear();
  loopPool.clear();
  planSpan[0] = planSpan[1] = 0.0;
}

bool SkeletonEdge::hasId(int32_t g) const {
  if (ids == nullptr) return false;
  for (int16_t id : *ids)
    if (id == g) return true;
  return false;
}

int32_t FindOrAddRoofPoint(RoofPoint*& out, const double& x, const double& y, const double& z) {
  RoofSolverState& st = ROOFSTATE;
  RoofPoint* parent = nullptr;
  bool asLeft = false;
  RoofPoint* node = st.pointRoot;
  const double pos[3] = {x, y, z};
  while (node != nullptr) {
    const double have[3] = {node->x, node->y, node->z};
    int axis = 0;
    while (axis < 3 && GLEICH(have[axis], pos[axis])) ++axis;
    if (axis == 3) {
      out = node;
      return 0;
    }
    parent = node;
    asLeft = have[axis] > pos[axis];
    node = asLeft ? node->left : node->right;
  }
  RoofPoint& p = st.pointPool.emplace_back();
  p = RoofPoint{};
  p.x = x;
  p.y = y;
  p.z = z;
  p.id = st.nextPointId++;
  p.flags = 4;
  if (parent == nullptr) {
    st.pointRoot = &p;
    st.pointHead = &p;
  } else if (asLeft) {
    parent->left = &p;
    p.prev = parent->prev;
    p.next = parent;
    if (parent->prev != nullptr)
      parent->prev->next = &p;
    else
      st.pointHead = &p;
    parent->prev = &p;
  } else {
    parent->right = &p;
    p.next = parent->next;
    p.prev = parent;
    if (parent->next != nullptr) parent->next->prev = &p;
    parent->next = &p;
  }
  out = &p;
  return 1;
}

int32_t AddPointToLine(int32_t lineIndex, RoofPoint* point, double t) {
  RoofSolverState& st = ROOFSTATE;
  if (lineIndex < 0 || lineIndex >= static_cast<int32_t>(st.lineRoots.size())) return 0;
  LinePoint** link = &st.lineRoots[static_cast<size_t>(lineIndex)];
  while (*link != nullptr) {
    if ((*link)->point == point) return 0;
    link = t < (*link)->t ? &(*link)->left : &(*link)->right;
  }
  LinePoint& lp = st.linePointPool.emplace_back();
  lp = LinePoint{point, t, nullptr, nullptr};
  *link = &lp;
  ++st.lineCounts[static_cast<size_t>(lineIndex)];
  return 0;
}

bool SamePoint2D(const double* a, const double* b) { return XYGLEICH(a[0], a[1], b[0], b[1]) != 0; }

bool SamePoint3D(const double* a, const double* b) { return KOORDGLEICH(a[0], a[1], a[2], b[0], b[1], b[2]) != 0; }

double ParameterOnSegment(const double* s, const double* e, const double* p) {
  if (SamePoint3D(p, s)) return 0.0;
  if (SamePoint3D(p, e)) return 1.0;
  const double len = ABST3D(s[0], s[1], s[2], e[0], e[1], e[2]);
  if (GLEICH(len, 0.0)) return 0.0;
  const double t = ABST3D(s[0], s[1], s[2], p[0], p[1], p[2]) / len;
  for (int axis = 0; axis < 3; ++axis) {
    if (!GLEICH(e[axis], s[axis]) && (e[axis] > s[axis]) == (s[axis] > p[axis])) return -t;
  }
  return t;
}

double PlanParameterOnSegment(const double* a, const double* b, const double* x) {
  if (XYGLEICH(x[0], x[1], a[0], a[1])) return 0.0;
  if (XYGLEICH(x[0], x[1], b[0], b[1])) return 1.0;
  const double len = ABST2D(a[0], a[1], b[0], b[1]);
  if (GLEICH(len, 0.0)) return 0.0;
  const double t = ABST2D(a[0], a[1], x[0], x[1]) / len;
  for (int axis = 0; axis < 2; ++axis) {
    if (!GLEICH(b[axis], a[axis]) && (b[axis] > a[axis]) == (a[axis] > x[axis])) return -t;
  }
  return t;
}

bool PointOnLine(const double* p, const double* s, const double* e) {
  const double a[3] = {p[0] - s[0], p[1] - s[1], p[2] - s[2]};
  const double b[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
  return GLEICH(a[1] * b[2] - a[2] * b[1], 0.0) && GLEICH(a[2] * b[0] - a[0] * b[2], 0.0) &&
         GLEICH(a[0] * b[1] - a[1] * b[0], 0.0);
}

namespace {

// v within [lo, hi], a bound counting as met within the tolerance.
bool InRangeTol(double v, double lo, double hi) { return (v >= lo || GLEICH(v, lo)) && (v <= hi || GLEICH(v, hi)); }

}  // namespace

bool PointOnSegment2DNear(double px, double py, double x1, double y1, double x2, double y2) {
  const double minx = std::fmin(x1, x2), maxx = std::fmax(x1, x2);
  const double miny = std::fmin(y1, y2), maxy = std::fmax(y1, y2);
  const bool xDegenerate = GLEICH(minx, maxx), yDegenerate = GLEICH(miny, maxy);
  if (!xDegenerate && !yDegenerate) {
    // The box first: it is cheaper than the side test and sets most points aside.
    return InRangeTol(px, minx, maxx) && InRangeTol(py, miny, maxy) && PKTSEITE(px, py, x1, y1, x2, y2) == 0;
  }
  if (yDegenerate && !xDegenerate) return GLEICH(py, miny) && InRangeTol(px, minx, maxx);
  return GLEICH(px, minx) && InRangeTol(py, miny, maxy);
}

int32_t CompareAdjacencyAngle(const StarEntry& a, const StarEntry& b) {
  if (GLEICH(a.angle, b.angle)) return 0;
  return b.angle > a.angle ? -1 : 1;
}

namespace {

bool IsNull3(const double* v) { return GLEICH(v[0], 0.0) && GLEICH(v[1], 0.0) && GLEICH(v[2], 0.0); }

// Lines in one coordinate plane: solve in axes (a, b), the third axis c fixed.
int32_t IntersectInPlane(const double* s1, const double* e1, const double* s2, const double* e2, int a, int b, int c,
                         double* out) {
  const double p1[2] = {s1[a], s1[b]}, p2[2] = {e1[a], e1[b]};
  const double p3[2] = {s2[a], s2[b]}, p4[2] = {e2[a], e2[b]};
  const double d1a = p2[0] - p1[0], d1b = p2[1] - p1[1];
  const double d2a = p4[0] - p3[0], d2b = p4[1] - p3[1];
  if (GLEICH(d1a * d2b - d1b * d2a, 0.0)) return 0;
  double x = 0.0, y = 0.0;
  int32_t err = 0;
  SCHNLINLIN2(p1, p2, p3, p4, x, y, err);
  if (err != 0) return 0;
  out[a] = x;
  out[b] = y;
  out[c] = s1[c];
  return 1;
}

int32_t MeetOfLines(const double* s1, const double* e1, const double* s2, const double* e2, double* out) {
  const double d[3] = {e1[0] - s1[0], e1[1] - s1[1], e1[2] - s1[2]};
  const double e[3] = {s2[0] - e2[0], s2[1] - e2[1], s2[2] - e2[2]};
  if (IsNull3(d) || IsNull3(e)) return 0;
  const double c[3] = {d[1] * e[2] - d[2] * e[1], d[2] * e[0] - d[0] * e[2], d[0] * e[1] - d[1] * e[0]};
  const double r[3] = {s2[0] - s1[0], s2[1] - s1[1], s2[2] - s1[2]};
  if (!GLEICH(r[0] * c[0] + r[1] * c[1] + r[2] * c[2], 0.0)) return 0;

  // Both lines in one plane of constant coordinate.
  for (int k = 0; k < 3; ++k) {
    if (GLEICH(d[k], 0.0) && GLEICH(e[k], 0.0)) {
      if (!GLEICH(s1[k], s2[k])) return 0;
      const int a = k == 0 ? 1 : 0, b = k == 2 ? 1 : 2;
      return IntersectInPlane(s1, e1, s2, e2, a, b, k, out);
    }
  }

  // One line parallel to an axis: substitute along it.
  for (int pass = 0; pass < 2; ++pass) {
    const double* as = pass == 0 ? s1 : s2;
    const double* ad = pass == 0 ? d : nullptr;
    double ad2[3];
    if (pass == 1) {
      ad2[0] = -e[0];
      ad2[1] = -e[1];
      ad2[2] = -e[2];
      ad = ad2;
    }
    const double* os = pass == 0 ? s2 : s1;
    const double* oe = pass == 0 ? e2 : e1;
    for (int k = 0; k < 3; ++k) {
      const int a = k == 0 ? 1 : 0, b = k == 2 ? 1 : 2;
      if (!(GLEICH(ad[a], 0.0) && GLEICH(ad[b], 0.0))) continue;
      // The axis line is the point (as[a], as[b]) in the plane of a and b.
      if (PKTSEITE(as[a], as[b], os[a], os[b], oe[a], oe[b]) != 0) return 0;
      const double oa = oe[a] - os[a], ob = oe[b] - os[b];
      double t;
      if (std::fabs(oa) >= std::fabs(ob)) {
        if (GLEICH(oa, 0.0)) return 0;
        t = (as[a] - os[a]) / oa;
      } else {
        t = (as[b] - os[b]) / ob;
      }
      out[a] = as[a];
      out[b] = as[b];
      out[k] = os[k] + t * (oe[k] - os[k]);
      return 1;
    }
  }

  // General case: S1 + J d = S2 - K e.
  const double detXY = d[0] * e[1] - d[1] * e[0];
  const double detXZ = d[0] * e[2] - e[0] * d[2];
  const double detYZ = d[1] * e[2] - e[1] * d[2];
  double j;
  int check;
  if (!GLEICH(detXY, 0.0)) {
    if (GLEICH(detXZ, 0.0) && GLEICH(detYZ, 0.0)) return 0;
    j = (r[0] * e[1] - r[1] * e[0]) / detXY;
    check = 2;
  } else {
    if (GLEICH(detXZ, 0.0) || GLEICH(detYZ, 0.0)) return 0;
    j = (r[0] * e[2] - r[2] * e[0]) / detXZ;
    check = 1;
  }
  const double k = check == 2 ? (d[0] * r[1] - d[1] * r[0]) / detXY : (d[0] * r[2] - d[2] * r[0]) / detXZ;
  if (!GLEICH(s1[check] + j * d[check], s2[check] - k * e[check])) return 0;
  out[0] = s1[0] + j * d[0];
  out[1] = s1[1] + j * d[1];
  out[2] = s1[2] + j * d[2];
  return 1;
}

// The point a unit length from s towards e (s itself when they coincide).
void UnitStep(const double* s, const double* e, double* out) {
  const double v[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int k = 0; k < 3; ++k) out[k] = len > 0.0 ? s[k] + v[k] / len : s[k];
}

}  // namespace

int32_t IntersectSkeletonLines(const double* s1, const double* e1, const double* s2, const double* e2, double* out) {
  if (MeetOfLines(s1, e1, s2, e2, out) != 0) return 1;
  // The line of two nearly parallel planes has a short direction (the cross
  // product of their normals), and the products of two short directions
  // fall below the tolerance though the lines meet: such lines are tried
  // again with unit directions.
  const double d1 = ABST3D(s1[0], s1[1], s1[2], e1[0], e1[1], e1[2]);
  const double d2 = ABST3D(s2[0], s2[1], s2[2], e2[0], e2[1], e2[2]);
  if (!(d1 < 1.0 || d2 < 1.0) || !(d1 > 0.0) || !(d2 > 0.0)) return 0;
  double u1[3], u2[3];
  UnitStep(s1, e1, u1);
  UnitStep(s2, e2, u2);
  return MeetOfLines(s1, u1, s2, u2, out);
}
