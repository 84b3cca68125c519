// The angle dimension on an arc that a 3D element's outline holds in pieces
// through four points, entered as a user enters it on the program's
// document with the program's kernel, drawing and undo services: a pick on
// any piece measures the whole run of pieces on the circle, whichever way
// the outline runs and wherever it starts.
#include "ArcPiecesDrawing.h"
#include "model/AoBemassung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace dimensiondrawing;

class AngleOnArcPieces : public ArcPiecesDrawing {
 protected:
  void Enter(double pickDegrees) {
    Set(kParDimensionKind, 6);
    Run(kDimensionInput);
    const XY onArc = OnCircle(kRadius, pickDegrees), arc = OnCircle(8, pickDegrees);
    Pick(onArc.x, onArc.y);
    Pick(arc.x, arc.y);
    Pick(arc.x, arc.y);
    view->Manager().EndBelowKind(*view, 9, 1);
  }
};

TEST_F(AngleOnArcPieces, MeasuresTheWholeRunOfPieces) {
  struct Case {
    Outline outline;
    double pick;  // degrees
  };
  for (const Case c : {Case{kCounterClockwise, 65}, Case{kCounterClockwise, 35}, Case{kClockwise, 95},
                       Case{kClockwise, 35}, Case{kStartingInside, 35}, Case{kStartingInside, 95}}) {
    SCOPED_TRACE(testing::Message() << "outline " << c.outline << ", pick at " << c.pick);
    ResetDrawingDocument();
    ASSERT_TRUE(drawing->OnNewDocument());
    SETFENSTER(0, 0, 100, 100);
    MakeSolid(c.outline);
    messages.boxes.clear();
    Enter(c.pick);
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
    ASSERT_EQ(Count(13), 1);
    int32_t own = 0, measured = 0;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls != 2 || e.type != 13 || e.act <= 0) continue;
      int32_t layer = 0, view = 0, style = 0, text = 0;
      GETWK(e.rec, layer, view, style, own, measured, text);
    }
    const std::vector<int32_t> o = Ints(own), m = Ints(measured);
    ASSERT_EQ(o.size(), 5u);
    ASSERT_EQ(m.size(), 3u);
    // The legs run to the run's ends, counter-clockwise from its start.
    EXPECT_EQ(m[1], start);
    EXPECT_EQ(m[2], end);
    const XY v = At(o[0]), a = At(o[3]), b = At(o[4]);
    EXPECT_NEAR(v.x, kCentre.x, 1e-9);
    EXPECT_NEAR(v.y, kCentre.y, 1e-9);
    double drawn = std::atan2(b.y - v.y, b.x - v.x) - std::atan2(a.y - v.y, a.x - v.x);
    if (drawn <= 0) drawn += 2 * kPi;
    const XY s = At(start), e = At(end);
    double spanned = std::atan2(e.y - kCentre.y, e.x - kCentre.x) - std::atan2(s.y - kCentre.y, s.x - kCentre.x);
    if (spanned <= 0) spanned += 2 * kPi;
    EXPECT_NEAR(drawn, spanned, 1e-9);
    EXPECT_NEAR(drawn, kPi / 2, 1e-9);
  }
}

}  // namespace
