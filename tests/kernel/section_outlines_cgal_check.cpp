// Plan cuts of bodies against CGAL's slicer of the same faces: the cut
// outline's area and corners at heights below, through and above each body.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ElementTestEnv.h"
#include "CgalSlices.h"
#include "PolyhedronBodies.h"
#include "kernel/export2d_polygons.h"
#include "kernel/section_outlines.h"
#include "kernel/views.h"

namespace {

using planbodies::Body;
using planbodies::Loop;
using planbodies::P2;
using planbodies::CgalCut;
using planbodies::TotalArea;

std::vector<P2> AllCorners(const std::vector<Loop>& loops) {
  std::vector<P2> all;
  for (const Loop& l : loops)
    for (const P2& c : planbodies::Corners(l)) all.push_back(c);
  return all;
}

bool SameSet(const std::vector<P2>& a, const std::vector<P2>& b) {
  const auto covered = [](const std::vector<P2>& from, const std::vector<P2>& in) {
    for (const P2& p : from) {
      bool found = false;
      for (const P2& q : in) found = found || std::hypot(p.x - q.x, p.y - q.y) < 1e-7;
      if (!found) return false;
    }
    return true;
  };
  return covered(a, b) && covered(b, a);
}

class PlanCutCgalTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    SETFENSTER(-100.0, -100.0, 100.0, 100.0);
  }
};

TEST_F(PlanCutCgalTest, CutOutlinesMatchTheSlicerOfTheSameFaces) {
  struct Case {
    const char* name;
    Body body;
    double zmin, zmax;
  };
  const std::vector<Case> cases = {
      {"box", planbodies::Prism({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, 3), 0, 3},
      {"L-shaped wall", planbodies::Prism({{0, 0}, {5, 0}, {5, 0.3}, {0.3, 0.3}, {0.3, 4}, {0, 4}}, 0, 2.5), 0, 2.5},
      {"cylinder", planbodies::Frustum(1, 2, 1.5, 1.5, -1, 2, 24), -1, 2},
      {"cone frustum", planbodies::Frustum(0, 0, 3, 1, 0, 4, 12), 0, 4},
      {"gable roof", planbodies::Gable(0, 6, 3, -2, 5), 0, 3},
  };
  for (const Case& c : cases) {
    for (double t : {-0.5, 0.1, 0.37, 0.5, 0.93, 1.5}) {
      const double h = c.zmin + t * (c.zmax - c.zmin);
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(h));
      const int32_t faces = planbodies::FaceList(c.body);
      CEXPPOLY.referenceHeight = h;
      CDBUF.DBUFUNT = 1;
      CDBUF.DBUFANZ = kSectionBufferEntries;
      int32_t cut = -1, chained = -1;
      KSCHNITT1(faces, 0, cut, chained);
      const bool through = t >= 0 && t <= 1;
      EXPECT_EQ(cut, through ? 1 : 0);
      const std::vector<Loop> mine = planbodies::TopPolygons();
      if (!through) {
        EXPECT_TRUE(mine.empty());
        continue;
      }
      const std::vector<Loop> expected = CgalCut(c.body, h);
      ASSERT_FALSE(expected.empty());
      EXPECT_NEAR(TotalArea(mine), TotalArea(expected), 1e-9);
      EXPECT_TRUE(SameSet(AllCorners(mine), AllCorners(expected)));
      for (const Loop& l : mine) {
        // Closed, and counter-clockwise in ascending index order (that is,
        // clockwise as traversed downwards).
        ASSERT_GE(l.size(), 4u);
        EXPECT_LT(std::hypot(l.front().x - l.back().x, l.front().y - l.back().y), 1e-9);
        if (chained == 1) {
          EXPECT_LT(planbodies::SignedArea(l), 0.0);
        }
      }
    }
  }
}

}  // namespace
