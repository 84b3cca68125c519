#include "graphics/DrawingGrid.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "geom/Punkt3D.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/plane_geometry.h"
#include "kernel/startup.h"
#include "kernel/views.h"

namespace {

// Kernel numbers of the grid's parameters (the id less 5000).
constexpr int32_t kParSwitch = 42;   // 1 off, 2 on
constexpr int32_t kParDisplay = 43;  // 1 lines
constexpr int32_t kParAngleX = 44;
constexpr int32_t kParAngleY = 45;
constexpr int32_t kParSpacingX = 46;
constexpr int32_t kParSpacingY = 47;
constexpr int32_t kParHeight = 48;
constexpr int32_t kParAutoSnap = 49;
// The check box "Raster automatisch anspringen" ticked.
constexpr int32_t kAutoSnapOn = 2;
constexpr int32_t kParColour = 1005;

constexpr int32_t kErrorEqualAngles = 14;
constexpr int32_t kErrorNoSpacing = 281;  // "Raster nicht geändert: ..."
constexpr double kTolerance = 1e-6;
constexpr double kFar = 1e20;

DrawingGrid g_grid = StartDrawingGrid();

KernelView& V() { return CALLG.view; }

// The area the view shows: the first box of the view's window set as the
// screen fits it to its shape (the lower left corner kept, the box grown
// to the right or upwards to the screen's aspect), so that a wide window
// gets grid lines up to its right edge.
void ViewBox(double& xmin, double& ymin, double& xmax, double& ymax) {
  const double* b = V().windows[0];
  xmin = b[0];
  ymin = b[1];
  xmax = b[2];
  ymax = b[3];
  if (!g_curOutput) return;
  const Box& shown = g_curOutput->Window();
  const double sw = shown.xmax - shown.xmin, sh = shown.ymax - shown.ymin;
  const double w = xmax - xmin, h = ymax - ymin;
  if (!(sw > 0) || !(sh > 0) || !(w > 0) || !(h > 0)) return;
  const double aspect = sh / sw;
  if (h < w * aspect)
    ymax = ymin + w * aspect;
  else
    xmax = xmin + h / aspect;
}

void Set(double* p, double x, double y, double z) {
  p[0] = x;
  p[1] = y;
  p[2] = z;
}

// A family's first line and step as the current view shows them: mapped
// with the view matrix when the view is not the top view.
struct Family {
  double start[3];
  double end[3];
  double step[3];
};

Family Mapped(const double* start, const double* end, const double* step) {
  Family f;
  std::memcpy(f.start, start, sizeof f.start);
  std::memcpy(f.end, end, sizeof f.end);
  std::memcpy(f.step, step, sizeof f.step);
  if (V().kind == 0) return f;
  const double* m = V().worldToView;
  TRAFPKT(m, start[0], start[1], start[2], f.start[0], f.start[1], f.start[2]);
  TRAFPKT(m, end[0], end[1], end[2], f.end[0], f.end[1], f.end[2]);
  double o[3], s[3];
  TRAFPKT(m, 0, 0, 0, o[0], o[1], o[2]);
  TRAFPKT(m, step[0], step[1], step[2], s[0], s[1], s[2]);
  for (int i = 0; i < 3; ++i) f.step[i] = s[i] - o[i];
  return f;
}

// Line k of a mapped family, projected onto the picture plane.
GridLine LineOf(const Family& f, int64_t k) {
  GridLine l;
  for (int i = 0; i < 3; ++i) {
    l.a[i] = f.start[i] + static_cast<double>(k) * f.step[i];
    l.b[i] = f.end[i] + static_cast<double>(k) * f.step[i];
  }
  PROJPKT(l.a[0], l.a[1], l.a[2]);
  PROJPKT(l.b[0], l.b[1], l.b[2]);
  return l;
}

void DrawFamily(const double* start, const double* end, const double* step, int64_t count) {
  const Family f = Mapped(start, end, step);
  for (int64_t k = 0; k < count; ++k) {
    const GridLine l = LineOf(f, k);
    GRLINIE(l.a[0], l.a[1], l.b[0], l.b[1]);
  }
}

// A line A-B moved sideways by distance along its right-hand normal.
void Shift(double* a, double* b, double distance) {
  double nx = 0, ny = 0;
  int32_t error = 0;
  NORMVEK2D(a[0], a[1], b[0], b[1], 1, nx, ny, error);
  a[0] += distance * nx;
  a[1] += distance * ny;
  b[0] += distance * nx;
  b[1] += distance * ny;
}

double Distance(const double* a, const double* b, double px, double py) {
  double fx = 0, fy = 0, d = 0;
  int32_t flag = 0;
  LOTPKT(a[0], a[1], b[0], b[1], px, py, fx, fy, d, flag);
  return flag == -1 ? 0.0 : d;
}

// Moves the line by whole spacings (sign gives the side) until it passes
// the corner; nothing when the corner lies on it.
void PastCorner(double* a, double* b, double cx, double cy, double spacing, double sign) {
  const double d = Distance(a, b, cx, cy);
  if (d > kTolerance) Shift(a, b, sign * spacing * (std::trunc(d / spacing) + 1));
}

void Crossing(const double* a, const double* b, const double* c, const double* d, double* out) {
  int32_t flag = 0;
  SCHNLINLIN3(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], d[0], d[1], out[0], out[1], out[2], flag);
}

