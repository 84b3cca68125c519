#include "geom/Vektor2.h"

#include "geom/Punkt3D.h"
#include "geom/Trafo2D.h"

#include <cmath>

Vektor2& Vektor2::operator/=(double s) {
  if (s != 0.0) {
    x /= s;
    y /= s;
  }
  return *this;
}

void Vektor2::Transform(const Trafo2D& t) { t.Apply(*this); }

Vektor2 Vektor2Add(const Vektor2& a, const Vektor2& b) { return {a.x + b.x, a.y + b.y}; }
Vektor2 Vektor2Sub(const Vektor2& a, const Vektor2& b) { return {a.x - b.x, a.y - b.y}; }
double Vektor2Dot(const Vektor2& a, const Vektor2& b) { return a.x * b.x + a.y * b.y; }
double Vektor2Cross(const Vektor2& u, const Vektor2& v) { return u.x * v.y - u.y * v.x; }
Vektor2 Vektor2Scaled(const Vektor2& v, double s) { return {v.x * s, v.y * s}; }
Vektor2 ScalarTimesVektor2(double s, const Vektor2& v) { return Vektor2Scaled(v, s); }

Vektor2 Vektor2Divided(const Vektor2& v, double s) {
  if (s == 0.0) return v;
  return {v.x / s, v.y / s};
}

double Vektor2Length(const Vektor2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
double Vektor2Distance(const Vektor2& a, const Vektor2& b) { return Vektor2Length(Vektor2Sub(b, a)); }

int Vektor2Equal(const Vektor2& a, const Vektor2& b) {
  return std::fabs(a.x - b.x) < kKoordTol && std::fabs(a.y - b.y) < kKoordTol ? 1 : 0;
}

Vektor2 Vektor2Unit(const Vektor2& v) {
  const double len = Vektor2Length(v);
  if (len < kKoordTol) return {1.0, 0.0};
  return {v.x / len, v.y / len};
}

Vektor2 Vektor2Direction(const Vektor2& from, const Vektor2& to) { return Vektor2Unit(Vektor2Sub(to, from)); }

Vektor2 Vektor2PerpLeft(const Vektor2& v) { return {-v.y, v.x}; }
Vektor2 Vektor2PerpRight(const Vektor2& v) { return {v.y, -v.x}; }

int Vektor2Side(const Vektor2& p, const Vektor2& a, const Vektor2& b) {
  return Vektor2Cross(Vektor2Sub(b, a), Vektor2Sub(p, a)) >= 0.0 ? 1 : -1;
}

int Vektor2SideTol(const Vektor2& p, const Vektor2& a, const Vektor2& b) {
  // The tolerance applies to an area, not a distance.
  const double c = Vektor2Cross(Vektor2Sub(b, a), Vektor2Sub(p, a));
  if (std::fabs(c) < kKoordTol) return 0;
  return c > 0.0 ? 1 : -1;
}

double Vektor2DistToLine(const Vektor2& p, const Vektor2& a, const Vektor2& b) {
  // Vektor2Direction falls back to (1, 0) for a and b together.
  const Vektor2 u = Vektor2Direction(a, b);
  return std::fabs(Vektor2Cross(u, Vektor2Sub(p, a)));
}
