// The rubber bands of the polygon and wall input: the entered figure, and
// for walls the edges beside it.
#include "commands/Cmd_EING_WAND_1.h"
#include "commands/CursorTrack.h"

#include <gtest/gtest.h>

#include "geom/Box.h"
#include "geom/Vektor2.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "tests/graphics/CanvasOutput.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// A 101 x 101 canvas showing the world (0, 0)-(100, 100).
class WallFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.Clear(kWhite);
    DrawOntoCanvas(out, canvas);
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

namespace {

// The polygon input's own rubber band for arcs: the arc from the end of the
// outline about the marked centre to the cursor's direction.
TEST_F(WallFeedbackTest, TheArcRubberBandRunsRoundTheMarkedCentre) {
  PolyFeedback& f = PolyFeedbackValues();
  f.basePoint[0] = 80, f.basePoint[1] = 50;
  f.auxPoint[0] = 50, f.auxPoint[1] = 50;
  CursorTrack track;
  track.effectiveX = 50, track.effectiveY = 95;  // straight up from the centre
  struct Case {
    int32_t state;
    int x, y;  // a point on the arc drawn
    int xOff, yOff;  // a point of the other way round
  } cases[] = {
      {Cmd_EinPoly::kArcEndCcw, 71, 71, 71, 29},
      {Cmd_EinPoly::kArcStartCw, 29, 29, 71, 71},
  };
  for (const Case& c : cases) {
    canvas.Clear(kWhite);
    f.inputState = c.state;
    FigureRubberBand(out, track, 1);
    EXPECT_NE(At(c.x, c.y), kWhite) << c.state;
    EXPECT_EQ(At(c.xOff, c.yOff), kWhite) << c.state;
  }
  // With the cursor on the centre only a line is drawn.
  canvas.Clear(kWhite);
  f.inputState = Cmd_EinPoly::kArcEndCcw;
  track.effectiveX = 50, track.effectiveY = 50;
  FigureRubberBand(out, track, 1);
  EXPECT_NE(At(65, 50), kWhite);
  f = PolyFeedback{};
}

}  // namespace
