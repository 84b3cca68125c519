#pragma once

// A plane through a point with a unit normal: its equation a x + b y + c z + d
// = 0 (a, b, c the normal, d = -(n . point)) and the matrix that reflects
// space in it, column order for glMultMatrixf. Mirrors reflect with it and
// the light mapper measures sides with it.

#include "Vexa/Types.h"

namespace dadozur {

class Plane {
 public:
  // Through the origin, normal (1, 0, 0).
  Plane();
  // The normal is taken as given: the caller passes a unit vector.
  Plane(const Vec3f& point, const Vec3f& normal);

  // Recomputes the equation and the reflection matrix.
  void set(const Vec3f& point, const Vec3f& normal);

  const Vec3f& getPoint() const { return m_point; }
  const Vec3f& getNormal() const { return m_normal; }
  // a, b, c, d.
  const double* getEquation() const { return m_equation; }
  const float* getReflectionMatrix() const { return m_reflection; }

  // n . p + d, in single precision.
  float signedDistance(const Vec3f& p) const;
  // p - 2 (n . p + d) n.
  Vec3f reflectPoint(const Vec3f& p) const;
  // v - 2 (n . v) n.
  Vec3f reflectDirection(const Vec3f& v) const;

  // Planes are equal when their equations are.
  bool operator==(const Plane& other) const;
  bool operator!=(const Plane& other) const { return !(*this == other); }

 private:
  Vec3f m_point{0.0f, 0.0f, 0.0f};
  Vec3f m_normal{1.0f, 0.0f, 0.0f};
  double m_equation[4] = {1.0, 0.0, 0.0, 0.0};
  float m_reflection[16] = {};
};

}  // namespace dadozur
