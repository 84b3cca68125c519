#include "kernel/area_measure.h"

#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/plane_geometry.h"
#include "kernel/views.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <cmath>

namespace {

// The kernel polygon's vertex capacity.
constexpr int32_t kMaxVertices = 400;

double g_reference[3] = {0.0, 0.0, 0.0};

struct P3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

P3 Minus(const P3& a, const P3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

P3 World(int32_t point) {
  P3 p;
  PKTGET(point, p.x, p.y, p.z);
  return p;
}

// The vertices of a face's outline as point numbers, 1-based; the count.
int32_t FaceVertices(int32_t face, int32_t* points) {
  AreaFields f;
  Records().getArea(face, f);
  int32_t n = 0;
  FIGLISPKT(f.outline, 0, points, nullptr, nullptr, kMaxVertices, n);
  return n;
}

double Triple(const P3& a, const P3& b, const P3& c) {
  return TETRAVOL(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z);
}

double KOERPERVOL(const int32_t* lists, int32_t n) {
  double volume = 0.0;
  if (n <= 0) return 0.0;
  int32_t points[kMaxVertices + 1] = {};
  bool haveApex = false;
  P3 apex;
  for (int32_t l = 0; l < n; ++l) {
    int32_t cursor = lists[l], face = 0;
    while (MemListNext(cursor, face) != 0) {
      if (face < 1) continue;
      if (!haveApex) {
        // The first point of the first figure of the first face's outline.
        AreaFields f;
        Records().getArea(face, f);
        int32_t fig = 0, c = f.outline;
        if (MemListNext(c, fig) != 0 && fig > 0) {
          int32_t sub = 0, pen = 0, lt = 0, q[5] = {};
          if (Records().getFig(fig, sub, pen, lt, q, 5) > 0) {
            apex = World(q[0]);
            haveApex = true;
          }
        }
      }
      const int32_t m = FaceVertices(face, points);
      if (m < 3) continue;
      const P3 v1 = Minus(World(points[1]), apex);
      for (int32_t k = 3; k <= m; ++k)
        volume += Triple(v1, Minus(World(points[k - 1]), apex), Minus(World(points[k]), apex));
    }
  }
  return volume;
}

}  // namespace

double KOERPERVOL1(const int32_t& faces) { return KOERPERVOL(&faces, 1); }

double KOERPERVOLN(const int32_t* faceLists, const int32_t& n) { return KOERPERVOL(faceLists, n); }

double VOLUMEN(const int32_t& faces) { return KOERPERVOL(&faces, 1); }

double VOLUMENN(const int32_t& firstList, const int32_t& count) { return KOERPERVOL(&firstList, count); }

double TETRAVOL(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                const double& z2, const double& x3, const double& y3, const double& z3) {
  return ((y1 * z2 - z1 * y2) * x3 + (z1 * x2 - x1 * z2) * y3 + (x1 * y2 - y1 * x2) * z3) / 6.0;
}

double FIGLISLAENGE(const int32_t& figures) {
  double length = 0.0;
  int32_t cursor = figures, fig = 0;
  while (MemListNext(cursor, fig) != 0) {
    int32_t sub = 0, pen = 0, lt = 0, q[5] = {};
    const int32_t m = fig > 0 ? Records().getFig(fig, sub, pen, lt, q, 5) : 0;
    if (m < 1) continue;
    const P3 a = World(q[0]), b = World(q[m - 1]);
    length += std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  }
  return length;
}

double FLCH3DFLAECHE(const int32_t& face) {
  if (face == 0) return 0.0;
  int32_t points[kMaxVertices + 1] = {};
  const int32_t n = FaceVertices(face, points);
  if (n < 1) return 0.0;
  P3 prev = World(points[n]);
  NewellSum sum;
  for (int32_t i = 1; i <= n; ++i) {
    const P3 q = World(points[i]);
    sum.Add(prev.x, prev.y, prev.z, q.x, q.y, q.z);
    prev = q;
  }
  const double length = sum.Length();
  return length > 0.0 ? 0.5 * length : 0.0;
}

void FLNORMAL(const int32_t& figures, double& nx, double& ny, double& nz, const int32_t& project, int32_t& error) {
  error = 1;
  nx = ny = nz = 0.0;
  int32_t points[kMaxVertices + 1] = {};
  int32_t n = 0;
  FIGLISPKT(figures, 0, points, nullptr, nullptr, kMaxVertices, n);
  if (n < 1) return;
  double px = 0.0, py = 0.0, pz = 0.0;
  GETPKTM(points[n], px, py, pz);
  g_reference[0] = px;
  g_reference[1] = py;
  g_reference[2] = pz;
  if (project == 1) PROJPKT(px, py, pz);
  double* box = CALLG.view.extent;
  NewellSum sum;
  for (int32_t i = 1; i <= n; ++i) {
    double x = 0.0, y = 0.0, z = 0.0;
    GETPKTM(points[i], x, y, z);
    if (project == 1) PROJPKT(x, y, z);
    sum.Add(px, py, pz, x, y, z);
    box[0] = std::min(box[0], x);
    box[1] = std::max(box[1], x);
    box[2] = std::min(box[2], y);
    box[3] = std::max(box[3], y);
    box[4] = std::min(box[4], z);
    box[5] = std::max(box[5], z);
    px = x;
    py = y;
    pz = z;
  }
  if (sum.Unit(nx, ny, nz)) error = 0;
}

const double* FlaechenBezugspunkt() { return g_reference; }

double VOLUMENELE(const int32_t& element) {
  const int32_t faces = GETATT12(element);
  if (faces <= 0) return 0.0;
  return KOERPERVOL1(faces);
}
