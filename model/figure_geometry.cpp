#include "model/figure_geometry.h"

#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/debug_file.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "model/FigureKernel.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A point of the store in picture coordinates.
void Picture(int32_t n, double& x, double& y) {
  double z = 0.0;
  GETPKT(n, x, y, z);
  PROJPKT(x, y, z);
}

}  // namespace

void FIGGEOP(int32_t& type, int32_t& kind, double& x1, double& y1, double& x2, double& y2, double& cx, double& cy,
             const int32_t& obj) {
  const AFigur f(obj, 0);
  type = f.subtype;
  kind = 1;
  switch (f.subtype) {
    case AFigur::kLine:
      // The ends in the current view, projected (the window clipping of the
      // element modules' line reader is not applied here).
      Picture(f.pointNr[0], x1, y1);
      Picture(f.pointNr[1], x2, y2);
      cx = x2;
      cy = y2;
      break;
    case AFigur::kPoint:
      Picture(f.pointNr[0], x1, y1);
      x2 = cx = x1;
      y2 = cy = y1;
      break;
    case AFigur::kArcCcw:
    case AFigur::kArcCw:
    case AFigur::kCircle:
      Picture(f.pointNr[0], x1, y1);
      Picture(f.pointNr[1], x2, y2);
      Picture(f.pointNr[2], cx, cy);
      break;
    case AFigur::kBogen4P: {
      double px[4], py[4];
      const int slots[4] = {0, 3, 4, 1};
      for (int i = 0; i < 4; ++i) Picture(f.pointNr[slots[i]], px[i], py[i]);
      x1 = px[0];
      y1 = py[0];
      x2 = px[3];
      y2 = py[3];
      // The centre: the perpendicular bisectors of the first and the last
      // chord meet there.
      const double m1x = (px[0] + px[1]) / 2, m1y = (py[0] + py[1]) / 2;
      const double m2x = (px[2] + px[3]) / 2, m2y = (py[2] + py[3]) / 2;
      const double n1x = m1x - (py[1] - py[0]), n1y = m1y + (px[1] - px[0]);
      const double n2x = m2x - (py[3] - py[2]), n2y = m2y + (px[3] - px[2]);
      double z = 0.0;
      int32_t flag = 0;
      SCHNLINLIN3(m1x, m1y, 0.0, n1x, n1y, 0.0, m2x, m2y, n2x, n2y, cx, cy, z, flag);
      type = AFigur::kArcCcw;
      break;
    }
    default:
      x1 = y1 = x2 = y2 = cx = cy = 0.0;
      break;
  }
}

double FIGWINKEL(const int32_t& obj, const double& px, const double& py) {
  int32_t type = 0, kind = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, cx = 0, cy = 0;
  if (GETTYP(obj) > 10) return 0.0;  // texts keep their own reference points
  FIGGEOP(type, kind, x1, y1, x2, y2, cx, cy, obj);
  double dx = 0.0, dy = 0.0;
  if (type == AFigur::kLine) {
    if (XYGLEICH(x1, y1, x2, y2)) return 0.0;
    dx = x2 - x1;
    dy = y2 - y1;
  } else if (type >= AFigur::kArcCcw && type <= AFigur::kCircle) {
    int32_t error = 0;
    NORMVEK2D(cx, cy, px, py, 1, dx, dy, error);
  } else {
    return 0.0;
  }
  if (GLEICH(dx, 0.0)) return CKONST.pi / 2.0;
  return dx > 0.0 ? std::atan2(dy, dx) : std::atan2(-dy, -dx);
}

void DUMPFIGALL(const int32_t& obj, const int32_t& all) {
  int32_t subtype = 0, pen = 0, lineType = 0, flag = 0, count = 0;
  int32_t points[8] = {};
  GETFIG(subtype, pen, lineType, flag, points, 0, obj, count);
  int32_t refs = 0, active = 0;
  FGVER2(obj, refs, active);
  W10Line("Figur: %d", obj);
  W10Line("Typ2,Farbe,Ltyp,ipanz: %d %d %d %d %d %d", subtype, pen, lineType, count, refs, active);
  if (count <= 0) return;
  if (subtype < 6 || all == 1) {
    for (int32_t i = 0; i < count; ++i) DUMPPKT(points[i]);
  } else {
    DUMPPKT(points[0]);
    DUMPPKT(points[count - 1]);
  }
}

