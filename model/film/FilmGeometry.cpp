#include "model/film/FilmGeometry.h"

#include <cmath>

namespace {

Punkt3D Unit(const Punkt3D& p) {
  Punkt3D u = p;
  u.Normalize();
  return u;
}

}  // namespace

CameraPyramid PyramidOf(const Punkt3D& eye, const Punkt3D& target, double distance, double angle, double roll) {
  CameraPyramid p;
  p.eye = eye;
  p.target = target;
  const Punkt3D r = Unit(target - eye);
  Punkt3D s(-r.y, r.x, 0.0);
  if (std::fabs(s.x) >= 1e-6 || std::fabs(s.y) >= 1e-6) {
    s.Normalize();
    s.x *= std::sin(roll);
    s.y *= std::sin(roll);
    s.z = std::cos(roll);
  } else {
    // Looking straight up or down.
    s = Punkt3D(-std::cos(roll), -std::sin(roll), 0.0);
  }
  const Punkt3D u = Unit(Cross(r, s));
  const Punkt3D v = Cross(r, u);
  const double h = std::tan(angle / 2.0) * distance;
  const Punkt3D q = eye + r * distance;
  p.corners[0] = q + (u.Negated() - v) * h;
  p.corners[1] = q + (u.Negated() + v) * h;
  p.corners[2] = q + (u + v) * h;
  p.corners[3] = q + (u - v) * h;
  return p;
}

bool TurnArcOf(const Punkt3D& aWorld, const Punkt3D& bWorld, const Punkt3D& k, TurnArc& arc) {
  if (aWorld.IsEqualTol(bWorld) || aWorld.IsEqualTol(k) || bWorld.IsEqualTol(k)) return false;
  const Punkt3D e1 = Unit(bWorld - k);
  const Punkt3D e2a = Unit(aWorld - k);
  Punkt3D e3 = Cross(e1, e2a);
  if (e3.Length() < 1e-9) return false;
  e3.Normalize();
  const Punkt3D e2 = Cross(e3, e1);
  // A and B in the frame at K (B on its x axis).
  Punkt3D a(Dot(aWorld - k, e1), Dot(aWorld - k, e2), 0.0);
  Punkt3D b(Dot(bWorld - k, e1), 0.0, 0.0);
  if (std::fabs(a.y) < 1e-12) return false;
  // The centre: where the perpendicular to K-A at A meets the perpendicular
  // to K-B at B (the line x = b.x).
  const double t = (a.x - b.x) / a.y;
  Punkt3D m(b.x, a.y + t * a.x, 0.0);
  if (SideOfLine2D(b.x, b.y, m.x, m.y, a.x, a.y) > 0) std::swap(a, b);
  const double r = Distance2D(m, a);
  auto world = [&](const Punkt3D& p) { return k + e1 * p.x + e2 * p.y + e3 * p.z; };
  arc.centre = world(m);
  arc.start = world(a);
  arc.end = world(b);
  arc.u = e1 * r;
  arc.v = e2 * r;
  return true;
}
