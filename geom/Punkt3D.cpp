#include "geom/Punkt3D.h"

#include "geom/GeomKernel.h"

#include <cmath>

constinit const Punkt3D NullPunkt3D{0.0, 0.0, 0.0};

void Punkt3D::LoadPkt(int32_t n) { GetGeomKernel().PktMemGetXyz(n, &x); }

int Punkt3D::IsEqualTol(const Punkt3D& o) const {
  return NearlyEqual(x, o.x) && NearlyEqual(y, o.y) && NearlyEqual(z, o.z) ? 1 : 0;
}

int Punkt3D::IsEqualTol2D(const Punkt3D& o) const {
  return NearlyEqual(x, o.x) && NearlyEqual(y, o.y) ? 1 : 0;
}

double Punkt3D::Length() const { return std::sqrt(x * x + y * y + z * z); }

Punkt3D& Punkt3D::Normalize() {
  const double len = Length();
  if (len > 0.0) *this /= len;
  return *this;
}

void Punkt3D::Swap(Punkt3D& o) {
  const Punkt3D t = *this;
  *this = o;
  o = t;
}

Punkt3D operator*(double f, const Punkt3D& v) { return v * f; }

double Distance(const Punkt3D& a, const Punkt3D& b) { return (b - a).Length(); }
double DistPunkt3D(const Punkt3D& a, const Punkt3D& b) { return Distance(a, b); }
double DistanceSq(const Punkt3D& a, const Punkt3D& b) { return (b - a).LengthSq(); }
double Distance2D(const Punkt3D& a, const Punkt3D& b) { return Dist2D(a.x, a.y, b.x, b.y); }

Punkt3D Cross(const Punkt3D& a, const Punkt3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void CrossPunkt3D(const Punkt3D& a, const Punkt3D& b, Punkt3D& out) { out = Cross(a, b); }

void NormalOf3Punkte(const Punkt3D& p0, const Punkt3D& p1, const Punkt3D& p2, Punkt3D& out) {
  out = Cross(p1 - p0, p2 - p0);
}

int PunkteEqualTol(Punkt3D a, Punkt3D b) { return a.IsEqualTol(b); }

double LengthPunkt3D(const Punkt3D& p) {
  const double sq = p.LengthSq();
  return sq > 0.0 ? std::sqrt(sq) : 0.0;
}

void NormalizePunkt3D(Punkt3D& p) { Normalize3DInPlace(p.x, p.y, p.z); }

double DistSq2D(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  return dx * dx + dy * dy;
}

double Dist2D(double x1, double y1, double x2, double y2) {
  return std::sqrt(DistSq2D(x1, y1, x2, y2));
}

double Dist3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void Normalize2D(double dx, double dy, double& ox, double& oy) {
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len > 0.0) {
    ox = dx / len;
    oy = dy / len;
  } else {
    ox = 1.0;
    oy = 0.0;
  }
}

void Normalize3D(double dx, double dy, double dz, double& ox, double& oy, double& oz) {
  const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (len > 0.0) {
    ox = dx / len;
    oy = dy / len;
    oz = dz / len;
  } else {
    ox = 1.0;
    oy = 0.0;
    oz = 0.0;
  }
}

void Normalize3DInPlace(double& x, double& y, double& z) { Normalize3D(x, y, z, x, y, z); }

void UnitDir2D(double x1, double y1, double x2, double y2, double& dx, double& dy) {
  Normalize2D(x2 - x1, y2 - y1, dx, dy);
}

void UnitDir3D(double x1, double y1, double z1, double x2, double y2, double z2, double& dx,
               double& dy, double& dz) {
  Normalize3D(x2 - x1, y2 - y1, z2 - z1, dx, dy, dz);
}

void Cross3D(double ax, double ay, double az, double bx, double by, double bz, double& ox,
             double& oy, double& oz) {
  const Punkt3D c = Cross({ax, ay, az}, {bx, by, bz});
  ox = c.x;
  oy = c.y;
  oz = c.z;
}

double SideOfLine2D(double px, double py, double ax, double ay, double bx, double by) {
  return (px - ax) * (by - ay) - (py - ay) * (bx - ax);
}

double SignedDistToLine2D(double px, double py, double ax, double ay, double bx, double by) {
  const double len = Dist2D(ax, ay, bx, by);
  if (!(len > 0.0)) return 0.0;
  return SideOfLine2D(px, py, ax, ay, bx, by) / len;
}

int InBox2D(const Punkt3D& p, const Punkt3D& c1, const Punkt3D& c2) {
  const double xmin = std::fmin(c1.x, c2.x) - kKoordTol, xmax = std::fmax(c1.x, c2.x) + kKoordTol;
  const double ymin = std::fmin(c1.y, c2.y) - kKoordTol, ymax = std::fmax(c1.y, c2.y) + kKoordTol;
  return p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax ? 1 : 0;
}

void SwapDouble(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
}

