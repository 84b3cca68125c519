#include "commands/VisitorSnap.h"

#include "SnapDrawing.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnapPoint.h"
#include "model/AoAtm.h"
#include "model/AoMarker.h"
#include "model/AoVBlock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using VisitorSnapTest = SnapDrawingTest;

// Runs a snap visitor with the plain filter over a list at (x, y).
void SnapRun(VisitorSnap& visitor, int32_t list, double x, double y, double tolerance = 10.0) {
  visitor.SnapAtTol(x, y, Box(0, 0, 100, 100), tolerance);
  visitor.ResetPath();
  visitor.VisitList(list, 0);
}

TEST_F(VisitorSnapTest, TheNearestPointOfALineIsThePerpendicularFoot) {
  const int32_t a = Pt(10, 10), b = Pt(50, 10, 8);
  const int32_t line = Line(a, b);
  VisitorSnap visitor;
  VisFilter1::Normal filter(&visitor);
  SnapRun(visitor, List({line}), 20, 12);
  ASSERT_EQ(visitor.foundFlag, 1);
  const VSnapInfo& info = visitor.snapInfo;
  EXPECT_EQ(info.kind, VSnapInfo::kSegment);
  EXPECT_DOUBLE_EQ(info.snapped.x, 20);
  EXPECT_DOUBLE_EQ(info.snapped.y, 10);
  EXPECT_DOUBLE_EQ(info.snapped.z, 2);  // interpolated along the segment in plan
  EXPECT_EQ(info.numbers[0], a);
  EXPECT_EQ(info.numbers[1], b);
  EXPECT_EQ(info.GetPathElem(0), line);
  EXPECT_EQ(info.GetPathElem(1), -1);
  EXPECT_EQ(filter.GetPicked2DFigure(), line);
  EXPECT_DOUBLE_EQ(visitor.Tolerance(), 2.0);
  // The search box shrank to the tolerance square.
  EXPECT_DOUBLE_EQ(visitor.ClipBox().xmin, 18);
  EXPECT_DOUBLE_EQ(visitor.ClipBox().ymax, 14);
}

TEST_F(VisitorSnapTest, TheShrinkingToleranceKeepsTheNearestAndAtEqualDistanceTheLater) {
  const int32_t far = Line(0, 14, 40, 14), near = Line(0, 11, 40, 11), same = Line(0, 9, 40, 9);
  for (const auto& order : {List({far, near}), List({near, far})}) {
    VisitorSnap visitor;
    VisFilter1::Normal filter(&visitor);
    SnapRun(visitor, order, 20, 10);
    EXPECT_EQ(visitor.snapInfo.GetPathElem(0), near);
    EXPECT_DOUBLE_EQ(visitor.Tolerance(), 1.0);
  }
  VisitorSnap visitor;
  VisFilter1::Normal filter(&visitor);
  SnapRun(visitor, List({near, same}), 20, 10);
  EXPECT_EQ(visitor.snapInfo.GetPathElem(0), same);
}

TEST_F(VisitorSnapTest, NothingWithinTheToleranceLeavesTheFoundFlagUnset) {
  const int32_t line = Line(0, 30, 40, 30);
  // The foot beyond the end gives nothing even with the end within the tolerance.
  const int32_t shortLine = Line(0, 0, 5, 0);
  VisitorSnap visitor;
  VisFilter1::Normal filter(&visitor);
  SnapRun(visitor, List({line, shortLine}), 7, 1, 5.0);
  EXPECT_EQ(visitor.foundFlag, -1);
  EXPECT_EQ(visitor.snapInfo.kind, VSnapInfo::kNone);
}