void DUMPFIG(const int32_t& obj) { DUMPFIGALL(obj, 0); }

void InstallFigureDump() { SetFigureDump(DUMPFIG); }

namespace {

// The unit normal of a face and a point of its outline, in view coordinates.
bool FacePlane(int32_t face, double n[3], double p[3]) {
  int32_t error = 0;
  FLNORMALF(face, 0, n[0], n[1], n[2], error);
  if (error != 0) return false;
  int32_t type = 0, list = 0, material = 0;
  GETFLCH(type, list, material, face);
  int32_t cursor = list, fig = 0;
  while (MemListNext(cursor, fig) != 0) {
    const AFigur f(fig, 0);
    if (f.pointNr[0] > 0) {
      GETPKT(f.pointNr[0], p[0], p[1], p[2]);
      return true;
    }
  }
  return false;
}

bool OutlineInPlane(int32_t list, const double& a, const double& b, const double& c, const double& d) {
  int32_t cursor = list, fig = 0;
  while (MemListNext(cursor, fig) != 0) {
    const AFigur f(fig, 0);
    for (int slot = 0; slot < 2; ++slot) {
      if (f.pointNr[slot] <= 0) continue;
      double x, y, z;
      GETPKT(f.pointNr[slot], x, y, z);
      if (EBENSEITE(a, b, c, d, x, y, z) != 0) return false;
    }
  }
  return true;
}
}  // namespace

void FINDFLEBENE(const double& a, const double& b, const double& c, const double& d, const int32_t& faceList,
                 int32_t& face) {
  face = 0;
  int32_t cursor = faceList, candidate = 0;
  while (MemListNext(cursor, candidate) != 0) {
    int32_t error = 0;
    double nx = 0, ny = 0, nz = 0;
    FLNORMALF(candidate, 0, nx, ny, nz, error);
    int32_t type = 0, list = 0, material = 0;
    GETFLCH(type, list, material, candidate);
    const bool same = GLEICH(nx, a) && GLEICH(ny, b) && GLEICH(nz, c);
    const bool opposite = type == 3 && GLEICH(-nx, a) && GLEICH(-ny, b) && GLEICH(-nz, c);
    if ((same || opposite) && OutlineInPlane(list, a, b, c, d)) {
      face = candidate;
      return;
    }
  }
}

void LEERFLKLASS(const int32_t& faceList, const int32_t& owner) {
  constexpr int32_t kLists = 16;
  int32_t lists[kLists] = {};
  int32_t last = 0;
  GETFLLIS(owner, lists, kLists, last);
  int32_t faces = 0, cursor = faceList, face = 0;
  while (MemListNext(cursor, face) != 0) ++faces;
  cursor = faceList;
  while (MemListNext(cursor, face) != 0) {
    double n[3], p[3];
    bool inPlane = false;
    if (FacePlane(face, n, p)) {
      const double d = -(n[0] * p[0] + n[1] * p[1] + n[2] * p[2]);
      for (int32_t i = 0; i < kLists && i < last && !inPlane; ++i) {
        int32_t found = 0;
        if (lists[i] > 0) FINDFLEBENE(n[0], n[1], n[2], d, lists[i], found);
        inPlane = found != 0;
      }
    }
    int32_t type = 0, list = 0, material = 0;
    GETFLCH(type, list, material, face);
    UPDFLCH(face, inPlane ? 7 : (faces == 1 ? 3 : 6), list, material);
  }
}

void FLATTLIS(const int32_t& a, const int32_t& b) {
  const int32_t representative = GETATT(a, 18);
  const int32_t faceList = GETATT(representative, 12);
  LEERFLKLASS(faceList, b);
}

