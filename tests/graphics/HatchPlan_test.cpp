// A wall's cut face hatched in the floor plan, read back from the pixels:
// hatch lines where the 45-degree family puts them, none in the opening or
// outside the wall.
#include "graphics/HatchPlan.h"

#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "model/ModelState.h"
#include "store/StoreTestEnv.h"
#include "tests/graphics/HatchDrawTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using HatchPlanTest = HatchDrawTest<>;

TEST_F(HatchPlanTest, AWallsCutFaceShowsTheHatchLinesOutsideItsOpening) {
  // The wall 100 long and 10 thick from (20, 20), an opening from x = 50 to 70.
  const std::vector<PlanLoop> wall = {{{20, 20}, {120, 20}, {120, 30}, {20, 30}, {20, 20}}};
  const std::vector<PlanLoop> opening = {{{50, 19}, {70, 19}, {70, 31}, {50, 31}, {50, 19}}};
  // Pattern 3: lines at 45 degrees 0.2 apart; scale 20 makes them 4 units apart.
  PlanHatch hatch;
  hatch.pattern = 3;
  hatch.colour = 2;
  hatch.scale = 20;
  HatchPlanLoops(visitor, wall, opening, 0.0, hatch);

  const HatchCanvas::FamilyCount c =
      view.CountFamily(0, 0, std::atan(1.0), 0.2 * 20, [&](int x, int y) {
        if (x < 22 || x > 118 || y < 22 || y > 28) return false;
        // The lines end on the opening's border, within a pixel.
        if (x >= 48 && x <= 72) {
          if (x >= 52 && x <= 68) {
            EXPECT_FALSE(Inked(x, y)) << "opening " << x << "," << y;
          }
          return false;
        }
        return true;
      });
  EXPECT_GT(c.near, 20);
  EXPECT_EQ(c.inkedNear, c.near);
  EXPECT_GT(c.far, 100);
  EXPECT_EQ(c.inkedFar, 0);
  for (int x = 0; x < 200; ++x)
    for (const int y : {10, 40, 100}) EXPECT_FALSE(Inked(x, y)) << x << "," << y;
}

TEST_F(HatchPlanTest, APathPatternRunsAsABandInsideTheCutFace) {
  // A cut face 100 x 40 given clockwise; pattern 51 with scale 8: a zigzag
  // band 8 wide inside along all four edges, the middle left empty.
  const std::vector<PlanLoop> face = {{{20, 20}, {20, 60}, {120, 60}, {120, 20}, {20, 20}}};
  PlanHatch hatch;
  hatch.pattern = 51;
  hatch.colour = 2;
  hatch.scale = 8;
  HatchPlanLoops(visitor, face, {}, 0.0, hatch);
  int inked = 0;
  int sides[4] = {};
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 200; ++y) {
      if (!Inked(x, y)) continue;
      ++inked;
      EXPECT_TRUE(x >= 19 && x <= 121 && y >= 19 && y <= 61) << x << "," << y;
      EXPECT_FALSE(x > 29 && x < 111 && y > 29 && y < 51) << x << "," << y;
      sides[0] += y < 28;
      sides[1] += y > 52;
      sides[2] += x < 28;
      sides[3] += x > 112;
    }
  EXPECT_GT(inked, 200);
  for (int k = 0; k < 4; ++k) EXPECT_GT(sides[k], 20) << k;
}

TEST_F(HatchPlanTest, PatternZeroLeavesTheCutFaceUnhatched) {
  const std::vector<PlanLoop> wall = {{{20, 20}, {120, 20}, {120, 30}, {20, 30}, {20, 20}}};
  HatchPlanLoops(visitor, wall, {}, 0.0, PlanHatch{});
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 200; ++y) ASSERT_FALSE(Inked(x, y));
}

}  // namespace
