#include "geom/PolygonClipping.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects the output, one vector per polygon closed.
class Collect : public PolygonClipping {
 public:
  void OutputPoint(const Vektor2& p) override { current.push_back(p); }
  void ClosePolygon() override {
    PolygonClipping::ClosePolygon();
    if (!current.empty()) polygons.push_back(current);
    current.clear();
  }
  std::vector<Vektor2> current;
  std::vector<std::vector<Vektor2>> polygons;
};

std::vector<std::vector<Vektor2>> Clip(const Box& box, const std::vector<std::vector<Vektor2>>& contours) {
  Collect c;
  c.SetBox(box);
  for (const auto& contour : contours) {
    for (const Vektor2& p : contour) c.AddPoint(p);
    c.ClosePolygon();
  }
  c.End();
  return c.polygons;
}

}  // namespace

TEST(PolygonClipping, InsidePolygonComesOutWithItsFirstPointTwiceMore) {
  const auto out = Clip(Box(0, 0, 10, 10), {{{1, 1}, {5, 1}, {5, 5}}});
  ASSERT_EQ(out.size(), 1u);
  const std::vector<Vektor2> expected = {{1, 1}, {5, 1}, {5, 5}, {1, 1}, {1, 1}};
  EXPECT_EQ(out[0], expected);
}

TEST(PolygonClipping, OutsideGivesNothingAndASurroundingSquareGivesTheBoxCorners) {
  EXPECT_TRUE(Clip(Box(0, 0, 10, 10), {{{20, 20}, {30, 20}, {30, 30}}}).empty());
  const auto out = Clip(Box(0, 0, 10, 10), {{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}});
  ASSERT_EQ(out.size(), 1u);
  for (const Vektor2& corner : {Vektor2{0, 0}, Vektor2{10, 0}, Vektor2{10, 10}, Vektor2{0, 10}}) {
    bool found = false;
    for (const Vektor2& p : out[0]) found = found || (p == corner);
    EXPECT_TRUE(found) << corner.x << "," << corner.y;
  }
  for (const Vektor2& p : out[0]) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 10);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 10);
  }
}

TEST(PolygonClipping, VertexOnAnEdgeIsInsideAndLeavingItAddsNoCrossing) {
  // (0, 5) lies on x = xmin; the edge to (-5, 5) leaves the box from it.
  const auto out = Clip(Box(0, 0, 10, 10), {{{0, 5}, {-5, 5}, {-5, 8}, {0, 8}}});
  ASSERT_EQ(out.size(), 1u);
  for (const Vektor2& p : out[0]) EXPECT_EQ(p.x, 0);
}

TEST(PolygonClipping, TwoContoursComeOutSeparately) {
  const auto out = Clip(Box(0, 0, 10, 10), {{{1, 1}, {2, 1}, {2, 2}}, {{5, 5}, {6, 5}, {6, 6}}});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].front(), (Vektor2{1, 1}));
  EXPECT_EQ(out[1].front(), (Vektor2{5, 5}));
}

TEST(PolygonClipping, CutPolygonFollowsTheBoxEdge) {
  // A triangle sticking out to the right is cut at x = 10.
  const auto out = Clip(Box(0, 0, 10, 10), {{{5, 2}, {15, 5}, {5, 8}}});
  ASSERT_EQ(out.size(), 1u);
  int onEdge = 0;
  for (const Vektor2& p : out[0]) {
    EXPECT_LE(p.x, 10);
    onEdge += p.x == 10;
  }
  EXPECT_GE(onEdge, 2);
}

TEST(PolygonSchneidetBox, InsideMeetingAndApart) {
  const Box box(0, 0, 10, 10);
  const Vektor2 around[4] = {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}};
  const Vektor2 far[3] = {{20, 20}, {30, 20}, {30, 30}};
  const Vektor2 inside[3] = {{1, 1}, {2, 1}, {2, 2}};
  const Vektor2 half[3] = {{5, 5}, {20, 5}, {20, 6}};
  const Vektor2 crossing[2] = {{-5, 5}, {15, 5}};
  EXPECT_EQ(PolygonSchneidetBox(around, 4, box), 2);
  EXPECT_EQ(PolygonSchneidetBox(far, 3, box), 0);
  EXPECT_EQ(PolygonSchneidetBox(nullptr, 0, box), 1);
  EXPECT_EQ(PolygonSchneidetBox(inside, 3, box), 1);
  EXPECT_EQ(PolygonSchneidetBox(half, 3, box), 2);
  EXPECT_EQ(PolygonSchneidetBox(crossing, 2, box), 2);
}
