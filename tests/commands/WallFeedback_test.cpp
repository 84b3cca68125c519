// The wall rubber band: the entered figure with the wall's edges beside it.
#include "commands/Cmd_EING_WAND_1.h"

#include <gtest/gtest.h>

#include "geom/Box.h"
#include "geom/Vektor2.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// A 101 x 101 canvas showing the world (0, 0)-(100, 100).
class WallFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.Clear(kWhite);
    out.AttachDC(&canvas);
    out.SetDeviceRect(0, 0, 101, 101);
    out.SetWindow(Box(0, 0, 100, 100));
    out.SetLineColour(1);
    out.SetDrawMode(13);
  }
  void TearDown() override { WallFeedbackValues() = WallFeedback{}; }
  uint32_t At(int x, int y) const { return canvas.Pixel(x, 100 - y); }
  RasterCanvas canvas{101, 101};
  DcOutput out;
};

TEST_F(WallFeedbackTest, TheGuideChoosesTheSideOfTheEdges) {
  struct Case {
    int32_t guide;
    double offset;
    bool right, left;
  } cases[] = {
      {1, 5, true, false},  // the wall to the right of the direction of input
      {2, 5, false, true},
      {3, 5, true, true},   // the axis, half the thickness each side
      {1, 0, false, false},  // no thickness: the entered line only
      {3, 0.5, false, false},
  };
  for (const Case& c : cases) {
    canvas.Clear(kWhite);
    WallFeedbackValues().wallGuide = c.guide;
    WallFeedbackValues().wallOffset = c.offset;
    DrawWallLine(out, Vektor2(10, 50), Vektor2(90, 50));
    EXPECT_NE(At(50, 50), kWhite) << c.guide;
    EXPECT_EQ(At(50, 45) != kWhite, c.right) << c.guide << " " << c.offset;
    EXPECT_EQ(At(50, 55) != kWhite, c.left) << c.guide << " " << c.offset;
  }
}

TEST_F(WallFeedbackTest, TheAxisOfACentredWallIsDrawnInItsOwnColour) {
  WallFeedbackValues().wallOffset = 5;
  WallFeedbackValues().wallGuide = 1;
  DrawWallLine(out, Vektor2(10, 50), Vektor2(90, 50));
  const uint32_t plain = At(50, 50);
  canvas.Clear(kWhite);
  WallFeedbackValues().wallGuide = 3;
  DrawWallLine(out, Vektor2(10, 50), Vektor2(90, 50));
  EXPECT_NE(At(50, 50), plain);
  EXPECT_EQ(At(50, 45), plain);  // the edges keep the current colour
}

TEST_F(WallFeedbackTest, ArcEdgesLieOutsideForTheLeftGuideOfACounterClockwiseArc) {
  WallFeedbackValues().wallGuide = 1;
  WallFeedbackValues().wallOffset = 5;
  // A quarter circle of radius 30 about (50, 50) from (80, 50) to (50, 80).
  DrawWallArc(out, 1, Vektor2(50, 50), Vektor2(80, 50), Vektor2(50, 80));
  EXPECT_NE(At(85, 50), kWhite);
  EXPECT_EQ(At(75, 50), kWhite);
  canvas.Clear(kWhite);
  DrawWallArc(out, 0, Vektor2(50, 50), Vektor2(80, 50), Vektor2(50, 80));  // collinear: a line only
  EXPECT_NE(At(65, 65), kWhite);
  EXPECT_EQ(At(85, 50), kWhite);
}

}  // namespace
