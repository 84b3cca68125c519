#include "kernel/geometry.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/kernel_state.h"
#include "kernel/plane_geometry.h"
#include "kernel/startup.h"
#include "kernel/views.h"
#include "geom/PlaneIntersect.h"
#include "geom/Punkt3D.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <cmath>

void SWAPI(int32_t& a, int32_t& b) { std::swap(a, b); }
void SWAPD(double& a, double& b) { std::swap(a, b); }

double ABST3D(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
              const double& z2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
}

int32_t KOORDGLEICH(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                    const double& z2) {
  return GLEICH(x1, x2) && GLEICH(y1, y2) && GLEICH(z1, z2) ? -1 : 0;
}

int32_t PKTGLEICH(const int32_t& a, const int32_t& b) {
  if (a == b) return -1;
  double x1, y1, z1, x2, y2, z2;
  PKTGET(a, x1, y1, z1);
  PKTGET(b, x2, y2, z2);
  return KOORDGLEICH(x1, y1, z1, x2, y2, z2);
}

int32_t PKTINBOX3D(const double* p1, const double* p, const double* p2) {
  const double tol = CALLG.tolerance;
  for (int i = 0; i < 3; ++i) {
    const double lo = std::min(p1[i], p2[i]) - tol;
    const double hi = std::max(p1[i], p2[i]) + tol;
    if (p[i] < lo || p[i] > hi) return 0;
  }
  return 1;
}

int32_t ZWEIPKTAUFSTR(const double* p, const double* q, const double* a, const double* b) {
  const double ab = ABST3D(a[0], a[1], a[2], b[0], b[1], b[2]);
  const auto onSegment = [&](const double* x) {
    const double sum = ABST3D(x[0], x[1], x[2], a[0], a[1], a[2]) + ABST3D(x[0], x[1], x[2], b[0], b[1], b[2]);
    return GLEICH(ab, sum) != 0;
  };
  return onSegment(p) && onSegment(q) ? 1 : 0;
}

int32_t PKTLINKS(const double* p1, const double* p2, const double* p3) {
  const double c = (p1[0] - p2[0]) * (p3[1] - p2[1]) - (p1[1] - p2[1]) * (p3[0] - p2[0]);
  if (c >= 0.0) return 1;
  if (XYGLEICH(p3[0], p3[1], p1[0], p1[1]) || XYGLEICH(p3[0], p3[1], p2[0], p2[1])) return 1;
  return -1;
}

int32_t CLIPCODE(const double& x, const double& y, const double& xmin, const double& ymin, const double& xmax,
                 const double& ymax) {
  int32_t code = 0;
  if (x < xmin)
    code = 1;
  else if (x > xmax)
    code = 2;
  if (y < ymin)
    code |= 8;
  else if (y > ymax)
    code |= 4;
  return code;
}

namespace {

// The shared loop of CLIPLIN and CLIPLIN2: 0 rejected, else 1 + moved ends.
int32_t ClipLine(double& x1, double& y1, double& x2, double& y2, const double& xmin, const double& ymin,
                 const double& xmax, const double& ymax) {
  int32_t c1 = CLIPCODE(x1, y1, xmin, ymin, xmax, ymax);
  int32_t c2 = CLIPCODE(x2, y2, xmin, ymin, xmax, ymax);
  int32_t moved = 0;
  // Four boundary moves per end suffice; the cap only ends the loop on
  // coordinates that are not numbers.
  for (int guard = 0; (c1 | c2) != 0; ++guard) {
    if ((c1 & c2) != 0 || guard > 8) return 0;
    const bool first = c1 != 0;
    const int32_t c = first ? c1 : c2;
    double x, y;
    if (c & 1) {
      x = xmin;
      y = y1 + (xmin - x1) * (y2 - y1) / (x2 - x1);
    } else if (c & 2) {
      x = xmax;
      y = y1 + (xmax - x1) * (y2 - y1) / (x2 - x1);
    } else if (c & 4) {
      x = x1 + (ymax - y1) * (x2 - x1) / (y2 - y1);
      y = ymax;
    } else {
      x = x1 + (ymin - y1) * (x2 - x1) / (y2 - y1);
      y = ymin;
    }
    if (first) {
      x1 = x;
      y1 = y;
      c1 = CLIPCODE(x1, y1, xmin, ymin, xmax, ymax);
      moved |= 2;
    } else {
      x2 = x;
      y2 = y;
      c2 = CLIPCODE(x2, y2, xmin, ymin, xmax, ymax);
      moved |= 4;
    }
  }
  return 1 + moved;
}

}  // namespace