TEST_F(VisitorSnapTest, ArcsSnapOnlyOnTheirDrawnSide) {
  // Counter-clockwise from (10, 0) to (0, 10) around the origin, and the
  // clockwise arc with the same ends (the other three quarters).
  const int32_t ccw = Arc(3, 0, 0, 10, 0, 0, 10);
  const int32_t cw = Arc(4, 0, 0, 10, 0, 0, 10);
  struct Case {
    int32_t arc;
    double x, y;
    bool found;
    int32_t kind;
  };
  const Case cases[] = {
      {ccw, 8, 8, true, VSnapInfo::kArcCcw},   {ccw, -8, -8, false, 0}, {cw, -8, -8, true, VSnapInfo::kArcCw},
      {cw, 8, 8, false, 0},                    {ccw, 11, 0, true, VSnapInfo::kArcCcw}, {ccw, 11, -0.5, false, 0},
  };
  for (const Case& c : cases) {
    VisitorSnap visitor;
    VisFilter1::Normal filter(&visitor);
    visitor.SnapAtTol(c.x, c.y, Box(-100, -100, 100, 100), 5.0);
    visitor.ResetPath();
    visitor.VisitList(List({c.arc}), 0);
    EXPECT_EQ(visitor.foundFlag == 1, c.found) << c.x << "," << c.y;
    if (!c.found) continue;
    EXPECT_EQ(visitor.snapInfo.kind, c.kind);
    EXPECT_NEAR(std::hypot(visitor.snapInfo.snapped.x, visitor.snapInfo.snapped.y), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(visitor.snapInfo.points[2].x, 0.0);  // the centre
  }
}

TEST_F(VisitorSnapTest, ACircleGivesItsNearestPointAndItsCentreAtTheCentre) {
  const int32_t circle = Arc(5, 70, 50, 80, 50, 0, 0);
  VisitorSnap visitor;
  VisFilter1::Normal filter(&visitor);
  SnapRun(visitor, List({circle}), 70, 57);
  ASSERT_EQ(visitor.foundFlag, 1);
  EXPECT_EQ(visitor.snapInfo.kind, VSnapInfo::kEllipse);
  EXPECT_NEAR(visitor.snapInfo.snapped.x, 70, 1e-9);
  EXPECT_NEAR(visitor.snapInfo.snapped.y, 60, 1e-9);
  EXPECT_DOUBLE_EQ(visitor.snapInfo.points[2].x, 70);
  EXPECT_GT(visitor.snapInfo.numbers[2], 0);  // the centre's point number
}

TEST_F(VisitorSnapTest, AFilterWithoutLinesSnapsNothing) {
  const int32_t line = Line(0, 10, 40, 10);
  VisitorSnap visitor;
  VisFilter1::TEXT_LOES filter(&visitor);
  SnapRun(visitor, List({line}), 20, 10);
  EXPECT_EQ(visitor.foundFlag, -1);
}

TEST_F(VisitorSnapTest, PartNumbersNestAndReachTheResult) {
  const int32_t line = Line(0, 10, 40, 10);
  VisitorSnap visitor;
  VisFilter1::Normal filter(&visitor);
  {
    VSnapZusatzinfo outer(&visitor, 2);
    {
      VSnapZusatzinfo inner(&visitor, -1);
      SnapRun(visitor, List({line}), 20, 10);
      EXPECT_EQ(visitor.snapInfo.partNumber, -1);
    }
    EXPECT_EQ(visitor.partNumber, 2);
  }
  EXPECT_EQ(visitor.partNumber, 0);
}

TEST_F(VisitorSnapTest, TextFramesOfOnePartAreCollectedAtMostThree) {
  VisitorSnapBemtext visitor(2);
  Punkt3D frame[6];
  for (int i = 0; i < 6; ++i) frame[i] = Punkt3D(i, i, 0);
  visitor.TextOut(frame, u"a", nullptr);  // part 0
  VSnapZusatzinfo part(&visitor, 2);
  for (int i = 0; i < 4; ++i) visitor.TextOut(frame, u"b", nullptr);
  EXPECT_EQ(visitor.frameCount, 3);
  EXPECT_EQ(visitor.foundFlag, -1);
}

TEST_F(VisitorSnapTest, APointDrawnAsAZeroSegmentSnapsOnlyWithItsNumber) {
  VisitorSnap visitor;
  visitor.SnapAtTol(20, 20, Box(0, 0, 100, 100), 5.0);
  const Punkt3D p(22, 20, 0);
  visitor.LineOut(p, p, 0, 0);
  EXPECT_EQ(visitor.foundFlag, -1);
  visitor.LineOut(p, p, 7, 7);
  ASSERT_EQ(visitor.foundFlag, 1);
  EXPECT_DOUBLE_EQ(visitor.Tolerance(), 2.0);
  EXPECT_EQ(visitor.snapInfo.GetPointNumber(), 7);
}

TEST_F(VisitorSnapTest, ATextHitKeepsItsTextWhenALaterLineWins) {
  VisitorSnap visitor;
  visitor.SnapAtTol(20, 20, Box(0, 0, 100, 100), 5.0);
  GrafTextAttr style;
  style.font = 4;
  visitor.SetTextStyle(style);
  // Corners 1 to 4, reference point, direction point.
  Punkt3D frame[6] = {{18, 21, 0}, {30, 21, 0}, {30, 24, 0}, {18, 24, 0}, {18, 21, 0}, {21, 21, 0}};
  const int32_t tags[6] = {1, 2, 3, 4, 5, 6};
  visitor.TextOut(frame, u"Wand", tags);
  ASSERT_EQ(visitor.foundFlag, 1);
  EXPECT_EQ(visitor.snapInfo.kind, VSnapInfo::kTextEdge);
  EXPECT_EQ(visitor.snapInfo.text, u"Wand");
  EXPECT_EQ(visitor.snapInfo.textAttr.font, 4);
  EXPECT_EQ(visitor.snapInfo.numbers[2], 5);  // the reference point
  EXPECT_EQ(visitor.snapInfo.numbers[3], 1);  // corner 1
  EXPECT_DOUBLE_EQ(visitor.snapInfo.snapped.y, 21);
  visitor.LineOut(Punkt3D(0, 20.5, 0), Punkt3D(40, 20.5, 0), 0, 0);
  EXPECT_EQ(visitor.snapInfo.kind, VSnapInfo::kSegment);
  EXPECT_EQ(visitor.snapInfo.text, u"Wand");
}

TEST_F(VisitorSnapTest, TheViewTestCanBeSwitchedOff) {
  VisitorSnap visitor;
  visitor.viewTest = 0;
  EXPECT_EQ(visitor.IsViewVisible(12345), 1);
}

// ---- point snapping

TEST_F(VisitorSnapTest, PointSnapTakesTheNearestStoredPointInPlanOrInSpace) {
  const int32_t low = Pt(20, 20, 0), high = Pt(20, 20, 9), other = Pt(23, 20, 9);
  const int32_t lines = List({Line(low, Pt(0, 0)), Line(high, Pt(0, 40, 9)), Line(other, Pt(40, 40, 9))});
  {
    VisitorSnapPoint visitor;
    VisFilter1::Punkt filter(&visitor);
    SnapRun(visitor, lines, 21, 20);
    ASSERT_EQ(visitor.foundFlag, 1);
    EXPECT_EQ(visitor.snapInfo.GetPointNumber(), high);  // equal plan distance: the later one
  }
  {
    VisitorSnapPoint visitor;
    VisFilter1::Punkt filter(&visitor);
    visitor.SnapAtTol(21, 20, Box(0, 0, 100, 100), 10.0);
    visitor.SetZ(0.5);
    visitor.ResetPath();
    visitor.VisitList(lines, 0);
    EXPECT_EQ(visitor.snapInfo.GetPointNumber(), low);
    EXPECT_DOUBLE_EQ(visitor.snapInfo.snapped.z, 0.0);
  }
}

TEST_F(VisitorSnapTest, PointSnapOffersCircleCentresOnlyWithAFilter) {
  const int32_t circle = Arc(5, 70, 50, 80, 50, 0, 0);
  VisitorSnapPoint bare;
  SnapRun(bare, List({circle}), 71, 51);
  EXPECT_EQ(bare.foundFlag, -1);
  VisitorSnapPoint visitor;
  VisFilter1::Punkt filter(&visitor);
  SnapRun(visitor, List({circle}), 71, 51);
  ASSERT_EQ(visitor.foundFlag, 1);
  EXPECT_DOUBLE_EQ(visitor.snapInfo.snapped.x, 70);
  EXPECT_GT(visitor.snapInfo.GetPointNumber(), 0);
}

TEST_F(VisitorSnapTest, PointMovingAndDimensionVisitorsTakeOnlyStoredPoints) {
  const int32_t stored = Pt(20, 20);
  VisitorSnapPointPVER move;
  move.SnapAtTol(20, 20, Box(0, 0, 100, 100), 10.0);
  EXPECT_EQ(move.TestPoint(Punkt3D(20, 20, 0), 0), 0);
  EXPECT_EQ(move.TestPoint(Punkt3D(20, 20, 0), stored), 1);
  VisitorSnapPointMK dimension;
  dimension.SnapAtTol(20, 20, Box(0, 0, 100, 100), 10.0);
  EXPECT_EQ(dimension.TestPoint(Punkt3D(20, 20, 0), 0), 0);
  EXPECT_EQ(dimension.TestPoint(Punkt3D(20, 20, 0), stored), 1);
  // A kernel point is taken by a point visitor with number 0, ignored by others.
  VisitorSnapPoint points;
  points.SnapAtTol(21, 20, Box(0, 0, 100, 100), 10.0);
  OfferKernelPoint(&points, &stored);
  EXPECT_EQ(points.foundFlag, 1);
  EXPECT_EQ(points.snapInfo.GetPointNumber(), 0);
  VisitorSnap plain;
  plain.SnapAtTol(21, 20, Box(0, 0, 100, 100), 10.0);
  OfferKernelPoint(&plain, &stored);
  EXPECT_EQ(plain.foundFlag, -1);
}

// Inside a block the dimension input lands only on the block's reference
// points (those of its macro record), not on its other members' points;
// after the block the counter is back and loose points count again.
TEST_F(VisitorSnapTest, InsideABlockTheDimensionInputTakesOnlyTheReferencePoints) {
  const int32_t reference = Pt(20, 20), member = Pt(40, 20);
  const int32_t loose = Pt(60, 20);
  int32_t pointArray = 0;
  MEMPUTI(pointArray, &reference, 1);
  int32_t record = 0;
  PUTATM(record, 1, 0, pointArray, 0, 0);
  int32_t block = 0;
  PUTVBLK(block, List({Line(reference, member)}), 0, record, 0, 0);
  int32_t plain = 0;
  PUTVBLK(plain, List({Line(Pt(20, 80), Pt(40, 80))}), 0, 0, 0, 0);
  const int32_t drawing = List({block, plain, Line(loose, Pt(60, 40))});
  struct Case {
    double x, y;
    int32_t expected;  // 0: no hit
  } const cases[] = {{21, 21, reference}, {41, 21, 0}, {59, 21, loose}, {41, 79, -1}};
  for (const Case& c : cases) {
    VisitorSnapPointMK dimension;
    SnapRun(dimension, drawing, c.x, c.y, 3.0);
    EXPECT_EQ(dimension.blockNesting, 0);
    if (c.expected == 0) {
      EXPECT_EQ(dimension.foundFlag, -1) << c.x << "," << c.y;
    } else if (c.expected > 0) {
      ASSERT_EQ(dimension.foundFlag, 1) << c.x << "," << c.y;
      EXPECT_EQ(dimension.snapInfo.GetPointNumber(), c.expected);
    } else {
      // A block without a record marks nothing, so its members count.
      ASSERT_EQ(dimension.foundFlag, 1) << c.x << "," << c.y;
      EXPECT_DOUBLE_EQ(dimension.snapInfo.snapped.x, 40);
    }
  }
  // The plain point visitor takes the member's point inside the block.
  VisitorSnapPoint points;
  SnapRun(points, drawing, 41, 21, 3.0);
  ASSERT_EQ(points.foundFlag, 1);
  EXPECT_EQ(points.snapInfo.GetPointNumber(), member);
}

// A marker offers the point snap its point alone, with its number, also
// from beside an arm's end; other snaps meet its symbol.
TEST_F(VisitorSnapTest, AMarkerGivesThePointSnapItsPointAndOtherSnapsItsSymbol) {
  struct Case {
    int32_t kind;
    double x, y;  // near the end of an arm
  };
  for (const Case c : {Case{1, 42.8, 40.1}, Case{3, 42.8, 42.9}}) {
    SCOPED_TRACE(c.kind);
    const int32_t point = Pt(40, 40);
    int32_t marker = 0;
    PUTMARKER(marker, 1, 0, 1, c.kind, point, 3.0);
    const int32_t list = List({marker});
    VisitorSnapPoint points;
    VisFilter1::Punkt filter(&points);
    SnapRun(points, list, c.x, c.y);
    ASSERT_EQ(points.foundFlag, 1);
    EXPECT_EQ(points.snapInfo.GetPointNumber(), point);
    EXPECT_DOUBLE_EQ(points.snapInfo.snapped.x, 40);
    EXPECT_DOUBLE_EQ(points.snapInfo.snapped.y, 40);
    VisitorSnap lines;
    SnapRun(lines, list, c.x, c.y);
    ASSERT_EQ(lines.foundFlag, 1);
    EXPECT_GT(lines.snapInfo.snapped.x, 42);  // on the arm, not at the point
  }
}

}  // namespace
