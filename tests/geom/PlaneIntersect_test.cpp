#include "geom/PlaneIntersect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

void ExpectNear(const Vektor2& v, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
}

}  // namespace

TEST(SolveQuadratic, RootCountsWithoutTolerance) {
  double t1 = 99, t2 = 99;
  EXPECT_EQ(SolveQuadratic(1, -2, 1, t1, t2), 1);
  EXPECT_EQ(t1, 1);
  EXPECT_EQ(SolveQuadratic(1, 0, -1, t1, t2), 2);
  EXPECT_EQ(t1, 1);
  EXPECT_EQ(t2, -1);
  EXPECT_EQ(SolveQuadratic(0, 0, 5, t1, t2), 0);
  EXPECT_EQ(SolveQuadratic(0, 2, -4, t1, t2), 1);
  EXPECT_EQ(t1, 2);
  EXPECT_EQ(SolveQuadratic(1, 0, 1e-30, t1, t2), 0);
}

TEST(IntersectLinesVektor2, SegmentLimitsAndParallelLines) {
  Vektor2 out{-7, -7};
  EXPECT_EQ(IntersectLinesVektor2({0, 0}, {2, 2}, {0, 2}, {2, 0}, out, 3), 1);
  ExpectNear(out, 1, 1);
  // Beyond segment 1: the point of the unbounded lines is still written.
  EXPECT_EQ(IntersectLinesVektor2({0, 0}, {1, 0}, {3, -1}, {3, 1}, out, 1), 0);
  ExpectNear(out, 3, 0);
  EXPECT_EQ(IntersectLinesVektor2({0, 0}, {1, 0}, {3, -1}, {3, 1}, out, 2), 1);
  EXPECT_EQ(IntersectLinesVektor2({0, 0}, {1, 0}, {3, 1}, {3, 2}, out, 2), 0);
  // Ends are included.
  EXPECT_EQ(IntersectLinesVektor2({0, 0}, {1, 0}, {1, 0}, {1, 5}, out, 3), 1);
  out = {-7, -7};
  EXPECT_EQ(IntersectLinesVektor2({0, 0}, {1, 0}, {0, 1}, {5, 1}, out, 0), 0);
  EXPECT_EQ(IntersectLinesVektor2({0, 0}, {0, 0}, {0, 1}, {5, 1}, out, 0), 0);
  ExpectNear(out, -7, -7);
}

TEST(IntersectLineCircle, PointsOrderedAlongTheLineAndLimitedToTheSegment) {
  Vektor2 p1, p2;
  EXPECT_EQ(IntersectLineCircle({-2, 0}, {0.5, 0}, {0, 0}, 1, p1, p2, 1), 1);
  ExpectNear(p1, -1, 0);
  EXPECT_EQ(IntersectLineCircle({-2, 0}, {0.5, 0}, {0, 0}, 1, p1, p2, 0), 2);
  ExpectNear(p1, 1, 0);
  ExpectNear(p2, -1, 0);
  EXPECT_EQ(IntersectLineCircle({-2, 0}, {2, 0}, {0, 0}, 1, p1, p2, 1), 2);
  EXPECT_EQ(IntersectLineCircle({-0.5, 0}, {0.5, 0}, {0, 0}, 1, p1, p2, 1), 0);
  EXPECT_EQ(IntersectLineCircle({-2, 2}, {2, 2}, {0, 0}, 1, p1, p2, 0), 0);
  // A line of two equal points meets nothing.
  EXPECT_EQ(IntersectLineCircle({1, 0}, {1, 0}, {0, 0}, 1, p1, p2, 0), 0);
}

TEST(IntersectCircles, ApartTouchingCrossingNestedAndConcentric) {
  Vektor2 p1, p2;
  EXPECT_EQ(IntersectCircles({0, 0}, 1, {3, 0}, 1, p1, p2), 0);
  EXPECT_EQ(IntersectCircles({0, 0}, 1, {2, 0}, 1, p1, p2), 1);
  ExpectNear(p1, 1, 0);
  ExpectNear(p2, 1, 0);
  EXPECT_EQ(IntersectCircles({0, 0}, 3, {2, 0}, 1, p1, p2), 1);  // inner touch
  ExpectNear(p1, 3, 0);
  EXPECT_EQ(IntersectCircles({0, 0}, 1, {1, 0}, 1, p1, p2), 2);
  const double h = std::sqrt(0.75);
  ExpectNear(p1, 0.5, h);
  ExpectNear(p2, 0.5, -h);
  EXPECT_EQ(IntersectCircles({0, 0}, 5, {1, 0}, 1, p1, p2), 0);
  EXPECT_EQ(IntersectCircles({0, 0}, 1, {0, 0}, 2, p1, p2), 0);
  EXPECT_EQ(IntersectCircles({0, 0}, 1, {0, 0}, 1, p1, p2), 0);
  // Vertically stacked centres.
  EXPECT_EQ(IntersectCircles({0, 0}, 1, {0, 1}, 1, p1, p2), 2);
  ExpectNear(p1, h, 0.5);
  ExpectNear(p2, -h, 0.5);
}