void CLIPLIN(double& x1, double& y1, double& x2, double& y2, const double& xmin, const double& ymin, const double& xmax,
             const double& ymax, int32_t& visible) {
  visible = ClipLine(x1, y1, x2, y2, xmin, ymin, xmax, ymax) != 0 ? 1 : 0;
}

void CLIPLIN2(double& x1, double& y1, double& x2, double& y2, const double& xmin, const double& ymin,
              const double& xmax, const double& ymax, int32_t& visible) {
  visible = ClipLine(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
}

int32_t KREISSICHTBAR(const double& x, const double& y, const double& r) {
  const double* w = CKONST.window;
  const int32_t c1 = CLIPCODE(x - r, y - r, w[0], w[1], w[2], w[3]);
  const int32_t c2 = CLIPCODE(x + r, y + r, w[0], w[1], w[2], w[3]);
  if ((c1 | c2) == 0) return 1;
  if ((c1 & c2) != 0) return 0;
  return 2;
}

void KREISFENSTBOX(const double& x, const double& y, double& xmin, double& ymin, double& xmax, double& ymax,
                   const double& r) {
  const double* w = CKONST.window;
  xmin = std::max(x - r, w[0]);
  ymin = std::max(y - r, w[1]);
  xmax = std::min(x + r, w[2]);
  ymax = std::min(y + r, w[3]);
}

void BOGENBOX(const int32_t& kind, const double* s, const double* e, const double* m, double& xmin, double& ymin,
              double& xmax, double& ymax) {
  const double* a = s;
  const double* b = e;
  if (kind == 4) std::swap(a, b);
  const double cx = m[0], cy = m[1];
  const double r = ABST2D(a[0], a[1], cx, cy);
  xmin = cx - r;
  ymin = cy - r;
  xmax = cx + r;
  ymax = cy + r;
  if (kind != 3 && kind != 4) return;
  // An extreme point off the arc (not strictly right of the chord) gives way
  // to the end points.
  const auto offArc = [&](double px, double py) { return PKTSEITE(px, py, a[0], a[1], b[0], b[1]) != 1; };
  if (offArc(cx - r, cy)) xmin = std::min(a[0], b[0]);
  if (offArc(cx, cy - r)) ymin = std::min(a[1], b[1]);
  if (offArc(cx + r, cy)) xmax = std::max(a[0], b[0]);
  if (offArc(cx, cy + r)) ymax = std::max(a[1], b[1]);
}

namespace {

// The line intersection of the input geometry (status 1 found, 0 degenerate
// or parallel, -1 on one line); kept here until that module serves it.
int32_t IntersectLinesStatus(const double* p1, const double* p2, const double* p3, const double* p4, double& x,
                             double& y) {
  const double tol = CALLG.tolerance;
  const double l = p2[0] - p1[0], m = p2[1] - p1[1];
  const double o = p4[0] - p3[0], t = p4[1] - p3[1];
  if (XYGLEICH(p1[0], p1[1], p2[0], p2[1]) || XYGLEICH(p3[0], p3[1], p4[0], p4[1])) return 0;
  const double det = l * t - m * o;
  const double la = std::sqrt(l * l + m * m), lb = std::sqrt(o * o + t * t);
  if (std::fabs(det) / (la * lb) <= tol) {
    return PKTSEITE(p3[0], p3[1], p1[0], p1[1], p2[0], p2[1]) == 0 ? -1 : 0;
  }
  const double v = ((p3[0] - p1[0]) * t - (p3[1] - p1[1]) * o) / det;
  x = p1[0] + v * l;
  y = p1[1] + v * m;
  return 1;
}

}  // namespace

void SCHNLINLIN2(const double* p1, const double* p2, const double* p3, const double* p4, double& x, double& y,
                 int32_t& error) {
  x = p2[0];
  y = p2[1];
  error = IntersectLinesStatus(p1, p2, p3, p4, x, y) == 0 ? 1 : 0;
}

void SCHNGERGER(const double* p1, const double* p2, const double* p3, const double* p4, double& x, double& y) {
  const double den = (p4[1] - p3[1]) * (p2[0] - p1[0]) - (p4[0] - p3[0]) * (p2[1] - p1[1]);
  if (den == 0.0) {
    // Callers pass crossing lines; parallel ones must not yield infinities.
    x = p2[0];
    y = p2[1];
    return;
  }
  const double t = ((p4[1] - p3[1]) * (p3[0] - p1[0]) - (p3[1] - p1[1]) * (p4[0] - p3[0])) / den;
  x = p1[0] + t * (p2[0] - p1[0]);
  y = p1[1] + t * (p2[1] - p1[1]);
}

void SCHNLINKRS(const double* p1, const double* p2, const double* s, const double* e, const double* m, double* q1,
                double* q2, int32_t& count) {
  q1[0] = q2[0] = p2[0];
  q1[1] = q2[1] = p2[1];
  count = 0;
  const double cx = m[0], cy = m[1];
  const double r2 = (s[0] - cx) * (s[0] - cx) + (s[1] - cy) * (s[1] - cy);
  if (r2 < 1e-12) {
    if (PKTSEITE(s[0], s[1], p1[0], p1[1], p2[0], p2[1]) == 0) {
      q1[0] = q2[0] = s[0];
      q1[1] = q2[1] = s[1];
      count = 2;
    }
    return;
  }
  // swapXY: the line is steep, so x is taken as a function of y.
  const bool swapXY = GLEICH(p1[0], p2[0]) != 0;
  if (swapXY && GLEICH(p1[1], p2[1])) return;
  const double ax = swapXY ? p1[1] : p1[0], ay = swapXY ? p1[0] : p1[1];
  const double bx = swapXY ? p2[1] : p2[0], by = swapXY ? p2[0] : p2[1];
  const double mx = swapXY ? cy : cx, my = swapXY ? cx : cy;
  const double t = (by - ay) / (bx - ax);
  const double u = (ay - my) - t * (ax - mx);
  const double v = 1.0 + t * t;
  const double w = r2 * v - u * u;
  double a1, b1, a2, b2;  // in the swapped frame
  if (w >= 0.0) {
    const double sw = std::sqrt(w);
    a1 = mx + (sw - t * u) / v;
    b1 = my + (u + t * sw) / v;
    a2 = mx - (sw + t * u) / v;
    b2 = my + (u - t * sw) / v;
  } else if (GLEICH(std::fabs(u) / std::sqrt(v), std::sqrt(r2))) {
    // Tangent within the tolerance: the foot of the centre on the line.
    const double d = u / v;
    a1 = a2 = mx - t * d;
    b1 = b2 = my + d;
  } else {
    return;
  }
  q1[0] = swapXY ? b1 : a1;
  q1[1] = swapXY ? a1 : b1;
  q2[0] = swapXY ? b2 : a2;
  q2[1] = swapXY ? a2 : b2;
  count = 2;
  Vektor2 v1{q1[0], q1[1]}, v2{q2[0], q2[1]};
  int n = count;
  RestrictToArc2D({s[0], s[1]}, {e[0], e[1]}, v1, v2, n);
  count = n;
  q1[0] = v1.x;
  q1[1] = v1.y;
}

void SCHNSTRKRS(const double* p1, const double* p2, const double* s, const double* e, const double* m, double* q1,
                double* q2, int32_t& count) {
  SCHNLINKRS(p1, p2, s, e, m, q1, q2, count);
  const double tol = CALLG.tolerance;
  const double xmin = std::min(p1[0], p2[0]) - tol, xmax = std::max(p1[0], p2[0]) + tol;
  const double ymin = std::min(p1[1], p2[1]) - tol, ymax = std::max(p1[1], p2[1]) + tol;
  const auto outside = [&](const double* q) { return CLIPCODE(q[0], q[1], xmin, ymin, xmax, ymax) != 0; };
  if (count == 2 && outside(q2)) count = 1;
  if (count >= 1 && outside(q1)) {
    if (count == 2) {
      q1[0] = q2[0];
      q1[1] = q2[1];
    }
    --count;
  }
}

void SCHNKRSKRS(const double* c1, const double* s1, const double* e1, const double* c2, const double* s2,
                const double* e2, double* q1, double* q2, int32_t& count) {
  Vektor2 v1, v2;
  int n = 0;
  IntersectArcs2D({c1[0], c1[1]}, {s1[0], s1[1]}, {e1[0], e1[1]}, {c2[0], c2[1]}, {s2[0], s2[1]}, {e2[0], e2[1]}, v1,
                  v2, n);
  q1[0] = v1.x;
  q1[1] = v1.y;
  q2[0] = v2.x;
  q2[1] = v2.y;
  count = n;
}

namespace {

// Unit vector of (x, y, z); false when it is too short to give a direction.
bool Unit3(double& x, double& y, double& z, double scale) {
  const double len = std::sqrt(x * x + y * y + z * z);
  if (!(len > 1e-12 * scale)) return false;
  x /= len;
  y /= len;
  z /= len;
  return true;
}

double& At(double* m, int r, int c) { return m[r + 4 * c]; }
double At(const double* m, int r, int c) { return m[r + 4 * c]; }

void FrameMatrix(const double* u, const double* v, const double* n, bool columns, double* m) {
  KernelIdentity(m);
  for (int i = 0; i < 3; ++i) {
    if (columns) {
      At(m, i, 0) = u[i];
      At(m, i, 1) = v[i];
      At(m, i, 2) = n[i];
    } else {
      At(m, 0, i) = u[i];
      At(m, 1, i) = v[i];
      At(m, 2, i) = n[i];
    }
  }
}

}  // namespace

void NORMAL3K(const double* p0, const double* p1, const double* p2, double& nx, double& ny, double& nz) {
  const double a[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
  const double b[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
  Cross3D(a[0], a[1], a[2], b[0], b[1], b[2], nx, ny, nz);
  const double scale =
      std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) * std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  if (!Unit3(nx, ny, nz, scale)) {
    nx = 0.0;
    ny = 0.0;
    nz = 1.0;
  }
}

void EBENEMAT(const double* o, const double* a, const double* b, const int32_t& mode, double* m) {
  double u[3] = {a[0] - o[0], a[1] - o[1], a[2] - o[2]};
  double t[3] = {b[0] - o[0], b[1] - o[1], b[2] - o[2]};
  // Coincident points would divide by zero: they fall back to the plan axes.
  if (!Unit3(u[0], u[1], u[2], 1.0)) {
    u[0] = 1.0;
    u[1] = u[2] = 0.0;
  }
  if (!Unit3(t[0], t[1], t[2], 1.0)) {
    t[0] = t[2] = 0.0;
    t[1] = 1.0;
  }
  double n[3];
  Cross3D(u[0], u[1], u[2], t[0], t[1], t[2], n[0], n[1], n[2]);
  if (!Unit3(n[0], n[1], n[2], 1.0)) {
    n[0] = n[1] = 0.0;
    n[2] = 1.0;
  }
  double v[3];
  Cross3D(n[0], n[1], n[2], u[0], u[1], u[2], v[0], v[1], v[2]);
  FrameMatrix(u, v, n, mode == 1, m);
}

void ACHSENMAT(double* a, double* b, const int32_t& normalise, double* m) {
  if (normalise == 1) {
    Unit3(a[0], a[1], a[2], 1.0);
    Unit3(b[0], b[1], b[2], 1.0);
  }
  double n[3];
  Cross3D(a[0], a[1], a[2], b[0], b[1], b[2], n[0], n[1], n[2]);
  if (!Unit3(n[0], n[1], n[2], 1.0)) {
    n[0] = n[1] = 0.0;
    n[2] = 1.0;
  }
  FrameMatrix(a, b, n, true, m);
}

void DREHMAT4(const double& a, const double& b, const double& c, double* m) {
  double unused[16];
  DREHMATRIX(m, unused, a, b, c);
}

void INVMAT4(const double* m, double* inverse) {
  // Cofactors of the 3 x 3 part.
  double c[3][3];
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) {
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      c[r][k] = At(m, r1, k1) * At(m, r2, k2) - At(m, r1, k2) * At(m, r2, k1);
    }
  const double det = At(m, 0, 0) * c[0][0] + At(m, 0, 1) * c[0][1] + At(m, 0, 2) * c[0][2];
  double out[16];
  KernelIdentity(out);
  if (det != 0.0 && std::isfinite(det)) {
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) At(out, r, k) = c[k][r] / det;
    for (int r = 0; r < 3; ++r)
      At(out, r, 3) = -(At(out, r, 0) * At(m, 0, 3) + At(out, r, 1) * At(m, 1, 3) + At(out, r, 2) * At(m, 2, 3));
  }
  // A singular matrix has no inverse: the identity stands in rather than
  // infinities that would spread through every point mapped with it.
  for (int i = 0; i < 16; ++i) inverse[i] = out[i];
}

