#include "kernel/face_pick.h"

#include <algorithm>
#include <cmath>

#include "kernel/attributes.h"
#include "kernel/cut_geometry.h"
#include "kernel/element_records.h"
#include "kernel/KernelServices.h"
#include "kernel/face_polygons.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/section_buffer.h"
#include "kernel/section_cut_lines.h"
#include "kernel/views.h"
#include "store/MemMem.h"

KernelPickState PICKZUSTAND{};
KernelWalkState GEHZUSTAND{};

namespace {

constexpr int32_t kBothSides = 3;  // tested from either side
constexpr int32_t kDownward = 6;   // faces whose normal points down, such as reveals
constexpr int32_t kOpening = 7;    // marks a hole in the face of its plane
constexpr double kTolerance = 1e-6;

PickHitFn g_pickHit = nullptr;
// The walk test leaves the storey limits alone: a walker may stand on any
// storey, and so may the openings it falls through.
bool g_walking = false;

const double* Top(int32_t k) { return CDBUF.DBUF[DBUFTOP(k)]; }

struct Plane {
  double a = 0, b = 0, c = 0, d = 0;
};

// The plane of the top polygon as it is seen (projected); its point is the
// first vertex.
Plane TopPlane(int32_t n) {
  Plane p;
  DBUFNORMAL(n, p.a, p.b, p.c);
  double x = Top(1)[0], y = Top(1)[1], z = Top(1)[2];
  PROJPKT(x, y, z);
  p.d = -(p.a * x + p.b * y + p.c * z);
  return p;
}

bool FacesViewer(int32_t subtype, double c) {
  if (subtype == kBothSides) return true;
  if (subtype == kDownward) return c < 0;
  return c > 0;
}

void ProjectTop(int32_t n) {
  for (int32_t k = 1; k <= n; ++k) {
    double* p = CDBUF.DBUF[DBUFTOP(k)];
    PROJPKT(p[0], p[1], p[2]);
  }
}

// The top polygon of an outline for the running search: clipped for a pick,
// as it is for the walk test.
int32_t OutlineToTop(int32_t outline) {
  int32_t n = 0;
  if (g_walking) {
    FIGLISPOLY(outline, n);
    if (n >= 3) POLYDBUF(n, kSectionBufferEntries);
  } else {
    FLPOLYZCLIP(outline, n);
  }
  return n;
}

bool InBox(int32_t n, double x, double y, double reach) {
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300, zmax = -1e300;
  for (int32_t k = 1; k <= n; ++k) {
    const double* p = Top(k);
    xmin = std::min(xmin, p[0]);
    xmax = std::max(xmax, p[0]);
    ymin = std::min(ymin, p[1]);
    ymax = std::max(ymax, p[1]);
    zmax = std::max(zmax, p[2]);
  }
  return x >= xmin && x <= xmax && y >= ymin && y <= ymax && zmax >= reach;
}

bool Inside(int32_t n, double x, double y) {
  double xs[kPolygonVertices + 1], ys[kPolygonVertices + 1];
  for (int32_t k = 1; k <= n; ++k) {
    xs[k - 1] = Top(k)[0];
    ys[k - 1] = Top(k)[1];
  }
  xs[n] = xs[0];
  ys[n] = ys[0];
  return PKTINPOLY(x, y, xs, ys, n + 1) > 0;
}

// The faces of the lists that lie at the point, with their plane and the
// plane's height there; the search decides what a face is worth.
template <class Found>
void FaceLoop(const int32_t* faceLists, int32_t count, double x, double y, double reach, Found found) {
  for (int32_t l = 0; l < count; ++l) {
    for (int32_t cursor = faceLists[l], face = 0; LISNEXT(cursor, face) != 0;) {
      if (face < 1) continue;
      AreaFields f;
      Records().getArea(face, f);
      if (f.type == kOpening) continue;
      const int32_t n = OutlineToTop(f.outline);
      if (n < 3) continue;
      const Plane p = TopPlane(n);
      if (!FacesViewer(f.type, p.c)) continue;
      // A face seen edge-on has no height at the point.
      if (std::fabs(p.c) <= kTolerance) continue;
      if (!g_walking) ProjectTop(n);
      if (!InBox(n, x, y, reach) || !Inside(n, x, y)) continue;
      const double z = -(p.a * x + p.b * y + p.d) / p.c;
      found(face, p, z);
    }
  }
}

}  // namespace

PickHitFn SetPickHit(PickHitFn hit) {
  const PickHitFn previous = g_pickHit;
  g_pickHit = hit;
  return previous;
}

void FLPOLYZCLIP(const int32_t& outline, int32_t& n) {
  FIGLISPOLY(outline, n);
  if (n < 3) {
    n = 0;
    return;
  }
  const int32_t used = CDBUF.DBUFANZ;
  POLYDBUF(n, kSectionBufferEntries);
  ZCLIPPOLY(n);
  if (n >= 3) {
    CutAtDepthLimits(std::max({CDBUF.DBUFANZ, CDBUF.DBUFUNT, 1}), n);
  }
  CDBUF.DBUFANZ = used;
  if (n < 3) n = 0;
}

int32_t FLBOXTEST0(const int32_t& n) {
  return n >= 3 && InBox(n, PICKZUSTAND.x, PICKZUSTAND.y, PICKZUSTAND.best) ? 1 : 0;
}

int32_t FLBOXTEST(const int32_t& n) {
  ProjectTop(n);
  return FLBOXTEST0(n);
}