// The nearest crossing of the enclosing lines of both families; false when
// none was found.
bool NearestCrossing(double x, double y, double* out) {
  const DrawingGrid& g = g_grid;
  GridLine first[2], second[2];
  RASTERNACHBAR(g.g0, g.g1, g.v1, g.count1, x, y, first[0], first[1]);
  RASTERNACHBAR(g.g0, g.g2, g.v2, g.count2, x, y, second[0], second[1]);
  double best = kFar;
  bool found = false;
  for (const GridLine& a : first)
    for (const GridLine& b : second) {
      double p[3];
      int32_t flag = 0;
      SCHNLINLIN3(a.a[0], a.a[1], a.a[2], a.b[0], a.b[1], a.b[2], b.a[0], b.a[1], b.b[0], b.b[1], p[0], p[1], p[2],
                  flag);
      if (flag != 0) continue;
      const double d = ABST2D(x, y, p[0], p[1]);
      if (d < best) {
        best = d;
        std::memcpy(out, p, sizeof p);
        found = true;
      }
    }
  return found;
}

// trunc(q) as a count of steps: 0 for none or below, at most one less than the largest count.
int64_t WholeSteps(double q) {
  constexpr double kMost = 9223372036854774784.0;  // the largest double below 2^63
  if (!(q >= 1.0)) return 0;
  if (q >= kMost) return static_cast<int64_t>(kMost) - 1;
  return static_cast<int64_t>(std::trunc(q));
}

bool Snappable() { return g_grid.drawn != 0 && g_grid.display == 1; }

}  // namespace

DrawingGrid StartDrawingGrid() {
  DrawingGrid g{};
  KernelIdentity(g.matrix);
  KernelIdentity(g.inverse);
  g.display = 1;
  g.colour = 6;
  g.count1 = g.count2 = 1;
  return g;
}

DrawingGrid& CurrentDrawingGrid() { return g_grid; }

int64_t GridLineCount(double extent, double spacing) { return WholeSteps(extent / spacing) + 1; }

void RASTERINIT() {
  KernelServices& s = Services();
  DrawingGrid& g = g_grid;
  g.drawn = s.IGTPAR(kParSwitch) - 1;
  g.display = s.IGTPAR(kParDisplay);
  g.colour = s.IGTPAR(kParColour);
  double xmin, ymin, xmax, ymax;
  ViewBox(xmin, ymin, xmax, ymax);
  const double z = s.GETPAR(kParHeight);
  const double dx = s.GETPAR(kParSpacingX);
  const double dy = s.GETPAR(kParSpacingY);
  Set(g.origin, xmin, ymin, z);
  Set(g.g0, xmin, ymin, z);
  Set(g.g1, xmax, ymin, z);
  Set(g.g2, xmin, ymax, z);
  Set(g.v1, 0, dy, 0);
  Set(g.v2, dx, 0, 0);
  // A spacing of 0 leaves one line in its family.
  g.count1 = std::fabs(dy) > kTolerance ? GridLineCount(ymax - ymin, dy) : 1;
  g.count2 = std::fabs(dx) > kTolerance ? GridLineCount(xmax - xmin, dx) : 1;
  KernelIdentity(g.matrix);
  KernelIdentity(g.inverse);
}

