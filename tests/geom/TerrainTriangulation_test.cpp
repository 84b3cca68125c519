#include "geom/TerrainTriangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Tri = std::array<int32_t, 3>;

struct Outcome : terrain::TriangulationClient {
  std::vector<std::array<double, 2>> points;
  std::vector<Tri> triangles;
  std::vector<int32_t> outline;
  int32_t error = -1;
  int32_t asked = 0;

  void Position(int32_t i, double& x, double& y) override {
    x = points[static_cast<size_t>(i)][0];
    y = points[static_cast<size_t>(i)][1];
    ++asked;
  }
  void Triangle(int32_t a, int32_t c, int32_t b) override { triangles.push_back({a, c, b}); }
  void OutlinePoint(int32_t i) override { outline.push_back(i); }
  bool Uses(int32_t i) const {
    for (const Tri& t : triangles)
      if (std::find(t.begin(), t.end(), i) != t.end()) return true;
    return std::find(outline.begin(), outline.end(), i) != outline.end();
  }
};

// The kernel's block of 480,000 bytes.
Outcome Triangulate(std::vector<std::array<double, 2>> points) {
  static std::vector<double> block(480000 / sizeof(double));
  terrain::Triangulator t(block.data(), 480000);
  Outcome r;
  r.points = std::move(points);
  r.error = t.Run(static_cast<int32_t>(r.points.size()), r);
  return r;
}

TEST(TerrainTriangulation, SquareGivesTheTwoTrianglesAndOutlineInOrder) {
  const Outcome r = Triangulate({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  ASSERT_EQ(r.error, 0);
  // Seed: the third point; its nearest the second (found before the fourth).
  EXPECT_EQ(r.triangles, (std::vector<Tri>{{2, 0, 1}, {2, 3, 0}}));
  EXPECT_EQ(r.outline, (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(TerrainTriangulation, TooFewOrCollinearPointsAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 2>> points;
    int32_t error;
  };
  const Case cases[] = {
      {"two points", {{0, 0}, {1, 1}}, terrain::kErrorTooFew},
      {"on a line", {{0, 0}, {1, 1}, {5, 5}}, terrain::kErrorCollinear},
      {"line after a repeated first point", {{2, 2}, {2, 2}, {3, 2}, {7, 2}}, terrain::kErrorCollinear},
      {"within 1e-6 of a line", {{0, 0}, {1, 0}, {2, 4e-7}}, terrain::kErrorCollinear},
      {"just off the line", {{0, 0}, {1, 0}, {2, 2e-6}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = Triangulate(c.points);
    EXPECT_EQ(r.error, c.error);
    if (c.error != 0) {
      EXPECT_TRUE(r.triangles.empty() && r.outline.empty());
    }
  }
}

TEST(TerrainTriangulation, CoincidentPointsKeepTheFirstCopy) {
  // The cell size of six points over the 10 x 10 square (box widened by
  // 1e-6): the border between the two columns lies at x = cell - 1e-6.
  const double w = 10 + 2e-6;
  const double border = std::sqrt(w * w / 6) * 4 / 3 - 1e-6;
  struct Case {
    const char* name;
    std::array<double, 2> first, second;
  };
  const Case cases[] = {
      {"same position", {4, 3}, {4, 3}},
      {"within 1e-6, one either side of a cell border", {border - 3e-7, 3}, {border + 3e-7, 3 + 2e-7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = Triangulate({{0, 0}, {10, 0}, c.first, {10, 10}, {0, 10}, c.second});
    ASSERT_EQ(r.error, 0);
    EXPECT_TRUE(r.Uses(2));
    EXPECT_FALSE(r.Uses(5));
    EXPECT_EQ(r.triangles.size(), 4u);
  }
}

TEST(TerrainTriangulation, PointsBeyondTheWorkAreaAreIgnored) {
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i < 9230; ++i) points.push_back({(i % 97) * 1.0 + (i / 97) * 0.013, (i / 97) * 1.0});
  points.push_back({-500, -500});
  const Outcome r = Triangulate(points);
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(r.asked, 9230);
  EXPECT_FALSE(r.Uses(9230));
  // Every point of the sheared grid is used: 2n - h - 2 triangles.
  EXPECT_EQ(r.triangles.size(), 2u * 9230 - r.outline.size() - 2);
}

}  // namespace
