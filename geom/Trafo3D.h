#pragma once

#include "geom/Punkt3D.h"

#include <type_traits>

// A 4x4 transformation matrix stored row by row: element (r, c) is m[4r + c],
// points are column vectors multiplied from the right, the translation is in
// m[3], m[7], m[11]. A plain value embedded in records: no virtual table.
//
// The kernel's own matrices are stored column by column (translation in
// positions 12 to 14); FromKernelMatrix and ToKernelMatrix are the only place
// where the two layouts meet.
struct Trafo3D {
  double m[16];

  Trafo3D() { SetIdentity(); }
  Trafo3D(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
          double m13, double m20, double m21, double m22, double m23, double m30, double m31,
          double m32, double m33) {
    Set(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
  }

  void Set(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
           double m13, double m20, double m21, double m22, double m23, double m30, double m31,
           double m32, double m33);
  void SetIdentity();

  // this := this x other; other may be this.
  Trafo3D& operator*=(const Trafo3D& other);
  Trafo3D operator*(const Trafo3D& other) const;

  void TransformXYZ(double x, double y, double z, double& ox, double& oy, double& oz) const;
  void TransformPunkt(const Punkt3D& p, Punkt3D& out) const;
  // Upper-left 3x3 part only: directions ignore the translation.
  void TransformVektor(const Punkt3D& v, Punkt3D& out) const;

  int IsIdentity() const;

  // A singular matrix (or, on the affine path, one whose inverse would
  // overflow) gives the identity; callers go on with it.
  Trafo3D& GetInverse(Trafo3D& out) const;
  Trafo3D& Invert();
  Trafo3D& InvertGeneral(Trafo3D& out) const;

  // The kernel's column-wise layout: kernel position r + 4c <-> m[4r + c].
  static Trafo3D FromKernelMatrix(const double kernel[16]);
  void ToKernelMatrix(double kernel[16]) const;
};

static_assert(sizeof(Trafo3D) == 128);
static_assert(std::is_standard_layout_v<Trafo3D> && std::is_trivially_copyable_v<Trafo3D>);

// out := a x b, written straight into out: out must be a third matrix.
void MultTrafo3D(const Trafo3D& a, const Trafo3D& b, Trafo3D& out);
