#include "kernel/plane_geometry.h"

#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "geom/Punkt3D.h"

#include <cmath>

double ABSTLIN2D(const double& px, const double& py, const double& x1, const double& y1, const double& x2,
                 const double& y2) {
  const double len = ABST2D(x1, y1, x2, y2);
  if (!(len > 0.0)) return 0.0;
  return ((y2 - y1) * (px - x1) - (x2 - x1) * (py - y1)) / len;
}

int32_t DREHSINN(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                 const double& y3) {
  const double c = (y3 - y2) * (x1 - x2) - (x3 - x2) * (y1 - y2);
  return c > 0.0 ? 1 : (c < 0.0 ? -1 : 0);
}

void NORMVEK2D(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& mode, double& nx,
               double& ny, int32_t& error) {
  if (XYGLEICH(x1, y1, x2, y2)) {
    nx = 1.0;
    ny = 0.0;
    error = 1;
    return;
  }
  const double len = ABST2D(x1, y1, x2, y2);
  if (mode == 1) {
    nx = (y2 - y1) / len;
    ny = (x1 - x2) / len;
  } else {
    nx = (y1 - y2) / len;
    ny = (x2 - x1) / len;
  }
  error = 0;
}

void LOTPKT(const double& x1, const double& y1, const double& x2, const double& y2, const double& px, const double& py,
            double& fx, double& fy, double& distance, int32_t& flag) {
  flag = -1;
  const double b = x2 - x1, e = y2 - y1;
  const bool flatB = std::fabs(b) < 1e-12, flatE = std::fabs(e) < 1e-12;
  if (flatB && flatE) return;
  if (flatB) {
    fx = x1;
    fy = py;
  } else if (flatE) {
    fx = px;
    fy = y1;
  } else if (std::fabs(b) > std::fabs(e)) {
    const double g = e / b, h = y1 - g * x1, l = -1.0 / g;
    fx = (py - l * px - h) / (g - l);
    fy = h + g * fx;
  } else {
    const double g = b / e, h = x1 - g * y1, l = -1.0 / g;
    fy = (px - l * py - h) / (g - l);
    fx = h + g * fy;
  }
  distance = ABST2D(px, py, fx, fy);
  flag = 1;
}

void LOTPKTSTRECKE(const double& x1, const double& y1, const double& x2, const double& y2, const double& px,
                   const double& py, double& fx, double& fy, double& distance, int32_t& flag) {
  LOTPKT(x1, y1, x2, y2, px, py, fx, fy, distance, flag);
  if (flag != 1) {
    flag = -1;
    return;
  }
  const double len = ABST2D(x1, y1, x2, y2) + 5e-7;
  flag = ABST2D(x1, y1, fx, fy) < len && ABST2D(x2, y2, fx, fy) < len ? 1 : -1;
}

namespace {

// The plan intersection of SCHNLINLIN3 on a chosen pair of coordinates (u, v)
// with the third one (w) interpolated along line A.
void IntersectInPlane(double u1, double v1, double w1, double u2, double v2, double w2, double u3, double v3, double u4,
                      double v4, double& u, double& v, double& w, int32_t& flag) {
  const double tol = CALLG.tolerance;
  flag = 1;
  if (XYGLEICH(u1, v1, u2, v2) || XYGLEICH(u3, v3, u4, v4)) {
    u = u2;
    v = v2;
    w = (w1 + w2) / 2.0;
    return;
  }
  const double l = u2 - u1, m = v2 - v1, o = u4 - u3, t = v4 - v3;
  const double lengths = std::sqrt(l * l + m * m) * std::sqrt(o * o + t * t);
  const double lt = l * t, mo = m * o;
  if (std::fabs(lt - mo) < tol && std::fabs(lt / lengths - mo / lengths) < tol) {
    const double dist = ABSTLIN2D(u1, v1, u2, v2, u3, v3);
    u = u2;
    v = v2;
    if (std::fabs(dist) > tol) {
      w = (w1 + w2) / 2.0;
    } else {
      w = w2;
      flag = 0;
    }
    return;
  }
  const double s = ((u3 - u1) * t - (v3 - v1) * o) / (lt - mo);
  u = u1 + s * l;
  v = v1 + s * m;
  w = w1 + s * (w2 - w1);
  flag = 0;
}

}  // namespace

void SCHNLINLIN3(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                 const double& z2, const double& x3, const double& y3, const double& x4, const double& y4, double& x,
                 double& y, double& z, int32_t& flag) {
  IntersectInPlane(x1, y1, z1, x2, y2, z2, x3, y3, x4, y4, x, y, z, flag);
}

void DREHVEK(const double& vx, const double& vy, const double& angle, double& x, double& y) {
  const double a = CKONST.pi / 2.0 - angle;
  const double rx = vx * std::cos(a) - vy * std::sin(a);
  const double ry = vx * std::sin(a) + vy * std::cos(a);
  // A quarter turn that keeps the magnitudes is made exact.
  if (GLEICH(std::fabs(rx), std::fabs(vx)) && GLEICH(std::fabs(ry), std::fabs(vy))) {
    const double ox = -vy, oy = vx;
    x = ox;
    y = oy;
    return;
  }
  x = rx;
  y = ry;
}

void TRAF2DPKT(double& x, double& y, const double& a11, const double& a21, const double& a12, const double& a22,
               const double& tx, const double& ty) {
  const double nx = a11 * x + a12 * y + tx;
  const double ny = a21 * x + a22 * y + ty;
  x = nx;
  y = ny;
}

