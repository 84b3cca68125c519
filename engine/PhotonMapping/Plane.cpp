#include "PhotonMapping/Plane.h"

namespace dadozur {

Plane::Plane() { set(m_point, m_normal); }

Plane::Plane(const Vec3f& point, const Vec3f& normal) { set(point, normal); }

void Plane::set(const Vec3f& point, const Vec3f& normal) {
  m_point = point;
  m_normal = normal;
  const double a = normal.x, b = normal.y, c = normal.z;
  const double d = -(a * point.x + b * point.y + c * point.z);
  m_equation[0] = a;
  m_equation[1] = b;
  m_equation[2] = c;
  m_equation[3] = d;
  const double m[16] = {1 - 2 * a * a, -2 * a * b,    -2 * a * c,    0,  //
                        -2 * a * b,    1 - 2 * b * b, -2 * b * c,    0,  //
                        -2 * a * c,    -2 * b * c,    1 - 2 * c * c, 0,  //
                        -2 * d * a,    -2 * d * b,    -2 * d * c,    1};
  for (int i = 0; i < 16; ++i) m_reflection[i] = static_cast<float>(m[i]);
}

float Plane::signedDistance(const Vec3f& p) const { return m_normal.dot(p) + static_cast<float>(m_equation[3]); }

Vec3f Plane::reflectPoint(const Vec3f& p) const { return p - 2.0f * signedDistance(p) * m_normal; }

Vec3f Plane::reflectDirection(const Vec3f& v) const { return v - 2.0f * m_normal.dot(v) * m_normal; }

bool Plane::operator==(const Plane& other) const {
  for (int i = 0; i < 4; ++i)
    if (m_equation[i] != other.m_equation[i]) return false;
  return true;
}

}  // namespace dadozur
