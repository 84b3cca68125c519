#pragma once

#include "geom/Vektor2.h"

#include <type_traits>

// An affine plane transform, 3x3 stored row by row: x' = m0 x + m1 y + m2,
// y' = m3 x + m4 y + m5. The last row is (0, 0, 1) for every transform built
// here and is not used when points are transformed.
class Trafo2D {
 public:
  double m[9];

  Trafo2D() { SetIdentity(); }
  void SetIdentity();

  // x maps to q + R(angle) M S (x - p); scale factors not above 0 act as 1;
  // mirror code 1 negates y, 2 negates x, 3 both.
  static Trafo2D FromPlacement(const Vektor2& p, const Vektor2& q, double angle, double sx, double sy, int mirrorCode);
  // The x unit vector maps to a, the y unit vector to b, the origin to c.
  static Trafo2D FromAxes(const Vektor2& a, const Vektor2& b, const Vektor2& c);
  void SetAxes(const Vektor2& a, const Vektor2& b, const Vektor2& c);
  static Trafo2D FromScale(double sx, double sy);

  void Apply(Vektor2& v) const;
  void ApplyXY(double& x, double& y) const;
  // Without translation: for directions.
  void ApplyLinear(Vektor2& v) const;

  // 1 and the inverse in place, or 0 and unchanged when abs(det) < 1e-6.
  int Invert();
};

static_assert(sizeof(Trafo2D) == 72);
static_assert(std::is_standard_layout_v<Trafo2D> && std::is_trivially_copyable_v<Trafo2D>);

Vektor2 TransformVektor2(const Vektor2& v, const Trafo2D& t);
// out = a x b: a applied after b. out may be a or b.
void MultTrafo2D(Trafo2D& out, const Trafo2D& a, const Trafo2D& b);