void RASTERZEIG(const int32_t& mode, int32_t& unchanged) {
  KernelServices& s = Services();
  DrawingGrid& g = g_grid;
  int32_t m = mode;
  unchanged = 1;
  if (m == -1) {
    g.drawn = 0;
    m = s.IGTPAR(kParSwitch) > 1 ? 1 : 0;
  }
  if (m == g.drawn) return;
  unchanged = 0;
  if (m == 1) g.colour = s.IGTPAR(kParColour);
  GRFARBE(g.colour, 0, 1);
  if (g.display == 1) {
    DrawFamily(g.g0, g.g1, g.v1, g.count1);
    DrawFamily(g.g0, g.g2, g.v2, g.count2);
  }
  s.PUTPAR(kParSwitch, m + 1);
  g.drawn = m;
}

void RASTERDEF(const double& x, const double& y, int32_t& error) {
  KernelServices& s = Services();
  DrawingGrid& g = g_grid;
  const double ax = s.GETPAR(kParAngleX);
  const double ay = s.GETPAR(kParAngleY);
  const double dx = std::fabs(s.GETPAR(kParSpacingX));
  const double dy = std::fabs(s.GETPAR(kParSpacingY));
  const double h = s.GETPAR(kParHeight);
  error = 0;
  // Angles half a turn apart give parallel families as well: no crossing.
  if (GLEICH(ax, ay) || std::fabs(std::sin(ax - ay)) <= kTolerance) {
    error = kErrorEqualAngles;
    return;
  }
  if (dx <= kTolerance || dy <= kTolerance) {
    error = kErrorNoSpacing;
    return;
  }
  int32_t unchanged = 0;
  RASTERZEIG(0, unchanged);

  Set(g.origin, x, y, h);
  if (V().kind != 0) ANSWELT(x, y, h, g.origin[0], g.origin[1], g.origin[2]);
  double g0[3] = {x, y, h};
  // Line A runs in the first family's direction, line B in the second's.
  double a0[3] = {x, y, h}, a1[3] = {x + dy * std::cos(ax), y + dy * std::sin(ax), h};
  double b0[3] = {x, y, h}, b1[3] = {x + dx * std::cos(ay), y + dx * std::sin(ay), h};

  double xmin, ymin, xmax, ymax;
  ViewBox(xmin, ymin, xmax, ymax);
  // Both lines outward past the near corners; their crossing is the base corner.
  PastCorner(a0, a1, a1[1] < g0[1] ? xmin : xmax, ymin, dy, 1.0);
  PastCorner(b0, b1, xmin, b1[0] > g0[0] ? ymax : ymin, dx, -1.0);
  Crossing(b0, b1, a0, a1, g0);
  // Then to the far side.
  double fa0[3], fa1[3], fb0[3], fb1[3];
  std::memcpy(fa0, a0, sizeof fa0);
  std::memcpy(fa1, a1, sizeof fa1);
  std::memcpy(fb0, b0, sizeof fb0);
  std::memcpy(fb1, b1, sizeof fb1);
  PastCorner(fa0, fa1, a1[1] > a0[1] ? xmin : xmax, ymax, dy, -1.0);
  PastCorner(fb0, fb1, xmax, b1[0] > b0[0] ? ymin : ymax, dx, 1.0);

  // The ends of the first lines: on the far lines, through g0.
  double g1[3], g2[3];
  const double ga[3] = {g0[0] + (a1[0] - a0[0]), g0[1] + (a1[1] - a0[1]), g0[2]};
  const double gb[3] = {g0[0] + (b1[0] - b0[0]), g0[1] + (b1[1] - b0[1]), g0[2]};
  Crossing(g0, ga, fb0, fb1, g1);
  Crossing(g0, gb, fa0, fa1, g2);

  const int64_t m2 = WholeSteps(Distance(fb0, fb1, g0[0], g0[1]) / dx + 0.5);
  const int64_t m1 = WholeSteps(Distance(fa0, fa1, g0[0], g0[1]) / dy + 0.5);
  for (int i = 0; i < 2; ++i) {
    g.v2[i] = m2 > 0 ? (g1[i] - g0[i]) / static_cast<double>(m2) : 0.0;
    g.v1[i] = m1 > 0 ? (g2[i] - g0[i]) / static_cast<double>(m1) : 0.0;
  }
  g.v1[2] = g.v2[2] = 0;
  g.count2 = m2 + 1;
  g.count1 = m1 + 1;

  KernelIdentity(g.matrix);
  KernelIdentity(g.inverse);
  std::memcpy(g.g0, g0, sizeof g0);
  std::memcpy(g.g1, g1, sizeof g1);
  std::memcpy(g.g2, g2, sizeof g2);
  if (V().kind != 0) {
    std::memcpy(g.matrix, V().worldToView, sizeof g.matrix);
    std::memcpy(g.inverse, V().viewToWorld, sizeof g.inverse);
    const double* w = V().viewToWorld;
    for (double* p : {g.g0, g.g1, g.g2}) {
      const double q[3] = {p[0], p[1], p[2]};
      TRAFPKT(w, q[0], q[1], q[2], p[0], p[1], p[2]);
    }
    double o[3];
    TRAFPKT(w, 0, 0, 0, o[0], o[1], o[2]);
    for (double* v : {g.v1, g.v2}) {
      const double q[3] = {v[0], v[1], v[2]};
      double p[3];
      TRAFPKT(w, q[0], q[1], q[2], p[0], p[1], p[2]);
      for (int i = 0; i < 3; ++i) v[i] = p[i] - o[i];
    }
  }
  const double by[3] = {0, 0, h}, none[3] = {0, 0, 0};
  MATVERSCH(g.matrix, g.inverse, by, none);

  RASTERZEIG(1, unchanged);
  s.PUTPAR(kParSwitch, 2);
}

