#include "app/MessageRecorder.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/FigureKernel.h"
#include "model/ModelObjectEnv.h"

namespace {

class FigureKernelTest : public ModelObjectTest {};

TEST_F(FigureKernelTest, UnknownSubtypesAreReportedAndChangeNothing) {
  MessageRecorder boxes;
  const int32_t pts[4] = {1, 2, 3, 4};
  int32_t obj = 5;
  EXPECT_EQ(PUTFIG(7, 1, 1, pts, 0, obj), 0);
  EXPECT_EQ(obj, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "PUTFIG subtype unbekannt: 7");
  EXPECT_EQ(boxes.boxes[0].caption, "PUTFIG");

  int32_t poly = 0;
  NEWOBJ(poly, 2, 61, 1, 0);
  int32_t refs = -9, active = -9;
  FGVER2(poly, refs, active);
  EXPECT_EQ(refs, -9);
  EXPECT_EQ(IFGVER(poly), 0);
  EXPECT_EQ(boxes.boxes.back().caption, "FGVER2");
  int32_t sub, pen, lt, flag, out[4] = {}, count = -1;
  GETFIG(sub, pen, lt, flag, out, 0, poly, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(flag, 1);
}

TEST_F(FigureKernelTest, LinesAndFourPointArcsThroughTheGenericInterface) {
  const int32_t pts[4] = {NewPoint(0, 0, 0), NewPoint(1, 0, 0), NewPoint(2, 0, 0), NewPoint(3, 0, 0)};
  int32_t line = 0, arc = 0;
  PUTFIG(1, 4, 2, pts, 0, line);
  PUTFIG(10, 5, 3, pts, 0, arc);
  int32_t sub, pen, lt, flag, out[4] = {}, count = 0;
  GETFIG(sub, pen, lt, flag, out, 0, line, count);
  EXPECT_EQ(sub, 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(pen, 4);
  EXPECT_EQ(out[1], pts[1]);
  GETFIG(sub, pen, lt, flag, out, 0, arc, count);
  EXPECT_EQ(sub, 10);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(out[3], pts[3]);
  const int32_t moved[4] = {pts[3], pts[2], pts[1], pts[0]};
  PKTFIG(line, moved);
  PKTFIG(arc, moved);
  GETFIG(sub, pen, lt, flag, out, 0, line, count);
  EXPECT_EQ(out[0], pts[3]);
  GETFIG(sub, pen, lt, flag, out, 0, arc, count);
  EXPECT_EQ(out[3], pts[0]);
  REFLIN(Record(line));
  int32_t refs = 0, active = 0;
  FGVER2(line, refs, active);
  EXPECT_EQ(refs, 2);
  EXPECT_EQ(active, 2);
  EXPECT_EQ(IFGVER(arc), 1);
}

TEST_F(FigureKernelTest, DerivedArcPointsFollowTheTurningSense) {
  const int32_t centre = NewPoint(1, 1, 0), start = NewPoint(3, 1, 0), end = NewPoint(1, 3, 0);
  const int32_t pts[3] = {start, centre, end};
  for (int32_t subtype : {3, 4, 5}) {
    int32_t obj = 0;
    PUTFIG(subtype, 1, 1, pts, 0, obj);
    ASSERT_GT(obj, 0);
    EXPECT_EQ(GETTYP(obj), subtype);
    ObjRef r(obj, 0);
    Ao::Arc arc(&r);
    EXPECT_EQ(arc.start, start);
    EXPECT_EQ(arc.centre, centre);
    EXPECT_EQ(arc.end, end);
    double x, y, z;
    PktMemGet(arc.axis1, x, y, z);
    EXPECT_NEAR(x, 3, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
    PktMemGet(arc.axis2, x, y, z);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, subtype == 4 ? -1 : 3, 1e-12) << subtype;
  }
}

}  // namespace