void SwapPunkt2D(double& ax, double& ay, double& bx, double& by) {
  SwapDouble(ax, bx);
  SwapDouble(ay, by);
}

namespace {

// The kernel's side test (-1 left, 0 on the line within the coordinate
// tolerance or a line of length 0, 1 right). The kernel routine itself lives
// above this library, so the segment test carries its own copy.
int SideTol(double px, double py, double x1, double y1, double x2, double y2) {
  const double len = Dist2D(x1, y1, x2, y2);
  if (!(len > 0.0)) return 0;
  const double d = ((x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)) / len;
  if (d > kKoordTol) return -1;
  if (d < -kKoordTol) return 1;
  return 0;
}

// The shared core of the line intersections, in a pair of coordinates (u, v)
// of both lines; s is the parameter along line p of a crossing.
int LineParam(double pu1, double pv1, double pu2, double pv2, double qu1, double qv1, double qu2,
              double qv2, double& s) {
  const double du = pu2 - pu1, dv = pv2 - pv1;
  const double eu = qu2 - qu1, ev = qv2 - qv1;
  const double len = std::sqrt(du * du + dv * dv);
  const double c = du * ev - dv * eu;
  if (std::fabs(c) > len * kSchnittTol) {
    s = ((pv1 - qv1) * eu - (pu1 - qu1) * ev) / c;
    return 1;
  }
  if (len > 0.0 && std::fabs(du * (pv1 - qv1) - dv * (pu1 - qu1)) / len <= kSchnittTol) return -1;
  return 0;
}

int FinishIntersection(int r, double s, const Punkt3D& p1, const Punkt3D& p2, Punkt3D& out) {
  if (r == 1) {
    out.x = p1.x + s * (p2.x - p1.x);
    out.y = p1.y + s * (p2.y - p1.y);
    out.z = p1.z + s * (p2.z - p1.z);
  } else if (r == -1) {
    out = p2;
  } else {
    out = (p1 + p2) * 0.5;
  }
  return r;
}

}  // namespace

int IntersectLines2D(double x1, double y1, double z1, double x2, double y2, double z2,
                     double qx1, double qy1, double qx2, double qy2, double& ox, double& oy,
                     double& oz) {
  double s = 0.0;
  const int r = LineParam(x1, y1, x2, y2, qx1, qy1, qx2, qy2, s);
  Punkt3D out;
  FinishIntersection(r, s, {x1, y1, z1}, {x2, y2, z2}, out);
  ox = out.x;
  oy = out.y;
  oz = out.z;
  return r;
}

int IntersectLines3D(const Punkt3D& p1, const Punkt3D& p2, const Punkt3D& q1, const Punkt3D& q2,
                     Punkt3D& out) {
  Punkt3D n = Cross(p2 - p1, q2 - q1);
  n.Normalize();
  const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  double s = 0.0;
  int r;
  if (az > ax && az > ay) {
    r = LineParam(p1.x, p1.y, p2.x, p2.y, q1.x, q1.y, q2.x, q2.y, s);
  } else if (ax >= ay && ax >= az) {
    r = LineParam(p1.y, p1.z, p2.y, p2.z, q1.y, q1.z, q2.y, q2.z, s);
  } else {
    r = LineParam(p1.x, p1.z, p2.x, p2.z, q1.x, q1.z, q2.x, q2.z, s);
  }
  return FinishIntersection(r, s, p1, p2, out);
}

int IntersectSegments2D(const Punkt3D& p1, const Punkt3D& p2, const Punkt3D& q1,
                        const Punkt3D& q2, Punkt3D& out) {
  const int sa = SideTol(q1.x, q1.y, p1.x, p1.y, p2.x, p2.y);
  const int sb = SideTol(q2.x, q2.y, p1.x, p1.y, p2.x, p2.y);
  if (sa == sb) return sa == 0 ? -1 : 0;
  const int sc = SideTol(p1.x, p1.y, q1.x, q1.y, q2.x, q2.y);
  const int sd = SideTol(p2.x, p2.y, q1.x, q1.y, q2.x, q2.y);
  if (sc == sd) return 0;
  return IntersectLines2D(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, q1.x, q1.y, q2.x, q2.y, out.x, out.y,
                          out.z);
}

int ProjectToBisector2D(const Punkt3D& a, const Punkt3D& b, Punkt3D& c) {
  const double da = DistanceSq(c, a), db = DistanceSq(c, b);
  if (NearlyEqual(da, db)) return 0;
  const Punkt3D m = (a + b) * 0.5;
  const double h = SignedDistToLine2D(c.x, c.y, a.x, a.y, b.x, b.y);
  if (IsZero(h)) {
    c = m;
    return 1;
  }
  const double d = Dist2D(a.x, a.y, b.x, b.y);
  c.x = m.x + h * (b.y - a.y) / d;
  c.y = m.y - h * (b.x - a.x) / d;
  return 1;
}