void HEAPSENK(KernelCompare compare, KernelSwap swap, const int32_t& first, const int32_t& last) {
  int32_t j = first;
  while (2 * j <= last) {
    int32_t c = 2 * j;
    int32_t c1 = c + 1;
    if (c1 <= last && compare(c, c1) != 1) c = c1;
    if (compare(c, j) == 1) swap(c, j);
    j = c;
  }
}

void HEAPSORTIER(const int32_t& n, KernelCompare compare, KernelSwap swap) {
  if (n < 2) return;
  for (int32_t k = n / 2; k >= 1; --k) HEAPSENK(compare, swap, k, n);
  for (int32_t m = n; m >= 2; --m) {
    int32_t one = 1, mm = m;
    swap(one, mm);
    HEAPSENK(compare, swap, 1, m - 1);
  }
}

void WINKHALBPKT(const double* p1, const double* p2, const double* p3, double& x, double& y) {
  const double d = ABST2D(p1[0], p1[1], p2[0], p2[1]);
  double mx = (p2[0] + p3[0]) / 2.0, my = (p2[1] + p3[1]) / 2.0;
  if (XYGLEICH(mx, my, p1[0], p1[1])) {
    double ux, uy;
    UnitDir2D(p1[0], p1[1], p2[0], p2[1], ux, uy);
    mx = p1[0] - uy;
    my = p1[1] + ux;
  }
  double ux, uy;
  UnitDir2D(p1[0], p1[1], mx, my, ux, uy);
  x = p1[0] + d * ux;
  y = p1[1] + d * uy;
  if (PKTSEITE(p1[0], p1[1], p2[0], p2[1], x, y) == 1) {
    x = p1[0] - d * ux;
    y = p1[1] - d * uy;
  }
}

void DIV10(const int32_t& code, int32_t& lastDigit, int32_t& rest) {
  lastDigit = code % 10;
  rest = code / 10;
}

int32_t PARCODE10() { return Services().IGTPAR(334) + 10 * Services().IGTPAR(390); }

void LISATTSETZ(const int32_t& list, const int32_t& a, const int32_t& b) {
  int32_t cursor = list, obj = 0;
  while (MemListNext(cursor, obj) != 0) {
    PUTATT(obj, 2, a);
    PUTATT(obj, 3, b);
  }
}

void SETEBENE(const int32_t& n) { CBEFEHL.currentLayer = n < 0 ? -n - 1 : n; }
void GETEBENE(int32_t& layer) { layer = CBEFEHL.currentLayer; }
