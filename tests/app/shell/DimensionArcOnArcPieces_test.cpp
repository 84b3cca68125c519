// The arc dimension on an arc that a 3D element's outline holds in pieces
// through four points, entered as a user enters it on the program's
// document with the program's kernel, drawing and undo services: a pick on
// any piece dimensions the whole run of pieces on the circle, whichever way
// the outline runs and wherever it starts.
#include "ArcPiecesDrawing.h"
#include "model/AoBemassung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace dimensiondrawing;

constexpr double kArcRadius = 16;  // the dimension arc, outside the pie

class ArcDimensionOnArcPieces : public ArcPiecesDrawing {
 protected:
  void Enter(double pickDegrees) {
    Set(kParDimensionKind, 7);
    Set(kParPlacement, 1);
    Run(kDimensionInput);
    const XY onArc = OnCircle(kRadius, pickDegrees), arc = OnCircle(kArcRadius, pickDegrees);
    Pick(onArc.x, onArc.y);
    Pick(arc.x, arc.y);
    Key(kCodeF1);
    view->Manager().EndBelowKind(*view, 9, 1);
  }
};

TEST_F(ArcDimensionOnArcPieces, DimensionsTheWholeRunOfPieces) {
  struct Case {
    Outline outline;
    double pick;  // degrees
  };
  for (const Case c : {Case{kCounterClockwise, 25}, Case{kCounterClockwise, 65}, Case{kCounterClockwise, 105},
                       Case{kClockwise, 25}, Case{kClockwise, 65}, Case{kClockwise, 105},
                       Case{kStartingInside, 25}, Case{kStartingInside, 65}, Case{kStartingInside, 105}}) {
    SCOPED_TRACE(testing::Message() << "outline " << c.outline << ", pick at " << c.pick);
    ResetDrawingDocument();
    ASSERT_TRUE(drawing->OnNewDocument());
    SETFENSTER(0, 0, 100, 100);
    MakeSolid(c.outline);
    messages.boxes.clear();
    Enter(c.pick);
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
    ASSERT_EQ(Count(14), 1);
    int32_t own = 0, points = 0;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls != 2 || e.type != 14 || e.act <= 0) continue;
      int32_t layer = 0, view = 0, figures = 0, style = 0, positions = 0, texts = 0;
      GETBK(e.rec, layer, view, figures, style, own, positions, points, texts);
    }
    // The dimensioned points are the run's ends, counter-clockwise from its
    // start, so that the dimension spans the quarter turn of the three pieces.
    const std::vector<int32_t> p = Ints(points);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], start);
    EXPECT_EQ(p[1], end);
    const XY s = At(p[0]), e = At(p[1]);
    double spanned = std::atan2(e.y - kCentre.y, e.x - kCentre.x) - std::atan2(s.y - kCentre.y, s.x - kCentre.x);
    if (spanned <= 0) spanned += 2 * kPi;
    EXPECT_NEAR(spanned, kPi / 2, 1e-9);
    EXPECT_NEAR(kRadius * spanned, 6 * kPi, 1e-9);
  }
}

}  // namespace
