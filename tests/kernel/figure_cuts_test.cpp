#include "kernel/figure_cuts.h"

#include <gtest/gtest.h>

#include "KernelTestEnv.h"

namespace {

class FigureCutsTest : public KernelTest {};

struct LineCase {
  const char* name;
  double p1[2], p2[2], q1[2], q2[2];
  int32_t status;
  double x, y;
};

TEST_F(FigureCutsTest, LineIntersectionStatusByCase) {
  const LineCase cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 1, 1, 1},
      {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 0, 0, 0},
      {"on one line", {0, 0}, {1, 0}, {3, 0}, {5, 0}, -1, 0, 0},
      {"degenerate first", {1, 1}, {1, 1}, {0, 0}, {0, 1}, 0, 0, 0},
      // Cross products differ by 1e-5: intersected, however far away.
      {"nearly parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1.00001}, 1, -100000, 0},
  };
  for (const LineCase& c : cases) {
    double r[2] = {7, 7};
    int32_t status = 9;
    SCHNLINLIN(c.p1, c.p2, c.q1, c.q2, r, status);
    EXPECT_EQ(status, c.status) << c.name;
    if (c.status == 1) {
      EXPECT_NEAR(r[0], c.x, 1e-3) << c.name;
      EXPECT_NEAR(r[1], c.y, 1e-6) << c.name;
    }
  }
}

TEST_F(FigureCutsTest, SegmentsCrossOnlyWithinBothAndTouchingCounts) {
  const double a[2] = {0, 0}, b[2] = {2, 0};
  double r[2];
  int32_t status = 0;
  const double touch1[2] = {1, 0}, touch2[2] = {1, 3};
  SCHNSTRSTR(a, b, touch1, touch2, r, status);
  EXPECT_EQ(status, 1);
  EXPECT_DOUBLE_EQ(r[0], 1);
  const double far1[2] = {3, -1}, far2[2] = {3, 1};
  SCHNSTRSTR(a, b, far1, far2, r, status);
  EXPECT_EQ(status, 0);
  // The same line crosses the segment when taken as infinite the other way round.
  SCHNSTRGER(far1, far2, a, b, r, status);
  EXPECT_EQ(status, 1);
  EXPECT_DOUBLE_EQ(r[0], 3);
  EXPECT_DOUBLE_EQ(r[1], 0);
  const double on1[2] = {5, 0}, on2[2] = {6, 0};
  SCHNSTRSTR(on1, on2, a, b, r, status);
  EXPECT_EQ(status, -1);
  SCHNSTRGER(on1, on2, a, b, r, status);
  EXPECT_EQ(status, -1);
}

TEST_F(FigureCutsTest, FiguresAsLinesAndCircles) {
  double q1[2], q2[2];
  int32_t status = 0;
  const double o[2] = {0, 0}, s[2] = {2, 0}, e[2] = {0, 2};
  // A line through the centre meets the circle twice.
  const double l1[2] = {-5, 0}, l2[2] = {5, 0};
  SCHNFIGFIG(1, l1, l2, l2, 3, s, e, o, q1, q2, status);
  EXPECT_EQ(status, 2);
  EXPECT_NEAR(std::abs(q1[0]), 2, 1e-9);
  EXPECT_NEAR(q1[0] + q2[0], 0, 1e-9);
  // The arc first: the same points.
  SCHNFIGFIG(4, s, e, o, 1, l1, l2, l2, q1, q2, status);
  EXPECT_EQ(status, 2);
  // Arcs on one circle; concentric circles of another radius.
  const double s2[2] = {0, -2}, s3[2] = {3, 0};
  SCHNFIGFIG(3, s, e, o, 4, s2, s, o, q1, q2, status);
  EXPECT_EQ(status, -1);
  SCHNFIGFIG(3, s, e, o, 3, s3, s3, o, q1, q2, status);
  EXPECT_EQ(status, 0);
  // Two circles of radius 2 whose centres lie 2 apart.
  const double o2[2] = {2, 0}, s4[2] = {4, 0};
  SCHNFIGFIG(3, s, e, o, 5, s4, s4, o2, q1, q2, status);
  EXPECT_EQ(status, 2);
  EXPECT_NEAR(q1[0], 1, 1e-9);
  // A degenerate straight figure meets nothing.
  SCHNFIGFIG(1, l1, l1, l1, 1, o, s, s, q1, q2, status);
  EXPECT_EQ(status, 0);
}

}  // namespace