void SCHNLINLIN3D(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                  const double& z2, const double& x3, const double& y3, const double& z3, const double& x4,
                  const double& y4, const double& z4, double& x, double& y, double& z, int32_t& flag) {
  const double p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2}, p3[3] = {x3, y3, z3}, p4[3] = {x4, y4, z4};
  double n[3];
  NORMAL3K(p1, p2, p3, n[0], n[1], n[2]);
  // When P3 lies on line A the plane is taken through P4 instead.
  if (n[0] == 0.0 && n[1] == 0.0 && n[2] == 1.0) NORMAL3K(p1, p2, p4, n[0], n[1], n[2]);
  const double ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
  if (az >= ax && az >= ay) {
    IntersectInPlane(x1, y1, z1, x2, y2, z2, x3, y3, x4, y4, x, y, z, flag);
  } else if (ay >= ax) {
    IntersectInPlane(x1, z1, y1, x2, z2, y2, x3, z3, x4, z4, x, z, y, flag);
  } else {
    IntersectInPlane(y1, z1, x1, y2, z2, x2, y3, z3, y4, z4, y, z, x, flag);
  }
}

void SCHNLINEBENE(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                  const double& z2, const double& a, const double& b, const double& c, const double& d, double& x,
                  double& y, double& z, int32_t& flag) {
  const double e = EBENWERT(a, b, c, d, x1, y1, z1);
  const double w = EBENWERT(a, b, c, d, x2, y2, z2) - e;
  if (std::fabs(w) < 1e-10) {
    flag = 1;
    return;
  }
  const double t = -e / w;
  x = x1 + t * (x2 - x1);
  y = y1 + t * (y2 - y1);
  z = z1 + t * (z2 - z1);
  flag = 0;
}

double EBENWERT(const double& a, const double& b, const double& c, const double& d, const double& x, const double& y,
                const double& z) {
  return a * x + b * y + c * z + d;
}

int32_t EBENSEITE(const double& a, const double& b, const double& c, const double& d, const double& x, const double& y,
                  const double& z) {
  return SIGNTOL(EBENWERT(a, b, c, d, x, y, z));
}

int32_t SIGNTOL(const double& v) {
  const double tol = CALLG.tolerance;
  if (v > tol) return 1;
  if (v < -tol) return -1;
  return 0;
}

void NORMVEK3P(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
               const double& z2, const double& x3, const double& y3, const double& z3, const int32_t& mode, double& nx,
               double& ny, double& nz, int32_t& error) {
  if (GLEICH(x1, x2) && GLEICH(y1, y2) && GLEICH(z1, z2)) {
    nx = 1.0;
    ny = nz = 0.0;
    error = 1;
    return;
  }
  const double u[3] = {x2 - x1, y2 - y1, z2 - z1};
  double c[3];
  Cross3D(u[0], u[1], u[2], x3 - x1, y3 - y1, z3 - z1, c[0], c[1], c[2]);
  double n[3];
  Cross3D(u[0], u[1], u[2], c[0], c[1], c[2], n[0], n[1], n[2]);
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
  // P3 on the line: the length is 0 up to rounding, relative to |u|^2 |w|.
  const double w = Dist3D(x1, y1, z1, x3, y3, z3);
  if (!(len > 1e-12 * uu * w)) {
    nx = ny = nz = 0.0;
    error = 1;
    return;
  }
  const double div = mode == 1 ? -len : len;
  nx = n[0] / div;
  ny = n[1] / div;
  nz = n[2] / div;
  error = 0;
}

void KREUZPROD(const double& ax, const double& ay, const double& az, const double& bx, const double& by,
               const double& bz, double& cx, double& cy, double& cz) {
  double ox, oy, oz;
  Cross3D(ax, ay, az, bx, by, bz, ox, oy, oz);
  cx = ox;
  cy = oy;
  cz = oz;
}

void NORMVEK3D(const double& x, const double& y, const double& z, double& nx, double& ny, double& nz) {
  const double len = std::sqrt(x * x + y * y + z * z);
  if (len == 0.0) {
    nx = 1.0;
    ny = nz = 0.0;
    return;
  }
  const double ox = x / len, oy = y / len, oz = z / len;
  nx = ox;
  ny = oy;
  nz = oz;
}

void KOPMAT(const double* source, double* destination, const int32_t& n, const int32_t& m) {
  for (int32_t i = 0; i < n * m; ++i) destination[i] = source[i];
}

void EINHMAT(double* matrix, const int32_t& n, const int32_t& m) {
  for (int32_t i = 0; i < n * m; ++i) matrix[i] = 0.0;
  for (int32_t i = 0; i < n && i < m; ++i) matrix[i + i * n] = 1.0;
}

void TRANSMAT(const double* source, double* destination, const int32_t& n, const int32_t& m) {
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < m; ++j) destination[i * m + j] = source[i + j * n];
}

void BUBSORT(const int32_t& n, int32_t (*compare)(int32_t& a, int32_t& b), void (*swap)(int32_t& a, int32_t& b)) {
  if (n < 2) return;
  // n passes order any consistent comparison; the cap keeps a comparison
  // that contradicts itself from looping for ever.
  bool swapped = true;
  for (int32_t pass = 0; swapped && pass < n; ++pass) {
    swapped = false;
    for (int32_t i = 1; i < n; ++i) {
      int32_t a = i, b = i + 1;
      if (compare(a, b) == 1) {
        swap(a, b);
        swapped = true;
      }
    }
  }
}
