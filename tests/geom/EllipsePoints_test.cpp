#include "geom/EllipsePoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

void ExpectNear(const Vektor2& a, const Vektor2& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
}

TEST(EllipsePoints, ExtremePointsMatchDenseSamplingOfSkewEllipses) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> d(-5.0, 5.0);
  for (int k = 0; k < 50; ++k) {
    const Vektor2 c(d(rng), d(rng)), u(d(rng), d(rng)), v(d(rng), d(rng));
    Vektor2 e[4];
    EllipseExtremePoints(c, u, v, e);
    double maxX = -1e300, maxY = -1e300, minX = 1e300, minY = 1e300;
    for (int i = 0; i < 100000; ++i) {
      const double t = 2.0 * M_PI * i / 100000.0;
      const double x = c.x + std::cos(t) * u.x + std::sin(t) * v.x;
      const double y = c.y + std::cos(t) * u.y + std::sin(t) * v.y;
      maxX = std::max(maxX, x), maxY = std::max(maxY, y), minX = std::min(minX, x), minY = std::min(minY, y);
    }
    EXPECT_NEAR(e[0].x, maxX, 1e-6);
    EXPECT_NEAR(e[1].y, maxY, 1e-6);
    EXPECT_NEAR(e[2].x, minX, 1e-6);
    EXPECT_NEAR(e[3].y, minY, 1e-6);
  }
}

TEST(EllipsePoints, ExtremePointsOfAxisAlignedAndDegenerateEllipses) {
  Vektor2 e[4];
  EllipseExtremePoints({0, 0}, {1, 0}, {0, 1}, e);
  ExpectNear(e[0], {1, 0});
  ExpectNear(e[1], {0, 1});
  ExpectNear(e[2], {-1, 0});
  ExpectNear(e[3], {0, -1});
  // A segment (both axes along x): the x extremes are its ends.
  EllipseExtremePoints({1, 1}, {2, 0}, {0, 0}, e);
  ExpectNear(e[0], {3, 1});
  ExpectNear(e[2], {-1, 1});
}

struct ArcCase {
  const char* name;
  Vektor2 v;
  Vektor2 start, end;
  std::vector<Vektor2> expected;
};

TEST(EllipsePoints, ArcPointsInTheOrderTheArcPassesThem) {
  const ArcCase cases[] = {
      {"upper half, start on an extreme point", {0, 1}, {2, 0}, {-2, 0}, {{0, 1}}},
      {"clockwise parameter", {0, -1}, {2, 0}, {-2, 0}, {{0, -1}}},
      {"full arc with equal ends", {0, 1}, {2, 0}, {2, 0}, {}},
      {"three quarters from the top", {0, 1}, {0, 1}, {2, 0}, {{-2, 0}, {0, -1}}},
      {"clockwise three quarters", {0, -1}, {0, -1}, {2, 0}, {{-2, 0}, {0, 1}}},
      {"small arc between extremes", {0, 1}, {std::sqrt(2.0), std::sqrt(0.5)}, {-std::sqrt(2.0), std::sqrt(0.5)},
       {{0, 1}}},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vektor2 out[4];
    const int n = EllipseArcPoints({0, 0}, c.start, c.end, {2, 0}, c.v, out);
    ASSERT_EQ(n, static_cast<int>(c.expected.size()));
    for (int i = 0; i < n; ++i) ExpectNear(out[i], c.expected[static_cast<size_t>(i)]);
  }
}

TEST(EllipsePoints, HorizontalLineMeetsEllipseWhereSamplingSays) {
  double x1 = 0, x2 = 0;
  EllipseLineXRange({0, 0}, {1, 0}, {0, 1}, 0.0, x1, x2);
  EXPECT_NEAR(x1, -1.0, 1e-12);
  EXPECT_NEAR(x2, 1.0, 1e-12);
  EllipseLineXRange({0, 0}, {1, 0}, {0, 1}, 1.0, x1, x2);
  EXPECT_NEAR(x1, 0.0, 1e-12);
  EXPECT_NEAR(x2, 0.0, 1e-12);
  // Skew ellipses, lines through their inside: both crossings lie on the ellipse.
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> d(-4.0, 4.0), f(-0.95, 0.95);
  for (int k = 0; k < 100; ++k) {
    const Vektor2 c(d(rng), d(rng)), u(d(rng), d(rng)), v(d(rng), d(rng));
    Vektor2 e[4];
    EllipseExtremePoints(c, u, v, e);
    const double y = c.y + f(rng) * (e[1].y - c.y);
    EllipseLineXRange(c, u, v, y, x1, x2);
    ASSERT_LE(x1, x2);
    // (p - c) = a u + b v with a^2 + b^2 = 1 on the ellipse.
    const double det = u.x * v.y - u.y * v.x;
    if (std::fabs(det) < 1e-3) continue;
    for (double x : {x1, x2}) {
      const double px = x - c.x, py = y - c.y;
      const double a = (px * v.y - py * v.x) / det, b = (u.x * py - u.y * px) / det;
      EXPECT_NEAR(a * a + b * b, 1.0, 1e-6);
    }
  }
}

}  // namespace