int32_t FLPKTINPOLY(const int32_t& n) { return n >= 3 && Inside(n, PICKZUSTAND.x, PICKZUSTAND.y) ? 1 : 0; }

int32_t FLOEFFTEST(const int32_t& face, const double* normal, const double& offset) {
  AreaFields f;
  Records().getArea(face, f);
  if (f.type != kOpening) return 0;
  const int32_t n = OutlineToTop(f.outline);
  if (n < 3) return 0;
  const Plane p = TopPlane(n);
  const auto same = [](double u, double v) { return std::fabs(u - v) <= kTolerance; };
  if (!same(p.a, normal[0]) || !same(p.b, normal[1]) || !same(p.c, normal[2]) || !same(p.d, offset)) return 0;
  if (!g_walking) ProjectTop(n);
  return FLBOXTEST0(n) != 0 && FLPKTINPOLY(n) != 0 ? 1 : 0;
}

int32_t FLOEFFLIS(const int32_t& subObjects, const double* normal, const double& offset) {
  for (int32_t cursor = subObjects, obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, activity = 0, record = 0;
    GETOBJ(obj, cls, type, activity, record);
    if (activity <= 0) continue;
    int32_t holder = 0;
    if (cls == 2 && type == 4) {
      holder = obj;
    } else if (cls == 6 && type == 23) {
      int32_t members = GETATT(obj, 17);
      if (LISNEXT(members, holder) == 0) continue;
    } else {
      continue;
    }
    for (int32_t faces = GETATT12(holder), face = 0; LISNEXT(faces, face) != 0;)
      if (face > 0 && FLOEFFTEST(face, normal, offset) != 0) return 1;
  }
  return 0;
}

void FLPICK(const int32_t* faceLists, const int32_t& count, const int32_t& subObjects) {
  g_walking = false;
  KernelPickState& s = PICKZUSTAND;
  FaceLoop(faceLists, count, s.x, s.y, s.best, [&](int32_t face, const Plane& p, double z) {
    if (!(z > s.best)) return;
    const double normal[3] = {p.a, p.b, p.c};
    if (FLOEFFLIS(subObjects, normal, p.d) != 0) return;
    s.best = z;
    s.face = face;
    if (g_pickHit) g_pickHit(face);
  });
}

void FLGEHTEST(const int32_t* faceLists, const int32_t& count, const int32_t& subObjects) {
  g_walking = true;
  KernelWalkState& w = GEHZUSTAND;
  // The opening test reads the point from the pick state.
  const KernelPickState saved = PICKZUSTAND;
  PICKZUSTAND.x = w.x;
  PICKZUSTAND.y = w.y;
  PICKZUSTAND.best = -1e20;
  FaceLoop(faceLists, count, w.x, w.y, w.floor, [&](int32_t face, const Plane& p, double z) {
    if (!(z > w.floor)) return;
    const double normal[3] = {p.a, p.b, p.c};
    if (FLOEFFLIS(subObjects, normal, p.d) != 0) return;
    if (z < w.stepLimit) {
      w.floor = z;
      w.floorFace = face;
    } else if (z < w.ceiling) {
      w.ceiling = z;
      w.ceilingFace = face;
    }
  });
  PICKZUSTAND = saved;
  g_walking = false;
}

int32_t FLHOEHEMAKRO(const int32_t& element, const double& x, const double& y) {
  if (element <= 0) return -1;
  KernelPickState& s = PICKZUSTAND;
  s.x = x;
  s.y = y;
  s.best = -1e20;
  constexpr double kNone = -1e10;
  double best = kNone, second = kNone;
  Plane top;
  bool found = false;
  constexpr int32_t kLists = 9;
  int32_t lists[kLists] = {}, last = 0;
  GETFLLIS(element, lists, kLists, last);
  for (int32_t l = 0; l < kLists && l < last; ++l)
    for (int32_t cursor = lists[l], face = 0; lists[l] > 0 && LISNEXT(cursor, face) != 0;) {
      if (face < 1) continue;
      AreaFields f;
      Records().getArea(face, f);
      if (f.type == kOpening) continue;
      int32_t n = 0;
      FLPOLYZCLIP(f.outline, n);
      if (n <= 2) continue;
      const Plane p = TopPlane(n);
      // A face seen edge-on has no height at the point.
      if (std::fabs(p.c) <= kTolerance) continue;
      if (FLBOXTEST(n) == 0 || FLPKTINPOLY(n) == 0) continue;
      const double z = -(p.a * x + p.b * y + p.d) / p.c;
      if (z > best) {
        second = best;
        best = z;
        top = p;
        found = true;
      } else {
        second = std::max(second, z);
      }
    }
  if (!found) return -1;
  if (second == kNone) second = best;
  KernelServices& k = Services();
  double angle = k.GETPAR(5);
  const double a = angle * kKernelPi / 180;
  const double rise = -(top.a * (x + std::cos(a)) + top.b * (y + std::sin(a)) + top.d) / top.c - best;
  const double slope = std::atan(rise);
  k.PUTPAR(12, second);
  k.PUTPAR(13, best);
  k.PUTPAR(444, std::fabs(slope) * 180 / kKernelPi);
  if (slope < 0) {
    angle = std::fmod(angle + 180, 360);
    if (angle < 0) angle += 360;
    k.PUTPAR(5, angle);
  }
  const int32_t type = GETTYP(element);
  return type == 61 ? 3 : type;
}
