#include "geom/Box.h"
#include "geom/Trafo2D.h"
#include "geom/Vektor2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

void ExpectNear(const Vektor2& v, double x, double y) {
  EXPECT_NEAR(v.x, x, 1e-12);
  EXPECT_NEAR(v.y, y, 1e-12);
}

}  // namespace

TEST(Vektor2, DivisionByExactZeroKeepsTheVector) {
  Vektor2 v{3, 4};
  v /= 0.0;
  EXPECT_EQ(v, Vektor2(3, 4));
  EXPECT_EQ(Vektor2Divided(v, 0.0), Vektor2(3, 4));
  EXPECT_EQ(Vektor2Divided(v, 2.0), Vektor2(1.5, 2));
}

TEST(Vektor2, ShortVectorsGetTheSubstituteUnitVector) {
  EXPECT_EQ(Vektor2Unit({0.5e-6, 0}), Vektor2(1, 0));
  EXPECT_EQ(Vektor2Unit({0, 0}), Vektor2(1, 0));
  ExpectNear(Vektor2Unit({2e-6, 0}), 1, 0);
  ExpectNear(Vektor2Unit({0, -2e-6}), 0, -1);
  EXPECT_EQ(Vektor2Direction({5, 5}, {5, 5}), Vektor2(1, 0));
  ExpectNear(Vektor2Direction({1, 1}, {1, 4}), 0, 1);
  // Coincident line points: distance measured as from a horizontal line.
  EXPECT_DOUBLE_EQ(Vektor2DistToLine({3, 7}, {1, 2}, {1, 2}), 5.0);
  EXPECT_DOUBLE_EQ(Vektor2DistToLine({3, -7}, {0, 0}, {0, 10}), 3.0);
}

TEST(Vektor2, SideTestsAndTheirTolerance) {
  const Vektor2 a{0, 0}, b{1, 0};
  EXPECT_EQ(Vektor2SideTol({0.5, 1e-7}, a, b), 0);
  EXPECT_EQ(Vektor2SideTol({0.5, 1e-5}, a, b), 1);
  EXPECT_EQ(Vektor2SideTol({0.5, -1e-5}, a, b), -1);
  EXPECT_EQ(Vektor2Side({0.5, 0}, a, b), 1);
  EXPECT_EQ(Vektor2Side({0.5, -1e-9}, a, b), -1);
  EXPECT_EQ(Vektor2PerpLeft({1, 2}), Vektor2(-2, 1));
  EXPECT_EQ(Vektor2PerpRight({1, 2}), Vektor2(2, -1));
  EXPECT_EQ(Vektor2Equal({1, 1}, {1.0000009, 0.9999991}), 1);
  EXPECT_EQ(Vektor2Equal({1, 1}, {1.000002, 1}), 0);
}

TEST(Box, EmptyBoxBecomesTheFirstPoint) {
  Box box{1, 2, 3, 4};
  box.SetEmpty();
  EXPECT_EQ(box.IsEmpty(), 1);
  box.Extend(3, 4);
  EXPECT_EQ(box.IsEmpty(), 0);
  EXPECT_EQ(box.xmin, 3);
  EXPECT_EQ(box.ymin, 4);
  EXPECT_EQ(box.xmax, 3);
  EXPECT_EQ(box.ymax, 4);
  const Box spanned({5, -1}, {2, 6});
  EXPECT_EQ(spanned.xmin, 2);
  EXPECT_EQ(spanned.ymax, 6);
  BoxUnion(box, spanned);
  EXPECT_EQ(box.xmin, 2);
  EXPECT_EQ(box.ymin, -1);
  EXPECT_EQ(box.xmax, 5);
  EXPECT_EQ(box.ymax, 6);
  Box empty;
  BoxUnion(empty, Box{});
  EXPECT_EQ(empty.IsEmpty(), 1);
}

