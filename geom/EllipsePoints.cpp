#include "geom/EllipsePoints.h"

#include "geom/PlaneIntersect.h"
#include "geom/Punkt3D.h"

#include <algorithm>
#include <cmath>

namespace {

Vektor2 At(const Vektor2& c, const Vektor2& u, const Vektor2& v, double cs, double sn) {
  return {c.x + cs * u.x + sn * v.x, c.y + cs * u.y + sn * v.y};
}

// The two parameters (cos, sin) where the component with coefficients a
// (of u) and b (of v) is extreme.
void ExtremeParameters(double a, double b, double& cs, double& sn) {
  if (IsZero(b)) {
    cs = 1.0;
    sn = 0.0;
  } else if (IsZero(a)) {
    cs = 0.0;
    sn = 1.0;
  } else {
    const double rho = std::sqrt(a * a + b * b);
    const double s = a < 0.0 ? -1.0 : 1.0;
    cs = s * a / rho;
    sn = s * b / rho;
  }
}

}  // namespace

void EllipseExtremePoints(const Vektor2& c, const Vektor2& u, const Vektor2& v, Vektor2 out[4]) {
  double cs = 0.0, sn = 0.0;
  ExtremeParameters(u.x, v.x, cs, sn);
  Vektor2 p = At(c, u, v, cs, sn);
  Vektor2 q = At(c, u, v, -cs, -sn);
  if (q.x > p.x) std::swap(p, q);
  out[0] = p;
  out[2] = q;
  ExtremeParameters(u.y, v.y, cs, sn);
  p = At(c, u, v, cs, sn);
  q = At(c, u, v, -cs, -sn);
  if (q.y > p.y) std::swap(p, q);
  out[1] = p;
  out[3] = q;
}

int EllipseArcPoints(const Vektor2& c, const Vektor2& start, const Vektor2& end, const Vektor2& u, const Vektor2& v,
                     Vektor2 out[4]) {
  Vektor2 e[4];
  EllipseExtremePoints(c, u, v, e);
  const bool counterClockwise = Vektor2SideTol(v, Vektor2(), u) == 1;
  const Vektor2& a = counterClockwise ? start : end;
  const Vektor2& b = counterClockwise ? end : start;
  const int right = Vektor2Side(a, c, e[0]);
  const int top = Vektor2Side(a, c, e[1]);
  int q = 0;
  if (right > 0 && top > 0)
    q = 1;
  else if (right < 0 && top > 0)
    q = 2;
  else if (right < 0 && top < 0)
    q = 3;
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const Vektor2& candidate = e[(q + 1 + i) % 4];
    if (Vektor2Side(candidate, a, b) == -1) out[n++] = candidate;
  }
  if (n > 0 && Vektor2Equal(out[n - 1], a)) --n;
  if (!counterClockwise) std::reverse(out, out + n);
  return n;
}

void EllipseLineXRange(const Vektor2& c, const Vektor2& u, const Vektor2& v, double y, double& x1, double& x2) {
  const double r = y - c.y;
  double c1 = 1.0, s1 = 0.0, c2 = -1.0, s2 = 0.0;
  if (IsZero(u.y) && IsZero(v.y)) {
    // (1, 0) and (-1, 0) as set above.
  } else if (IsZero(u.y)) {
    s1 = s2 = r / v.y;
    c1 = std::sqrt(std::max(0.0, 1.0 - s1 * s1));
    c2 = -c1;
  } else if (IsZero(v.y)) {
    c1 = c2 = r / u.y;
    s1 = std::sqrt(std::max(0.0, 1.0 - c1 * c1));
    s2 = -s1;
  } else {
    if (r != 0.0) {
      double t1 = 0.0, t2 = 0.0;
      const int roots = SolveQuadratic(u.y * u.y + v.y * v.y, -2.0 * r * u.y, r * r - v.y * v.y, t1, t2);
      if (roots == 2) {
        c1 = t1;
        c2 = t2;
      } else if (roots == 1) {
        c1 = c2 = t1;
      } else {
        c1 = c2 = 0.0;
      }
    } else {
      c1 = std::fabs(v.y) / std::sqrt(u.y * u.y + v.y * v.y);
      c2 = -c1;
    }
    s1 = (r - u.y * c1) / v.y;
    s2 = (r - u.y * c2) / v.y;
  }
  const double a = c.x + c1 * u.x + s1 * v.x;
  const double b = c.x + c2 * u.x + s2 * v.x;
  x1 = std::min(a, b);
  x2 = std::max(a, b);
}

double EllipseParameter(const Vektor2& c, const Vektor2& u, const Vektor2& v, const Vektor2& p) {
  const double det = Vektor2Cross(u, v);
  if (std::fabs(det) < 1e-12) return 0.0;
  const Vektor2 d = Vektor2Sub(p, c);
  return std::atan2(Vektor2Cross(u, d) / det, Vektor2Cross(d, v) / det);
}

Vektor2 EllipsePointAt(const Vektor2& c, const Vektor2& u, const Vektor2& v, double t) {
  return {c.x + u.x * std::cos(t) + v.x * std::sin(t), c.y + u.y * std::cos(t) + v.y * std::sin(t)};
}

double EllipseArcSweep(const Vektor2& c, const Vektor2& u, const Vektor2& v, const Vektor2& p, const Vektor2& q) {
  constexpr double kFullTurn = 6.283185307179586;
  double sweep = EllipseParameter(c, u, v, q) - EllipseParameter(c, u, v, p);
  while (sweep <= 0.0) sweep += kFullTurn;
  while (sweep > kFullTurn) sweep -= kFullTurn;
  return sweep;
}