namespace {

struct ArcCircle {
  double centre[3] = {};
  double normal[3] = {};
  double radius = 0;
};

void Sub(const double* a, const double* b, double* out) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}
double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void Cross(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// The four points of a four-point arc in running order; false for any other figure.
bool ArcPoints(int32_t figure, double pts[4][3]) {
  if (figure < 1 || GETTYP(figure) != AFigur::kBogen4P) return false;
  const AFigur f(figure, 0);
  const int slots[4] = {0, 3, 4, 1};
  for (int k = 0; k < 4; ++k) {
    if (f.pointNr[slots[k]] <= 0) return false;
    PktMemGet(f.pointNr[slots[k]], pts[k][0], pts[k][1], pts[k][2]);
  }
  return true;
}

// The circle through the first, second and last point; false when they are collinear.
bool CircleOf(const double pts[4][3], ArcCircle& c) {
  double u[3], v[3], n[3];
  Sub(pts[1], pts[0], u);
  Sub(pts[3], pts[0], v);
  Cross(u, v, n);
  const double nn = Dot(n, n);
  if (nn <= kKernelTolerance * kKernelTolerance * kKernelTolerance * kKernelTolerance) return false;
  // Circumcentre: p0 + ((|u|^2 v - |v|^2 u) x n) / (2 |n|^2).
  double w[3], t[3];
  for (int i = 0; i < 3; ++i) w[i] = Dot(u, u) * v[i] - Dot(v, v) * u[i];
  Cross(w, n, t);
  for (int i = 0; i < 3; ++i) c.centre[i] = pts[0][i] + t[i] / (2 * nn);
  const double len = std::sqrt(nn);
  for (int i = 0; i < 3; ++i) c.normal[i] = n[i] / len;
  double r[3];
  Sub(pts[0], c.centre, r);
  c.radius = std::sqrt(Dot(r, r));
  return true;
}

bool OnCircle(int32_t figure, const ArcCircle& c) {
  double pts[4][3];
  if (!ArcPoints(figure, pts)) return false;
  for (const auto& p : pts) {
    double r[3];
    Sub(p, c.centre, r);
    if (std::fabs(Dot(r, c.normal)) > kKernelTolerance) return false;
    if (std::fabs(std::sqrt(Dot(r, r)) - c.radius) > kKernelTolerance) return false;
  }
  return true;
}

// Whether the first and the last figure meet (whichever way each runs).
bool Closed(int32_t firstFigure, int32_t lastFigure) {
  if (firstFigure == lastFigure) return false;
  const AFigur a(firstFigure, 0), b(lastFigure, 0);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      if (a.pointNr[i] <= 0 || b.pointNr[j] <= 0) continue;
      double p[3], q[3];
      PktMemGet(a.pointNr[i], p[0], p[1], p[2]);
      PktMemGet(b.pointNr[j], q[0], q[1], q[2]);
      if (std::fabs(p[0] - q[0]) <= kKernelTolerance && std::fabs(p[1] - q[1]) <= kKernelTolerance &&
          std::fabs(p[2] - q[2]) <= kKernelTolerance)
        return true;
    }
  return false;
}

}  // namespace

int32_t FLBOGLIS(const int32_t& figures, const int32_t& probe) {
  std::vector<int32_t> outline;
  int32_t cursor = figures, fig = 0;
  while (MemListNext(cursor, fig) != 0) outline.push_back(fig);
  const auto at = std::find(outline.begin(), outline.end(), probe);
  double pts[4][3];
  ArcCircle circle;
  if (at == outline.end() || !ArcPoints(probe, pts) || !CircleOf(pts, circle)) return 0;
  const std::size_t n = outline.size(), p = static_cast<std::size_t>(at - outline.begin());
  // Members before the probe, walking backwards, then after it, walking
  // forwards; around the end only on a closed outline, and a closed ring of
  // arcs taken once from the outline's first figure.
  const bool closed = Closed(outline.front(), outline.back());
  const std::size_t maxBefore = closed ? n - 1 : p, maxAfter = closed ? n - 1 : n - 1 - p;
  std::size_t before = 0, after = 0;
  while (before < maxBefore && OnCircle(outline[(p + n - before - 1) % n], circle)) ++before;
  while (after < maxAfter && before + after + 1 < n && OnCircle(outline[(p + after + 1) % n], circle)) ++after;
  const std::size_t first = before + after + 1 == n ? 0 : (p + n - before) % n;
  int32_t group = 0;
  for (std::size_t k = 0; k <= before + after; ++k) LISAPPEND(group, outline[(first + k) % n]);
  return group;
}