TEST(IntersectArcs2D, CrossingsOffEitherArcAreDropped) {
  // Upper half of the unit circle against the circle about (1, 0).
  Vektor2 q1, q2;
  int n = -1;
  IntersectArcs2D({0, 0}, {1, 0}, {-1, 0}, {1, 0}, {2, 0}, {2, 0}, q1, q2, n);
  EXPECT_EQ(n, 1);
  ExpectNear(q1, 0.5, std::sqrt(0.75));
  // Lower half: the remaining second point moves into the first.
  IntersectArcs2D({0, 0}, {-1, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, q1, q2, n);
  EXPECT_EQ(n, 1);
  ExpectNear(q1, 0.5, -std::sqrt(0.75));
  // An arc end on the other circle still counts.
  IntersectArcs2D({0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 1}, q1, q2, n);
  EXPECT_EQ(n, 2);
}

TEST(ClipSegmentToBox, MovedEndsAreReported) {
  const Box box{0, 0, 1, 1};
  Vektor2 a{-1, 0.5}, b{2, 0.5};
  EXPECT_EQ(ClipSegmentToBox(a, b, box), 7);
  ExpectNear(a, 0, 0.5);
  ExpectNear(b, 1, 0.5);
  a = {-1, 2};
  b = {2, 3};
  EXPECT_EQ(ClipSegmentToBox(a, b, box), 0);
  a = {0.2, 0.2};
  b = {0.5, 0.6};
  EXPECT_EQ(ClipSegmentToBox(a, b, box), 1);
  a = {0.5, 0.5};
  b = {0.5, -3};
  EXPECT_EQ(ClipSegmentToBox(a, b, box), 5);
  ExpectNear(b, 0.5, 0);
  // A diagonal passing the corner region outside.
  double x1 = -1, y1 = 0.5, x2 = 0.5, y2 = 2;
  EXPECT_EQ(ClipSegmentToBoxXY(x1, y1, x2, y2, box), 0);
  // Values that are not numbers end the loop too.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  x1 = nan;
  y1 = 0.5;
  x2 = 5;
  y2 = 0.5;
  ClipSegmentToBoxXY(x1, y1, x2, y2, box);
}

TEST(Kreismittelpunkt3P, CentreCoincidentAndCollinearPoints) {
  Vektor2 c{-9, -9};
  EXPECT_EQ(Kreismittelpunkt3P({0, 0}, {2, 0}, {0, 2}, c), 1);
  ExpectNear(c, 1, 1);
  EXPECT_EQ(Kreismittelpunkt3P({5, 5}, {7, 5}, {5, 7}, c), 1);
  ExpectNear(c, 6, 6);
  EXPECT_EQ(Kreismittelpunkt3P({0, 0}, {0, 0}, {4, 2}, c), 1);
  ExpectNear(c, 2, 1);
  EXPECT_EQ(Kreismittelpunkt3P({0, 0}, {4, 2}, {0, 0}, c), 1);
  ExpectNear(c, 2, 1);
  c = {-9, -9};
  EXPECT_EQ(Kreismittelpunkt3P({0, 0}, {1, 1}, {2, 2}, c), 0);
  EXPECT_EQ(Kreismittelpunkt3P({0, 0}, {3, 1}, {3, 1}, c), 0);
  ExpectNear(c, -9, -9);
}

TEST(IntersectCircles, RandomPairsGivePointsOnBothCircles) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-10, 10), radius(0.1, 8);
  int crossings = 0;
  for (int i = 0; i < 2000; ++i) {
    const Vektor2 c1{coord(rng), coord(rng)}, c2{coord(rng), coord(rng)};
    const double r1 = radius(rng), r2 = radius(rng);
    Vektor2 p1, p2;
    const int n = IntersectCircles(c1, r1, c2, r2, p1, p2);
    const double d = Vektor2Distance(c1, c2);
    EXPECT_EQ(n == 0, d > r1 + r2 + 1e-6 || d < std::fabs(r1 - r2) - 1e-6) << i;
    for (int k = 0; k < n; ++k) {
      const Vektor2& p = k == 0 ? p1 : p2;
      EXPECT_NEAR(Vektor2Distance(p, c1), r1, 1e-6) << i;
      EXPECT_NEAR(Vektor2Distance(p, c2), r2, 1e-6) << i;
    }
    crossings += n == 2;
  }
  EXPECT_GT(crossings, 100);
}

