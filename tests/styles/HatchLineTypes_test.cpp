// Hatch lines on the drawing view's output, with the program's line-type
// table: a room's hatch and a cut face's hatch are stroked in line type 1
// whatever line type was set before them (here a sparse dashed pattern, the
// line type of the room's own outline), so a continuous family stays
// continuous and a dashed family shows exactly the gaps of its pattern.
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "NamedPattern.h"

#include "graphics/HatchPlan.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "model/AoLine.h"
#include "model/ModelState.h"
#include "store/StoreTestEnv.h"
#include "tests/graphics/HatchDrawTest.h"
#include "tests/model/RoomAreaEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The square (20, 20)-(180, 180) hatched; the canvas shows (0, 0)-(199, 199).
constexpr double kLow = 20, kHigh = 180;

class HatchLineTypesTest : public HatchDrawTest<OrvEingabeGO> {
 protected:
  void SetUp() override {
    HatchDrawTest::SetUp();
    visitor.drawPass = 3;
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    // A short dash and a long gap (4 and 20 pixels on this canvas): line type 33.
    ASSERT_EQ(GetLTypTable().Add(NamedPattern(u"Sparse", {4, 20})), 32);
  }
  void TearDown() override {
    GetLTypTable().InitBuiltins();
    HatchDrawTest::TearDown();
  }

  // The square as a room whose outline lines have line type `lineType`,
  // hatched with `pattern` through the origin with axes `scale` long.
  void DrawRoom(int32_t pattern, double scale, int32_t lineType) {
    const double corners[4][2] = {{kLow, kLow}, {kHigh, kLow}, {kHigh, kHigh}, {kLow, kHigh}};
    int32_t points[4], figures = 0;
    for (int i = 0; i < 4; ++i) points[i] = PktMemNew(corners[i][0], corners[i][1], 0.0);
    for (int i = 0; i < 4; ++i) {
      Ao::Line line;
      line.lineType = static_cast<int16_t>(lineType);
      line.points[0] = points[i];
      line.points[1] = points[(i + 1) % 4];
      LISAPPEND(figures, line.Insert());
    }
    const int32_t room = roomareas::AddRoom(0, figures, {});
    int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
    GETOBJ(room, objClass, typeCode, activity, record);
    int32_t handle = GETFBVOLLPAR(record, 14);
    int32_t origin = 0, ax = 0, ay = 0, type = 0, colour = 0;
    GETSCRPAR(handle, origin, ax, ay, type, colour);
    PktMemSet(ax, scale, 0, 0);
    PktMemSet(ay, 0, scale, 0);
    SETSCRPAR(handle, origin, ax, ay, pattern, 2);
    VisitorGraf::DisplayOptions options = visitor.GetDisplayOptions();
    options[2] = 1;
    visitor.SetDisplayOptions(options);
    visitor.SetColourLineType(3, lineType);
    visitor.VisitObject(room, 0);
  }
  // The square as a cut face in the floor plan, drawn while `lineType` is set.
  void DrawCutFace(int32_t pattern, double scale, int32_t lineType) {
    PlanHatch hatch;
    hatch.pattern = pattern;
    hatch.colour = 2;
    hatch.scale = scale;
    const std::vector<PlanLoop> face = {{{kLow, kLow}, {kHigh, kLow}, {kHigh, kHigh}, {kLow, kHigh}, {kLow, kLow}}};
    visitor.SetColourLineType(3, lineType);
    HatchPlanLoops(visitor, face, {}, 0.0, hatch);
  }
  void Draw(bool room, int32_t pattern, double scale, int32_t lineType) {
    view.canvas.Clear(HatchCanvas::kWhite);
    if (room)
      DrawRoom(pattern, scale, lineType);
    else
      DrawCutFace(pattern, scale, lineType);
  }
  static bool Inner(int x, int y) { return x > kLow + 2 && x < kHigh - 2 && y > kLow + 2 && y < kHigh - 2; }
};

TEST_F(HatchLineTypesTest, TheSparsePatternLeavesGapsInAPlainLine) {
  // Without this the tests below could not tell line type 33 from 1.
  visitor.SetColourLineType(3, 33);
  visitor.Line3D({0, 5, 0}, {199, 5, 0}, 0, 0);
  int inked = 0;
  for (int x = 0; x < 200; ++x) inked += view.Inked(x, 5);
  EXPECT_GT(inked, 0);
  EXPECT_LT(inked, 100);
}

TEST_F(HatchLineTypesTest, AContinuousFamilyStaysContinuousAfterADashedLineType) {
  // Pattern 3: lines at 45 degrees 0.2 apart, 4 apart with axes of 20.
  for (const bool room : {true, false}) {
    Draw(room, 3, 20, 33);
    const auto c = view.CountFamily(0, 0, std::atan(1.0), 0.2 * 20, Inner);
    EXPECT_GT(c.near, 1000) << room;
    EXPECT_EQ(c.inkedNear, c.near) << room;
    EXPECT_GT(c.far, 5000) << room;
    EXPECT_EQ(c.inkedFar, 0) << room;
  }
}

TEST_F(HatchLineTypesTest, ADashedFamilyShowsTheGapsOfItsPattern) {
  // Pattern 21 with axes of 100: horizontal lines 10 apart, line k through
  // (5k, 10k), dashes of 10 and gaps of 5 from that point on.
  for (const bool room : {true, false}) {
    for (const int32_t before : {1, 33}) {
      Draw(room, 21, 100, before);
      int dashes = 0, gaps = 0;
      for (int k = 3; k <= 17; ++k) {
        const int y = 10 * k;
        for (int x = 23; x < 178; ++x) {
          const double phase = std::fmod(x - 5.0 * k + 1500.0, 15.0);
          if (phase > 1.5 && phase < 8.5) {
            ++dashes;
            EXPECT_TRUE(view.Inked(x, y)) << room << " " << before << " dash " << x << "," << y;
          } else if (phase > 11.5 && phase < 13.5) {
            ++gaps;
            EXPECT_FALSE(view.Inked(x, y)) << room << " " << before << " gap " << x << "," << y;
          }
        }
        // Between the lines nothing.
        for (int x = 23; x < 178; ++x) EXPECT_FALSE(view.Inked(x, y + 5)) << room << " " << x << "," << y + 5;
      }
      EXPECT_GT(dashes, 1000);
      EXPECT_GT(gaps, 300);
    }
  }
}

}  // namespace
