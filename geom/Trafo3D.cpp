#include "geom/Trafo3D.h"

#include <cmath>
#include <utility>

void Trafo3D::Set(double m00, double m01, double m02, double m03, double m10, double m11,
                  double m12, double m13, double m20, double m21, double m22, double m23,
                  double m30, double m31, double m32, double m33) {
  const double v[16] = {m00, m01, m02, m03, m10, m11, m12, m13,
                        m20, m21, m22, m23, m30, m31, m32, m33};
  for (int i = 0; i < 16; ++i) m[i] = v[i];
}

void Trafo3D::SetIdentity() {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void MultTrafo3D(const Trafo3D& a, const Trafo3D& b, Trafo3D& out) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += a.m[4 * i + k] * b.m[4 * k + j];
      out.m[4 * i + j] = s;
    }
}

Trafo3D& Trafo3D::operator*=(const Trafo3D& other) {
  Trafo3D t;
  MultTrafo3D(*this, other, t);
  *this = t;
  return *this;
}

Trafo3D Trafo3D::operator*(const Trafo3D& other) const {
  Trafo3D t;
  MultTrafo3D(*this, other, t);
  return t;
}

void Trafo3D::TransformXYZ(double x, double y, double z, double& ox, double& oy,
                           double& oz) const {
  const double rx = m[0] * x + m[1] * y + m[2] * z + m[3];
  const double ry = m[4] * x + m[5] * y + m[6] * z + m[7];
  const double rz = m[8] * x + m[9] * y + m[10] * z + m[11];
  ox = rx;
  oy = ry;
  oz = rz;
}

void Trafo3D::TransformPunkt(const Punkt3D& p, Punkt3D& out) const {
  TransformXYZ(p.x, p.y, p.z, out.x, out.y, out.z);
}

void Trafo3D::TransformVektor(const Punkt3D& v, Punkt3D& out) const {
  const double rx = m[0] * v.x + m[1] * v.y + m[2] * v.z;
  const double ry = m[4] * v.x + m[5] * v.y + m[6] * v.z;
  const double rz = m[8] * v.x + m[9] * v.y + m[10] * v.z;
  out.Set(rx, ry, rz);
}

int Trafo3D::IsIdentity() const {
  for (int i = 0; i < 16; ++i) {
    const double want = (i % 5 == 0) ? 1.0 : 0.0;
    if (!(std::fabs(m[i] - want) < kSchnittTol)) return 0;
  }
  return 1;
}

Trafo3D& Trafo3D::GetInverse(Trafo3D& out) const {
  if (!(m[12] == 0.0 && m[13] == 0.0 && m[14] == 0.0 && m[15] == 1.0)) return InvertGeneral(out);

  // Adjugate of the upper-left 3x3 part, row order: inverse (i, j) = cofactor (j, i).
  double adj[9] = {
      m[5] * m[10] - m[9] * m[6],  m[9] * m[2] - m[1] * m[10], m[1] * m[6] - m[5] * m[2],
      m[8] * m[6] - m[4] * m[10],  m[0] * m[10] - m[8] * m[2], m[4] * m[2] - m[0] * m[6],
      m[4] * m[9] - m[8] * m[5],   m[8] * m[1] - m[0] * m[9],  m[0] * m[5] - m[4] * m[1]};
  const double det = m[0] * (m[5] * m[10] - m[9] * m[6]) + m[1] * (m[6] * m[8] - m[10] * m[4]) +
                     m[2] * (m[9] * m[4] - m[8] * m[5]);
  if (std::fabs(det) >= 1.0) {
    for (double& a : adj) a /= det;
  } else {
    // Dividing by a small determinant may overflow: test every element first.
    const double limit = std::fabs(det) * 4.49423283715579e307;
    for (double& a : adj) {
      if (std::fabs(a) >= limit) {
        out.SetIdentity();
        return out;
      }
      a /= det;
    }
  }
  const double t0 = m[3], t1 = m[7], t2 = m[11];
  out.Set(adj[0], adj[1], adj[2], -(adj[0] * t0 + adj[1] * t1 + adj[2] * t2),  //
          adj[3], adj[4], adj[5], -(adj[3] * t0 + adj[4] * t1 + adj[5] * t2),  //
          adj[6], adj[7], adj[8], -(adj[6] * t0 + adj[7] * t1 + adj[8] * t2),  //
          0.0, 0.0, 0.0, 1.0);
  return out;
}

Trafo3D& Trafo3D::Invert() {
  Trafo3D t;
  GetInverse(t);
  *this = t;
  return *this;
}

Trafo3D& Trafo3D::InvertGeneral(Trafo3D& out) const {
  Trafo3D work = *this;
  Trafo3D inv;  // identity
  auto w = [&work](int r, int c) -> double& { return work.m[4 * r + c]; };
  auto v = [&inv](int r, int c) -> double& { return inv.m[4 * r + c]; };

  for (int k = 0; k < 3; ++k) {
    int piv = k;
    double best = std::fabs(w(k, k));
    for (int r = k + 1; r < 4; ++r)
      if (std::fabs(w(r, k)) > best) {
        best = std::fabs(w(r, k));
        piv = r;
      }
    if (best == 0.0) {
      out.SetIdentity();
      return out;
    }
    if (piv != k)
      for (int c = 0; c < 4; ++c) {
        std::swap(w(k, c), w(piv, c));
        std::swap(v(k, c), v(piv, c));
      }
    for (int r = k + 1; r < 4; ++r) {
      const double f = w(r, k) / w(k, k);
      for (int c = 0; c < 4; ++c) {
        w(r, c) -= f * w(k, c);
        v(r, c) -= f * v(k, c);
      }
    }
  }
  for (int k = 3; k >= 0; --k) {
    const double d = w(k, k);
    if (d == 0.0) {
      out.SetIdentity();
      return out;
    }
    for (int c = 0; c < 4; ++c) {
      w(k, c) /= d;
      v(k, c) /= d;
    }
    for (int r = 0; r < k; ++r) {
      const double f = w(r, k);
      for (int c = 0; c < 4; ++c) {
        w(r, c) -= f * w(k, c);
        v(r, c) -= f * v(k, c);
      }
    }
  }
  out = inv;
  return out;
}

Trafo3D Trafo3D::FromKernelMatrix(const double kernel[16]) {
  Trafo3D t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.m[4 * r + c] = kernel[r + 4 * c];
  return t;
}

void Trafo3D::ToKernelMatrix(double kernel[16]) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) kernel[r + 4 * c] = m[4 * r + c];
}