TEST(Box, ArcBoxTakesTheAxisPointsOnTheArcSide) {
  struct Case {
    Vektor2 a, b;
    double xmin, ymin, xmax, ymax;
  } cases[] = {
      {{1, 0}, {-1, 0}, -1, 0, 1, 1},   // upper half
      {{-1, 0}, {1, 0}, -1, -1, 1, 0},  // lower half
      {{1, 0}, {0, 1}, 0, 0, 1, 1},     // first quadrant
      {{0, 1}, {1, 0}, -1, -1, 1, 1},   // three quarters
  };
  for (const Case& c : cases) {
    Box box;
    ArcBox2D(box, {0, 0}, c.a, c.b);
    EXPECT_NEAR(box.xmin, c.xmin, 1e-12);
    EXPECT_NEAR(box.ymin, c.ymin, 1e-12);
    EXPECT_NEAR(box.xmax, c.xmax, 1e-12);
    EXPECT_NEAR(box.ymax, c.ymax, 1e-12);
  }
}

TEST(Trafo2D, PlacementRotatesMirrorsAndIgnoresBadScales) {
  const double q = std::numbers::pi / 2;
  Trafo2D t = Trafo2D::FromPlacement({1, 1}, {10, 0}, q, 1, 1, 0);
  ExpectNear(TransformVektor2({2, 1}, t), 10, 1);
  t = Trafo2D::FromPlacement({1, 1}, {10, 0}, q, 1, 1, 2);
  ExpectNear(TransformVektor2({2, 1}, t), 10, -1);
  // Negative and zero scales act as 1; only the mirror code mirrors.
  t = Trafo2D::FromPlacement({1, 1}, {10, 0}, q, -3, 0, 0);
  ExpectNear(TransformVektor2({2, 1}, t), 10, 1);
  t = Trafo2D::FromPlacement({0, 0}, {0, 0}, 0, 2, 3, 1);
  ExpectNear(TransformVektor2({1, 1}, t), 2, -3);
  t = Trafo2D::FromPlacement({0, 0}, {0, 0}, 0, 1, 1, 3);
  ExpectNear(TransformVektor2({1, 1}, t), -1, -1);
  Vektor2 dir{1, 0};
  Trafo2D::FromPlacement({0, 0}, {50, 50}, q, 1, 1, 0).ApplyLinear(dir);
  ExpectNear(dir, 0, 1);
}

TEST(Trafo2D, AxesScaleAndProduct) {
  const Trafo2D axes = Trafo2D::FromAxes({0, 1}, {-1, 0}, {5, 6});
  Vektor2 v{1, 0};
  v.Transform(axes);
  ExpectNear(v, 5, 7);
  double x = 0, y = 1;
  axes.ApplyXY(x, y);
  EXPECT_DOUBLE_EQ(x, 4);
  EXPECT_DOUBLE_EQ(y, 6);
  // a after b: scale first, then the axes.
  Trafo2D prod;
  MultTrafo2D(prod, axes, Trafo2D::FromScale(2, 3));
  ExpectNear(TransformVektor2({1, 1}, prod), 2, 8);
  MultTrafo2D(prod, prod, Trafo2D());  // out may alias an input
  ExpectNear(TransformVektor2({1, 1}, prod), 2, 8);
}

TEST(Trafo2D, InverseRefusesNearlySingularMatrices) {
  Trafo2D tiny = Trafo2D::FromScale(0.0005, 0.0005);  // det 2.5e-7 counts as singular
  EXPECT_EQ(tiny.Invert(), 0);
  EXPECT_EQ(tiny.m[0], 0.0005);
  EXPECT_EQ(tiny.m[4], 0.0005);
  Trafo2D flat = Trafo2D::FromAxes({1, 1}, {2, 2}, {3, 4});
  EXPECT_EQ(flat.Invert(), 0);
  EXPECT_EQ(flat.m[2], 3);

  Trafo2D small = Trafo2D::FromScale(0.01, 0.01);
  ASSERT_EQ(small.Invert(), 1);
  EXPECT_NEAR(small.m[0], 100, 1e-9);
  EXPECT_NEAR(small.m[4], 100, 1e-9);

  const Trafo2D place = Trafo2D::FromPlacement({1, 2}, {-3, 7}, 0.7, 2, 0.5, 1);
  Trafo2D inv = place;
  ASSERT_EQ(inv.Invert(), 1);
  const Vektor2 p{4.5, -2.25};
  ExpectNear(TransformVektor2(TransformVektor2(p, place), inv), p.x, p.y);
}
