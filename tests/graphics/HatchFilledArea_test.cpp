// Room areas drawn with their hatch, read back from the pixels: the lines of
// a line family where the pattern puts them, a solid fill, a path band along
// the outline, nothing in a deduction or outside the room.
#include "graphics/HatchFilledArea.h"

#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "model/AoScrPar.h"
#include "model/ModelState.h"
#include "store/StoreTestEnv.h"
#include "tests/graphics/HatchDrawTest.h"
#include "tests/model/RoomAreaEnv.h"

#include <gtest/gtest.h>

#include "tests/support/BoostPlanTypes.h"

#include <cmath>

namespace {

class HatchFilledAreaTest : public HatchDrawTest<> {
 protected:
  void SetUp() override {
    HatchDrawTest::SetUp();
    visitor.drawPass = 3;
  }

  // An L-shaped room with a square pillar deducted; hatch axes of length
  // `scale` at angle 0 through (3, 7).
  int32_t Room(int32_t pattern, double scale, bool clockwise = false) {
    const int32_t outline =
        clockwise ? roomareas::Outline({{20, 180}, {100, 180}, {100, 100}, {180, 100}, {180, 20}, {20, 20}})
                  : roomareas::Outline({{20, 20}, {180, 20}, {180, 100}, {100, 100}, {100, 180}, {20, 180}});
    const int32_t pillar = roomareas::Outline({{50, 50}, {70, 50}, {70, 70}, {50, 70}});
    const int32_t room = roomareas::AddRoom(0, outline, {pillar});
    int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
    GETOBJ(room, objClass, typeCode, activity, record);
    int32_t handle = GETFBVOLLPAR(record, 14);
    int32_t origin = 0, ax = 0, ay = 0, type = 0, colour = 0;
    GETSCRPAR(handle, origin, ax, ay, type, colour);
    PktMemSet(origin, 3, 7, 0);
    PktMemSet(ax, 3 + scale, 7, 0);
    PktMemSet(ay, 3, 7 + scale, 0);
    SETSCRPAR(handle, origin, ax, ay, pattern, 2);
    return room;
  }
  void Draw(int32_t room, int32_t areaHatch) {
    VisitorGraf::DisplayOptions options = visitor.GetDisplayOptions();
    options[2] = areaHatch;
    visitor.SetDisplayOptions(options);
    visitor.VisitObject(room, 0);
  }
  // The room less the pillar, shrunk by a margin that keeps the outline's
  // own pixels out of the count.
  static BPolygon Inside(double margin) {
    BPolygon p;
    bg::read_wkt("POLYGON((20 20,180 20,180 100,100 100,100 180,20 180,20 20),(50 50,50 70,70 70,70 50,50 50))", p);
    bg::correct(p);
    bg::model::multi_polygon<BPolygon> shrunk;
    bg::buffer(p, shrunk, bg::strategy::buffer::distance_symmetric<double>(-margin),
               bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_miter(),
               bg::strategy::buffer::end_flat(), bg::strategy::buffer::point_square());
    return shrunk.empty() ? BPolygon{} : shrunk.front();
  }
};

TEST_F(HatchFilledAreaTest, ALineFamilyHatchesTheRoomButNotItsDeduction) {
  // Pattern 3: lines at 45 degrees 0.2 apart; axes of 20 make them 4 apart,
  // through the hatch origin (3, 7).
  Draw(Room(3, 20), 1);
  const BPolygon inside = Inside(2), pillar = [] {
    BPolygon p;
    bg::read_wkt("POLYGON((52 52,52 68,68 68,68 52,52 52))", p);
    return p;
  }();
  const HatchCanvas::FamilyCount c = view.CountFamily(3, 7, std::atan(1.0), 0.2 * 20, [&](int x, int y) {
    const BPoint p(x, y);
    if (bg::within(p, pillar)) {
      EXPECT_FALSE(Inked(x, y)) << "pillar " << x << "," << y;
      return false;
    }
    return bg::within(p, inside);
  });
  EXPECT_GT(c.near, 500);
  EXPECT_EQ(c.inkedNear, c.near);
  EXPECT_GT(c.far, 3000);
  EXPECT_EQ(c.inkedFar, 0);
  // Outside the room (the upper right corner) nothing.
  for (int x = 110; x < 200; ++x)
    for (int y = 110; y < 200; ++y) ASSERT_FALSE(Inked(x, y)) << x << "," << y;
}

TEST_F(HatchFilledAreaTest, PatternZeroFillsTheRoomAndAreaHatchOffLeavesItEmpty) {
  const int32_t room = Room(0, 20);
  Draw(room, 0);
  const BPolygon inside = Inside(2);
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 200; ++y) {
      if (bg::within(BPoint(x, y), inside)) {
        ASSERT_FALSE(Inked(x, y)) << x << "," << y;
      }
    }
  Draw(room, 1);
  int inked = 0, total = 0;
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 200; ++y)
      if (bg::within(BPoint(x, y), inside)) {
        ++total;
        inked += Inked(x, y);
      }
  EXPECT_EQ(inked, total);
  EXPECT_FALSE(Inked(60, 60));
  EXPECT_FALSE(Inked(150, 150));
}

TEST_F(HatchFilledAreaTest, APathPatternRunsAsABandInsideTheOutline) {
  // Pattern 51 with axes of 10: a zigzag band 10 wide inside the outline
  // and around the pillar, outside it, whichever way the outline was drawn
  // (the pillar runs counter-clockwise like a room).
  for (const bool clockwise : {false, true}) {
    view.canvas.Clear(HatchCanvas::kWhite);
    Draw(Room(51, 10, clockwise), 1);
    const BPolygon inside = Inside(2), core = Inside(11);
    int band = 0;
    for (int x = 0; x < 200; ++x)
      for (int y = 0; y < 200; ++y) {
        if (!Inked(x, y)) continue;
        const BPoint p(x, y);
        // Every inked pixel lies on the outline or within the band beside it.
        EXPECT_FALSE(bg::within(p, core)) << x << "," << y;
        EXPECT_FALSE(x > 52 && x < 68 && y > 52 && y < 68) << "pillar " << x << "," << y;
        EXPECT_FALSE(x > 102 && y > 102) << "outside " << x << "," << y;
        if (bg::within(p, inside)) ++band;
      }
    EXPECT_GT(band, 200) << clockwise;
  }
}

}  // namespace
