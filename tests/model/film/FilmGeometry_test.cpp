#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/film/FilmGeometry.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The pyramid's base lies across the line of sight at its depth, as wide as
// the opening angle; looking straight down, the base's second axis is -x.
TEST(FilmGeometry, PyramidBaseIsAtItsDepthAndAsWideAsItsAngle) {
  struct Case {
    Punkt3D eye, target;
    double distance, angle, roll;
  };
  for (const Case& c : {Case{{0, 0, 0}, {0, 5, 0}, 1.0, kPi / 2, 0.0}, Case{{1, 2, 3}, {4, -1, 2}, 2.5, 0.8, 0.3},
                        Case{{0, 0, 5}, {0, 0, 0}, 1.0, kPi / 2, 0.0}}) {
    const CameraPyramid p = PyramidOf(c.eye, c.target, c.distance, c.angle, c.roll);
    Punkt3D r = c.target - c.eye;
    r.Normalize();
    const Punkt3D q = c.eye + r * c.distance;
    const double h = std::tan(c.angle / 2) * c.distance;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(Dot(p.corners[i] - q, r), 0.0, 1e-12) << i;
      EXPECT_NEAR((p.corners[i] - q).Length(), h * std::sqrt(2.0), 1e-12) << i;
      // Neighbouring corners are 2h apart: a square base.
      EXPECT_NEAR((p.corners[i] - p.corners[(i + 1) % 4]).Length(), 2 * h, 1e-12) << i;
    }
  }
  // Straight down, roll 0: s = (-1, 0, 0), so the base's edges run along x and y.
  const CameraPyramid down = PyramidOf({0, 0, 5}, {0, 0, 0}, 1.0, kPi / 2, 0.0);
  for (const Punkt3D& corner : down.corners) {
    EXPECT_NEAR(std::fabs(corner.x), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(corner.y), 1.0, 1e-12);
    EXPECT_NEAR(corner.z, 4.0, 1e-12);
  }
}

// The turn touches K-A at A and K-B at B, whichever way it turns; coinciding
// or collinear points give no turn.
TEST(FilmGeometry, TurnTouchesBothLegs) {
  const Punkt3D k(4, 0, 1);
  // The two ends lie as far from the corner: the arc touches both legs.
  for (const Punkt3D& b : {Punkt3D(4, 2, 1), Punkt3D(4, -2, 1), Punkt3D(4 + std::sqrt(2.0), std::sqrt(2.0), 1)}) {
    const Punkt3D a(2, 0, 1);
    TurnArc arc;
    ASSERT_TRUE(TurnArcOf(a, b, k, arc));
    const double r = arc.u.Length();
    EXPECT_NEAR(arc.v.Length(), r, 1e-12);
    EXPECT_NEAR(Distance(arc.centre, a), r, 1e-9);
    EXPECT_NEAR(Distance(arc.centre, b), r, 1e-9);
    EXPECT_NEAR(Dot(arc.centre - a, k - a), 0.0, 1e-9);
    EXPECT_NEAR(Dot(arc.centre - b, k - b), 0.0, 1e-9);
    // Counter-clockwise from start to end about the frame's normal: the
    // short way round, so the arc's middle lies towards K.
    const Punkt3D n = Cross(arc.u, arc.v);
    EXPECT_GT(Dot(Cross(arc.start - arc.centre, arc.end - arc.centre), n), 0.0);
  }
  TurnArc arc;
  EXPECT_FALSE(TurnArcOf({2, 0, 0}, {2, 0, 0}, {4, 0, 0}, arc));
  EXPECT_FALSE(TurnArcOf({4, 0, 0}, {4, 2, 0}, {4, 0, 0}, arc));
  EXPECT_FALSE(TurnArcOf({2, 0, 0}, {6, 0, 0}, {4, 0, 0}, arc));
}

}  // namespace
