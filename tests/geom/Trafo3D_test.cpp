#include "geom/Trafo3D.h"

#include <gtest/gtest.h>

namespace {

Trafo3D Scale(double s) { return Trafo3D(s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1); }

void ExpectMatrix(const Trafo3D& t, const Trafo3D& want) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(t.m[i], want.m[i], 1e-12) << "element " << i;
}

}  // namespace

TEST(Trafo3D, TransformsPointsWithAndDirectionsWithoutTranslation) {
  const Trafo3D t(0, -1, 0, 10, 1, 0, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1);  // turn 90 deg, move
  Punkt3D p;
  t.TransformPunkt(Punkt3D(1, 0, 0), p);
  EXPECT_EQ(p, Punkt3D(10, 21, 30));
  t.TransformVektor(Punkt3D(1, 0, 0), p);
  EXPECT_EQ(p, Punkt3D(0, 1, 0));
}

TEST(Trafo3D, ProductAppliesRightFactorFirst) {
  const Trafo3D move(1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  Trafo3D t = move;
  t *= Scale(2);  // scale first, then move
  Punkt3D p;
  t.TransformPunkt(Punkt3D(1, 1, 1), p);
  EXPECT_EQ(p, Punkt3D(7, 2, 2));
  t *= t;  // other may be this
  t.TransformPunkt(Punkt3D(0, 0, 0), p);
  EXPECT_EQ(p, Punkt3D(15, 0, 0));
}

TEST(Trafo3D, IdentityTestUsesIntersectionTolerance) {
  Trafo3D t;
  t.m[3] += 1e-13;
  EXPECT_EQ(t.IsIdentity(), 1);
  t.m[3] = 1e-12;
  EXPECT_EQ(t.IsIdentity(), 0);
}

TEST(Trafo3D, InverseOnBothPaths) {
  Trafo3D inv;
  Trafo3D(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1).GetInverse(inv);
  ExpectMatrix(inv, Trafo3D(1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1));

  Scale(0.5).GetInverse(inv);
  ExpectMatrix(inv, Scale(2));

  // Cofactors and determinant underflow to 0: the identity stands in.
  Scale(1e-200).GetInverse(inv);
  EXPECT_EQ(inv.IsIdentity(), 1);

  Trafo3D w(2, 0, 0, 1, 0, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2);  // general path
  w.GetInverse(inv);
  EXPECT_NEAR(inv.m[15], 0.5, 1e-15);
  ExpectMatrix(w * inv, Trafo3D());

  // A rotation with translation comes back to the identity.
  Trafo3D r(0, -1, 0, 10, 1, 0, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1);
  Trafo3D ri = r;
  ri.Invert();
  ExpectMatrix(r * ri, Trafo3D());
}

TEST(Trafo3D, SingularMatricesGiveTheIdentity) {
  const Trafo3D zeroColumnAffine(0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1);
  const Trafo3D zeroColumnGeneral(0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 2);
  Trafo3D inv(2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2);
  zeroColumnAffine.GetInverse(inv);
  EXPECT_EQ(inv.IsIdentity(), 1);
  inv = Scale(3);
  zeroColumnGeneral.GetInverse(inv);
  EXPECT_EQ(inv.IsIdentity(), 1);
}

TEST(Trafo3D, KernelLayoutIsTheTransposedStorage) {
  // A kernel matrix holds its translation in positions 12, 13 and 14.
  double k[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
  const Trafo3D t = Trafo3D::FromKernelMatrix(k);
  EXPECT_EQ(t.m[3], 4.0);
  EXPECT_EQ(t.m[7], 5.0);
  EXPECT_EQ(t.m[11], 6.0);
  double back[16];
  t.ToKernelMatrix(back);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(back[i], k[i]);
}
