#include "geom/Trafo2D.h"

#include "geom/Punkt3D.h"

#include <cmath>

void Trafo2D::SetIdentity() {
  for (double& v : m) v = 0.0;
  m[0] = m[4] = m[8] = 1.0;
}

Trafo2D Trafo2D::FromPlacement(const Vektor2& p, const Vektor2& q, double angle, double sx, double sy, int mirrorCode) {
  if (!(sx > 0.0)) sx = 1.0;
  if (!(sy > 0.0)) sy = 1.0;
  double mx = 1.0, my = 1.0;
  if (mirrorCode == 1 || mirrorCode == 3) my = -1.0;
  if (mirrorCode == 2 || mirrorCode == 3) mx = -1.0;
  const double c = std::cos(angle), s = std::sin(angle);
  Trafo2D t;
  t.m[0] = c * sx * mx;
  t.m[1] = -s * sy * my;
  t.m[3] = s * sx * mx;
  t.m[4] = c * sy * my;
  t.m[2] = q.x - (t.m[0] * p.x + t.m[1] * p.y);
  t.m[5] = q.y - (t.m[3] * p.x + t.m[4] * p.y);
  return t;
}

Trafo2D Trafo2D::FromAxes(const Vektor2& a, const Vektor2& b, const Vektor2& c) {
  Trafo2D t;
  t.SetAxes(a, b, c);
  return t;
}

void Trafo2D::SetAxes(const Vektor2& a, const Vektor2& b, const Vektor2& c) {
  m[0] = a.x;
  m[1] = b.x;
  m[2] = c.x;
  m[3] = a.y;
  m[4] = b.y;
  m[5] = c.y;
  m[6] = 0.0;
  m[7] = 0.0;
  m[8] = 1.0;
}

Trafo2D Trafo2D::FromScale(double sx, double sy) {
  Trafo2D t;
  t.m[0] = sx;
  t.m[4] = sy;
  return t;
}

void Trafo2D::Apply(Vektor2& v) const { ApplyXY(v.x, v.y); }

void Trafo2D::ApplyXY(double& x, double& y) const {
  const double nx = m[0] * x + m[1] * y + m[2];
  const double ny = m[3] * x + m[4] * y + m[5];
  x = nx;
  y = ny;
}

void Trafo2D::ApplyLinear(Vektor2& v) const {
  const double nx = m[0] * v.x + m[1] * v.y;
  const double ny = m[3] * v.x + m[4] * v.y;
  v.x = nx;
  v.y = ny;
}

int Trafo2D::Invert() {
  const double* a = m;
  // Cofactors of the full 3x3 matrix; det expanded along the first column.
  const double c00 = a[4] * a[8] - a[5] * a[7];
  const double c10 = -(a[1] * a[8] - a[2] * a[7]);
  const double c20 = a[1] * a[5] - a[2] * a[4];
  const double det = a[0] * c00 + a[3] * c10 + a[6] * c20;
  if (IsZero(det)) return 0;
  const double c01 = -(a[3] * a[8] - a[5] * a[6]);
  const double c11 = a[0] * a[8] - a[2] * a[6];
  const double c21 = -(a[0] * a[5] - a[2] * a[3]);
  const double c02 = a[3] * a[7] - a[4] * a[6];
  const double c12 = -(a[0] * a[7] - a[1] * a[6]);
  const double c22 = a[0] * a[4] - a[1] * a[3];
  // Inverse = adjugate / det, the adjugate being the transposed cofactor matrix.
  const double inv[9] = {c00 / det, c10 / det, c20 / det, c01 / det, c11 / det,
                         c21 / det, c02 / det, c12 / det, c22 / det};
  for (int i = 0; i < 9; ++i) m[i] = inv[i];
  return 1;
}

Vektor2 TransformVektor2(const Vektor2& v, const Trafo2D& t) {
  Vektor2 r = v;
  t.Apply(r);
  return r;
}

void MultTrafo2D(Trafo2D& out, const Trafo2D& a, const Trafo2D& b) {
  double r[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r[i * 3 + j] = a.m[i * 3] * b.m[j] + a.m[i * 3 + 1] * b.m[3 + j] + a.m[i * 3 + 2] * b.m[6 + j];
  for (int i = 0; i < 9; ++i) out.m[i] = r[i];
}