void RASTERURSPRUNG(double& x, double& y) {
  DrawingGrid& g = g_grid;
  double p[3] = {g.origin[0], g.origin[1], g.origin[2]};
  if (V().kind != 0) {
    std::memcpy(g.matrix, V().worldToView, sizeof g.matrix);
    std::memcpy(g.inverse, V().viewToWorld, sizeof g.inverse);
    WELTANS(g.origin[0], g.origin[1], g.origin[2], p[0], p[1], p[2]);
  }
  PROJPKT(p[0], p[1], p[2]);
  x = p[0];
  y = p[1];
}

void RASTERNACHBAR(const double* start, const double* end, const double* step, const int64_t& count,
                   const double& x, const double& y, GridLine& lower, GridLine& upper) {
  const Family f = Mapped(start, end, step);
  int64_t lo = 0, hi = count > 0 ? count - 1 : 0;
  lower = LineOf(f, lo);
  upper = LineOf(f, hi);
  const int32_t s0 = PKTSEITE(upper.b[0], upper.b[1], lower.a[0], lower.a[1], lower.b[0], lower.b[1]);
  while (hi - lo >= 2) {
    const int64_t mid = lo + (hi - lo) / 2;
    const GridLine l = LineOf(f, mid);
    const int32_t side = PKTSEITE(x, y, l.a[0], l.a[1], l.b[0], l.b[1]);
    const int32_t r = s0 < 1 ? side : -side;
    if (r < 0) {
      lo = mid;
      lower = l;
    } else if (r > 0) {
      hi = mid;
      upper = l;
    } else {
      lower = upper = l;
      break;
    }
  }
}

bool GridSnapsAutomatically() { return g_grid.drawn != 0 && Services().IGTPAR(kParAutoSnap) == kAutoSnapOn; }

void RASTERAUTOFANG(const double& x, const double& y, const double& z, double& ox, double& oy, double& oz) {
  double p[3] = {x, y, z};
  if (!GridSnapsAutomatically()) {
    ox = x;
    oy = y;
    oz = z;
    return;
  }
  if (g_grid.display == 1) NearestCrossing(x, y, p);
  std::memcpy(g_grid.lastSnap, p, sizeof p);
  ox = p[0];
  oy = p[1];
  oz = p[2];
}

void RASTERKREUZ(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& status) {
  ox = x;
  oy = y;
  oz = 0;
  status = 1;
  if (!Snappable()) return;
  double p[3];
  if (!NearestCrossing(x, y, p)) return;
  ox = p[0];
  oy = p[1];
  oz = p[2];
  status = 0;
}

void RASTERLINIE(const double& x, const double& y, GridLine& line, int32_t& status) {
  status = 1;
  if (!Snappable()) return;
  const DrawingGrid& g = g_grid;
  GridLine lines[4];
  RASTERNACHBAR(g.g0, g.g1, g.v1, g.count1, x, y, lines[0], lines[1]);
  RASTERNACHBAR(g.g0, g.g2, g.v2, g.count2, x, y, lines[2], lines[3]);
  double best = kFar;
  for (const GridLine& l : lines) {
    double fx = 0, fy = 0, d = 0;
    int32_t flag = 0;
    LOTPKT(l.a[0], l.a[1], l.b[0], l.b[1], x, y, fx, fy, d, flag);
    if (flag == -1) d = kFar;
    if (d < best) {
      best = d;
      line = l;
      status = 0;
    }
  }
}
