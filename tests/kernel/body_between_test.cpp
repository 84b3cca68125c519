// The faces between a base area and a top area.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "KernelTestEnv.h"
#include "kernel/area_outline.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/roof_body.h"
#include "store/PktMem.h"
#include "model/ModelStartup.h"

namespace {

class BodyBetween : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    InitModelKinds();
  }

  // A horizontal polygon area at height z, counter-clockwise seen from above
  // (one point: a point figure).
  static int32_t Polygon(const std::vector<std::array<double, 2>>& xy, double z) {
    std::vector<int32_t> pts;
    for (const auto& p : xy) {
      int32_t n = 0;
      PKTNEU(p[0], p[1], z, n);
      pts.push_back(n);
    }
    std::vector<int32_t> figs;
    for (size_t i = 0; i < pts.size(); ++i) figs.push_back(facework::NewLine(1, 1, pts[i], pts[(i + 1) % pts.size()]));
    for (int32_t p : pts) PKTLOES(p);
    // The list walked from its head runs against the outline.
    return facework::NewArea(1, figs, 0);
  }

  static bool Closed(int32_t faces) {
    std::map<int32_t, int> uses;
    for (int32_t face : ListValues(faces)) {
      AreaFields a;
      Records().getArea(face, a);
      for (int32_t fig : ListValues(a.outline)) ++uses[fig];
    }
    for (const auto& [fig, n] : uses)
      if (n != 2) return false;
    return true;
  }
};

TEST_F(BodyBetween, ASquareUnderASmallerSquareGivesSixFaces) {
  int32_t base = Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0);
  int32_t top = Polygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 2);
  int32_t faces = 0;
  VOLLFLAECHEN(base, top, 1, faces);
  const std::vector<int32_t> all = ListValues(faces);
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all.back(), base);
  EXPECT_TRUE(Closed(faces));
  for (size_t i = 0; i < 4; ++i) {
    AreaFields a;
    Records().getArea(all[i], a);
    EXPECT_EQ(ListValues(a.outline).size(), 4u);
  }
}

TEST_F(BodyBetween, FewerTopFiguresEndInTrianglesAndTheRoofDropsItsBase) {
  int32_t base = Polygon({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 0);
  // A ridge line: the top outline of two figures running along x.
  int32_t top = Polygon({{1, 2}, {5, 2}}, 2);
  int32_t faces = 0;
  VOLLFLAECHEN(base, top, 2, faces);
  const std::vector<int32_t> all = ListValues(faces);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all.back(), top);
  for (int32_t f : all) EXPECT_NE(f, base);
  int triangles = 0;
  for (size_t i = 0; i + 1 < all.size(); ++i) {
    AreaFields a;
    Records().getArea(all[i], a);
    EXPECT_EQ(a.type, 1);
    triangles += ListValues(a.outline).size() == 3 ? 1 : 0;
  }
  EXPECT_EQ(triangles, 2);
}

TEST_F(BodyBetween, UnjoinableAreasGiveAnEmptyList) {
  // More top figures than base figures.
  int32_t base = Polygon({{0, 0}, {4, 0}, {2, 3}}, 0);
  int32_t top = Polygon({{1, 1}, {3, 1}, {3, 2}, {1, 2}}, 2);
  int32_t faces = 7;
  VOLLFLAECHEN(base, top, 1, faces);
  EXPECT_EQ(faces, 0);
  // A base standing upright.
  int32_t a = 0, b = 0, c = 0;
  PKTNEU(0, 0, 0, a);
  PKTNEU(1, 0, 0, b);
  PKTNEU(1, 0, 1, c);
  const int32_t upright =
      facework::NewArea(1, {facework::NewLine(1, 1, a, b), facework::NewLine(1, 1, b, c), facework::NewLine(1, 1, c, a)}, 0);
  int32_t top2 = Polygon({{1, 1}, {3, 1}, {3, 2}}, 2);
  int32_t base2 = upright;
  VOLLFLAECHEN(base2, top2, 1, faces);
  EXPECT_EQ(faces, 0);
}

TEST_F(BodyBetween, ABaseFacingDownGivesTheSameBody) {
  // Entered clockwise: the outlines are turned first.
  int32_t base = Polygon({{0, 0}, {0, 4}, {4, 4}, {4, 0}}, 0);
  int32_t top = Polygon({{1, 1}, {1, 3}, {3, 3}, {3, 1}}, 2);
  int32_t faces = 0;
  VOLLFLAECHEN(base, top, 4, faces);
  EXPECT_EQ(ListValues(faces).size(), 6u);
  EXPECT_TRUE(Closed(faces));
}

}  // namespace
