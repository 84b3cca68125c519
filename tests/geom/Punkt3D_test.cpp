#include "geom/Punkt3D.h"

#include "tests/support/GeomKernelStandIn.h"
#include "support/Installed.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Tolerance, ComparisonIsStrictAtOneMillionth) {
  EXPECT_EQ(NearlyEqual(1.0, 1.000002), 0);
  EXPECT_EQ(NearlyEqual(1.0, 1.0000005), 1);
  EXPECT_EQ(NearlyEqual(0.0, 1e-6), 0);
  EXPECT_EQ(IsZero(0.9e-6), 1);
  EXPECT_EQ(IsZero(-1e-6), 0);
  EXPECT_EQ(GLEICH(2.0, 2.0000001), 1);
  EXPECT_EQ(XYGLEICH(1.0, 2.0, 1.0000001, 2.0), 1);
  EXPECT_EQ(XYGLEICH(1.0, 2.0, 1.0, 2.00001), 0);
}

TEST(Punkt3D, ArithmeticAndEquality) {
  Punkt3D a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(a + b, Punkt3D(5, 7, 9));
  EXPECT_EQ(b - a, Punkt3D(3, 3, 3));
  EXPECT_EQ(2.0 * a, Punkt3D(2, 4, 6));
  EXPECT_EQ(a.Negated(), Punkt3D(-1, -2, -3));
  EXPECT_EQ(Cross(Punkt3D(1, 0, 0), Punkt3D(0, 1, 0)), Punkt3D(0, 0, 1));
  EXPECT_EQ(a.IsEqualTol(Punkt3D(1.0000005, 2, 3)), 1);
  EXPECT_FALSE(a == Punkt3D(1.0000005, 2, 3));
  EXPECT_EQ(a.IsEqualTol2D(Punkt3D(1, 2, 99)), 1);
  Punkt3D n;
  NormalOf3Punkte(Punkt3D(0, 0, 0), Punkt3D(2, 0, 0), Punkt3D(0, 3, 0), n);
  EXPECT_EQ(n, Punkt3D(0, 0, 6));
  a.Swap(b);
  EXPECT_EQ(a, Punkt3D(4, 5, 6));
  EXPECT_DOUBLE_EQ(Distance2D(Punkt3D(0, 0, 5), Punkt3D(3, 4, -5)), 5.0);
}

TEST(Punkt3D, ZeroVectorSubstitutesDifferPerRoutine) {
  Punkt3D z;
  z.Normalize();
  EXPECT_EQ(z, Punkt3D(0, 0, 0));
  Punkt3D q;
  NormalizePunkt3D(q);
  EXPECT_EQ(q, Punkt3D(1, 0, 0));
  double x = 0, y = 0, w = 0;
  Normalize3D(0, 0, 0, x, y, w);
  EXPECT_EQ(Punkt3D(x, y, w), Punkt3D(1, 0, 0));
  x = y = w = 0;
  Normalize3DInPlace(x, y, w);
  EXPECT_EQ(Punkt3D(x, y, w), Punkt3D(1, 0, 0));
  Normalize2D(0, 0, x, y);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 0.0);
  UnitDir2D(3, 3, 3, 3, x, y);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(LengthPunkt3D(Punkt3D()), 0.0);
  EXPECT_EQ(SignedDistToLine2D(5, 7, 1, 1, 1, 1), 0.0);
}

TEST(Punkt3D, SideTestsArePositiveOnTheRight) {
  EXPECT_GT(SideOfLine2D(0.5, -1, 0, 0, 1, 0), 0.0);
  EXPECT_LT(SideOfLine2D(0.5, 1, 0, 0, 1, 0), 0.0);
  EXPECT_DOUBLE_EQ(SignedDistToLine2D(0.5, -2, 0, 0, 4, 0), 2.0);
}

TEST(Punkt3D, InBoxCountsTheWidenedBorder) {
  const Punkt3D c1(0, 0, 0), c2(1, 1, 0);
  EXPECT_EQ(InBox2D(Punkt3D(1 + 0.9e-6, 0.5, 0), c1, c2), 1);
  EXPECT_EQ(InBox2D(Punkt3D(1 + 1.1e-6, 0.5, 0), c1, c2), 0);
  EXPECT_EQ(InBox2D(Punkt3D(0.5, -0.9e-6, 7), c2, c1), 1);
}

