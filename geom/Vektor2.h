#pragma once

#include <type_traits>

class Trafo2D;

// A point or vector in the plane. A plain value, copied byte for byte into
// records: no virtual table.
struct Vektor2 {
  double x = 0.0;
  double y = 0.0;

  constexpr Vektor2() = default;
  constexpr Vektor2(double px, double py) : x(px), y(py) {}

  Vektor2& operator+=(const Vektor2& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  Vektor2& operator-=(const Vektor2& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  Vektor2& operator*=(double s) {
    x *= s;
    y *= s;
    return *this;
  }
  // A divisor of exactly 0 leaves the vector as it is.
  Vektor2& operator/=(double s);
  Vektor2 operator-() const { return {-x, -y}; }
  bool operator==(const Vektor2& o) const { return x == o.x && y == o.y; }

  // Replaced by t applied to it, translation included.
  void Transform(const Trafo2D& t);
};

static_assert(sizeof(Vektor2) == 16);
static_assert(std::is_standard_layout_v<Vektor2> && std::is_trivially_copyable_v<Vektor2>);

Vektor2 Vektor2Add(const Vektor2& a, const Vektor2& b);
Vektor2 Vektor2Sub(const Vektor2& a, const Vektor2& b);
double Vektor2Dot(const Vektor2& a, const Vektor2& b);
// Plane cross product u.x * v.y - u.y * v.x.
double Vektor2Cross(const Vektor2& u, const Vektor2& v);
Vektor2 Vektor2Scaled(const Vektor2& v, double s);
Vektor2 ScalarTimesVektor2(double s, const Vektor2& v);
// A divisor of exactly 0 returns v unchanged.
Vektor2 Vektor2Divided(const Vektor2& v, double s);
double Vektor2Length(const Vektor2& v);
double Vektor2Distance(const Vektor2& a, const Vektor2& b);
int Vektor2Equal(const Vektor2& a, const Vektor2& b);
// Below length 1e-6 the unit vector is (1, 0).
Vektor2 Vektor2Unit(const Vektor2& v);
Vektor2 Vektor2Direction(const Vektor2& from, const Vektor2& to);
Vektor2 Vektor2PerpLeft(const Vektor2& v);
Vektor2 Vektor2PerpRight(const Vektor2& v);
// +1 when p lies left of a->b or on it, else -1.
int Vektor2Side(const Vektor2& p, const Vektor2& a, const Vektor2& b);
// 0 when the unnormalised cross product is below 1e-6 in magnitude, else +1 left, -1 right.
int Vektor2SideTol(const Vektor2& p, const Vektor2& a, const Vektor2& b);
double Vektor2DistToLine(const Vektor2& p, const Vektor2& a, const Vektor2& b);