namespace {

constexpr double kTwoPi = 6.283185307179586;

double CcwAngle(const Vektor2& c, const Vektor2& from, const Vektor2& to) {
  double t = std::atan2(to.y - c.y, to.x - c.x) - std::atan2(from.y - c.y, from.x - c.x);
  while (t < 0) t += kTwoPi;
  return t;
}

// Whether p (on the circle about c) lies on the counter-clockwise arc from->to.
bool OnArc(const Vektor2& c, const Vektor2& from, const Vektor2& to, const Vektor2& p, double slack) {
  const double sweep = CcwAngle(c, from, to);
  const double t = CcwAngle(c, from, p);
  return t <= sweep + slack || t >= kTwoPi - slack;
}

}  // namespace

TEST(ClipToRight, SegmentsAndCirclesKeepTheirPartRightOfTheLine) {
  Vektor2 a{-1, 0.5}, b{1, 0.5};
  ASSERT_EQ(ClipSegmentToRight(a, b, {0, 0}, {0, 1}), 1);
  ExpectNear(a, 0, 0.5);
  ExpectNear(b, 1, 0.5);
  a = {0, 0.2};
  b = {0, 0.8};
  EXPECT_EQ(ClipSegmentToRight(a, b, {0, 0}, {0, 1}), 0);  // on the line counts as left
  a = {2, 0};
  b = {3, 1};
  EXPECT_EQ(ClipSegmentToRight(a, b, {0, 0}, {0, 1}), 1);
  ExpectNear(a, 2, 0);

  Vektor2 o1, o2;
  EXPECT_EQ(ClipCircleToRight({3, 0}, {4, 0}, {0, 0}, {0, 1}, o1, o2), 1);
  EXPECT_EQ(ClipCircleToRight({-3, 0}, {-2, 0}, {0, 0}, {0, 1}, o1, o2), 0);
  ASSERT_EQ(ClipCircleToRight({0, 0}, {1, 0}, {0, -5}, {0, 5}, o1, o2), 2);
  ExpectNear(o1, 0, -1);  // the counter-clockwise arc o1 -> o2 is the right half
  ExpectNear(o2, 0, 1);
}

TEST(ClipToRight, RandomArcsKeepExactlyTheirPointsRightOfTheLine) {
  // Every sample point of the arc strictly right of the line (away from the
  // cut points) must lie on a reported piece, every other one on none.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(-3, 3), angle(0, kTwoPi);
  int counts[4] = {};
  for (int i = 0; i < 3000; ++i) {
    const Vektor2 c{coord(rng), coord(rng)};
    const double r = 0.5 + std::fabs(coord(rng));
    const double a0 = angle(rng), a1 = angle(rng);
    const Vektor2 s{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, e{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    const Vektor2 p{coord(rng), coord(rng)}, q{coord(rng), coord(rng)};
    Vektor2 ps[2], pe[2];
    const int n = ClipArcToRight(c, s, e, p, q, ps[0], pe[0], ps[1], pe[1]);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 3);
    ++counts[n];
    if (n == 1) {
      ps[0] = s;
      pe[0] = e;
    }
    const int pieces = n == 0 ? 0 : n == 3 ? 2 : 1;
    const double sweep = CcwAngle(c, s, e);
    for (int k = 1; k < 200; ++k) {
      const double t = a0 + sweep * k / 200;
      const Vektor2 x{c.x + r * std::cos(t), c.y + r * std::sin(t)};
      const double side = Vektor2Cross(Vektor2Sub(q, p), Vektor2Sub(x, p)) / Vektor2Distance(p, q);
      if (std::fabs(side) < 1e-6) continue;
      bool kept = false;
      for (int j = 0; j < pieces; ++j) kept = kept || OnArc(c, ps[j], pe[j], x, 1e-9);
      EXPECT_EQ(kept, side < 0) << i << " sample " << k << " result " << n;
    }
  }
  for (int n = 0; n < 4; ++n) EXPECT_GT(counts[n], 50) << n;
}