TEST(IntersectLines2D, CasesAndSubstitutes) {
  struct Case {
    double p[6], q[4];
    int result;
    double out[3];
  };
  const Case cases[] = {
      {{0, 0, 0, 2, 0, 4}, {1, -1, 1, 1}, 1, {1, 0, 2}},     // crossing, height along p
      {{0, 0, 0, 2, 0, 4}, {0, 1, 2, 1}, 0, {1, 0, 2}},      // parallel and apart: midpoint
      {{0, 0, 0, 2, 0, 4}, {5, 0, 7, 0}, -1, {2, 0, 4}},     // collinear: p2
      {{1, 1, 0, 1, 1, 8}, {0, 0, 5, 5}, 0, {1, 1, 4}},      // p degenerate in plan
  };
  for (const Case& c : cases) {
    double x = -9, y = -9, z = -9;
    EXPECT_EQ(IntersectLines2D(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.q[0], c.q[1],
                               c.q[2], c.q[3], x, y, z),
              c.result);
    EXPECT_NEAR(x, c.out[0], 1e-12);
    EXPECT_NEAR(y, c.out[1], 1e-12);
    EXPECT_NEAR(z, c.out[2], 1e-12);
  }
}

TEST(IntersectLines3D, CrossingLinesAndParallelLines) {
  Punkt3D out;
  EXPECT_EQ(IntersectLines3D(Punkt3D(0, 0, 1), Punkt3D(2, 0, 1), Punkt3D(1, -1, 1),
                             Punkt3D(1, 1, 1), out),
            1);
  EXPECT_TRUE(out.IsEqualTol(Punkt3D(1, 0, 1)));
  // Lines in a wall plane (x = 3): the projection works in y and z.
  EXPECT_EQ(IntersectLines3D(Punkt3D(3, 0, 0), Punkt3D(3, 2, 2), Punkt3D(3, 2, 0),
                             Punkt3D(3, 0, 2), out),
            1);
  EXPECT_TRUE(out.IsEqualTol(Punkt3D(3, 1, 1)));
  // Parallel lines: n = 0 selects the yz plane, where these two (apart in
  // plan) fall onto one line, so they count as collinear and give p2.
  EXPECT_EQ(IntersectLines3D(Punkt3D(0, 0, 0), Punkt3D(1, 1, 0), Punkt3D(0, 1, 0),
                             Punkt3D(1, 2, 0), out),
            -1);
  EXPECT_EQ(out, Punkt3D(1, 1, 0));
  // Parallel and apart in the yz plane as well: the midpoint of p1 and p2.
  EXPECT_EQ(IntersectLines3D(Punkt3D(0, 0, 0), Punkt3D(1, 1, 0), Punkt3D(0, 0, 1),
                             Punkt3D(1, 1, 1), out),
            0);
  EXPECT_EQ(out, Punkt3D(0.5, 0.5, 0));
}

TEST(IntersectSegments2D, OnlyTouchingSegmentsWriteThePoint) {
  const Punkt3D untouched(-7, -7, -7);
  Punkt3D out = untouched;
  EXPECT_EQ(IntersectSegments2D(Punkt3D(0, 0, 0), Punkt3D(1, 0, 0), Punkt3D(3, -1, 0),
                                Punkt3D(3, 1, 0), out),
            0);
  EXPECT_EQ(out, untouched);
  EXPECT_EQ(IntersectSegments2D(Punkt3D(0, 0, 0), Punkt3D(1, 0, 0), Punkt3D(2, 0, 0),
                                Punkt3D(3, 0, 0), out),
            -1);
  EXPECT_EQ(out, untouched);
  // An end point on the other segment counts as a crossing.
  EXPECT_EQ(IntersectSegments2D(Punkt3D(0, 0, 0), Punkt3D(2, 0, 2), Punkt3D(1, 0, 0),
                                Punkt3D(1, 3, 0), out),
            1);
  EXPECT_TRUE(out.IsEqualTol(Punkt3D(1, 0, 1)));
}

TEST(ProjectToBisector2D, KeepsSideAndDistance) {
  const Punkt3D a(0, 0, 0), b(4, 0, 0);
  Punkt3D c(2, 5, 1);
  EXPECT_EQ(ProjectToBisector2D(a, b, c), 0);
  EXPECT_EQ(c, Punkt3D(2, 5, 1));
  c = Punkt3D(1, 0, 9);
  EXPECT_EQ(ProjectToBisector2D(a, b, c), 1);
  EXPECT_EQ(c, Punkt3D(2, 0, 0));
  c = Punkt3D(0.5, -3, 7);  // right of a->b at distance 3
  EXPECT_EQ(ProjectToBisector2D(a, b, c), 1);
  EXPECT_TRUE(c.IsEqualTol(Punkt3D(2, -3, 7)));
}

TEST(Punkt3D, LoadsPointsOfTheKernelPointStore) {
  GeomKernelStandIn kern;
  const Installed geom(SetGeomKernel, &kern);
  const int32_t n = kern.NewPoint(1.5, -2, 3);
  EXPECT_EQ(Punkt3D(n), Punkt3D(1.5, -2, 3));
  Punkt3D p;
  p.LoadPkt(n);
  EXPECT_EQ(p, Punkt3D(1.5, -2, 3));
}
