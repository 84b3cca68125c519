#include "app/DebugLog.h"
#include "app/MessageRecorder.h"
#include "geom/Trafo3D.h"
#include "kernel/KernelTestEnv.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/AoArc.h"
#include "model/AoLine.h"
#include "model/AoPoint.h"
#include "model/KernelAccess.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

class AFigurTest : public KernelTest {
 protected:
  static int32_t Pt(double x, double y, double z = 0) { return PktMemNew(x, y, z); }
  static int32_t Refs(int32_t n) { return PKTGETREF(n); }
  static int32_t Line(double x1, double y1, double x2, double y2) {
    Ao::Line l;
    l.points[0] = Pt(x1, y1);
    l.points[1] = Pt(x2, y2);
    return l.Create();
  }
};

AFigur Carrier(int32_t subtype, Punkt3D a, Punkt3D b, Punkt3D c = {}) {
  AFigur f;
  f.subtype = subtype;
  f.pt[0] = a;
  f.pt[1] = b;
  f.pt[2] = c;
  return f;
}

}  // namespace

TEST_F(AFigurTest, LoadsEachFigureKindIntoItsSlots) {
  const int32_t p = Pt(4, 5, 6);
  Ao::Point point;
  point.point = p;
  point.pen = 3;
  const int32_t obj = point.Create();
  AFigur f(obj, 1);
  EXPECT_EQ(f.subtype, 2);
  EXPECT_EQ(f.pen, 3);
  EXPECT_EQ(f.pointNr[0], p);
  EXPECT_EQ(f.pointNr[1], p);
  EXPECT_EQ(f.pt[1], Punkt3D(4, 5, 6));

  Ao::Arc arc;
  arc.type = 4;
  arc.start = Pt(1, 0);
  arc.end = Pt(0, 1);
  arc.centre = Pt(0, 0);
  AFigur a(arc.CreateObject(), 0);
  EXPECT_EQ(a.subtype, 4);
  EXPECT_EQ(a.pointNr[0], arc.start);
  EXPECT_EQ(a.pointNr[1], arc.end);
  EXPECT_EQ(a.pointNr[2], arc.centre);
  EXPECT_EQ(a.pt[0], Punkt3D());  // without coordinates

  a.pen = 9;
  a.subtype = 3;
  a.UpdateFData();
  AFigur back(a.objNr, 1);
  EXPECT_EQ(back.pen, 9);
  EXPECT_EQ(back.subtype, 4);  // the subtype comes from the object table
  Ao::ByObject<Ao::Arc> record(a.objNr);
  EXPECT_EQ(record.object.type, 3);
}

// A new figure and a rewritten one carry the pen, the line type and the
// points of their used slots into the record of every subtype alike.
TEST_F(AFigurTest, NewAndRewrittenFiguresKeepPenLineTypeAndPoints) {
  struct Case {
    int32_t subtype;
    std::vector<int> slots;
  };
  const Case cases[] = {{1, {0, 1}}, {2, {0}}, {3, {0, 1, 2}}, {4, {0, 1, 2}}, {10, {0, 1, 3, 4}}};
  for (const Case& c : cases) {
    AFigur f = Carrier(c.subtype, {0, 0, 0}, {3, 0, 0}, {1, 1, 0});
    f.pt[3] = Punkt3D(1, 2, 0);
    f.pt[4] = Punkt3D(2, 2, 0);
    f.pen = 4;
    f.lineType = 6;
    const int32_t obj = f.PutFObjekt(1);
    ASSERT_GT(obj, 0) << c.subtype;
    AFigur made(obj, 1);
    EXPECT_EQ(made.pen, 4) << c.subtype;
    EXPECT_EQ(made.lineType, 6) << c.subtype;
    for (const int s : c.slots) EXPECT_EQ(made.pointNr[s], f.pointNr[s]) << c.subtype << " slot " << s;

    made.pen = 7;
    made.lineType = 2;
    for (const int s : c.slots) made.pointNr[s] = Pt(10 + s, 20, 0);
    made.UpdateFData();
    AFigur back(obj, 1);
    EXPECT_EQ(back.pen, 7) << c.subtype;
    EXPECT_EQ(back.lineType, 2) << c.subtype;
    for (const int s : c.slots) EXPECT_EQ(back.pointNr[s], made.pointNr[s]) << c.subtype << " slot " << s;
  }
}

TEST_F(AFigurTest, UnknownSubtypesAreReportedAndOtherClassesLoadEmpty) {
  MessageRecorder boxes;
  int32_t text = 0, wall = 0;
  NEWOBJ(text, 1, 11, 1, 0);
  NEWOBJ(wall, 2, 61, 1, 0);
  AFigur f(wall, 1);
  EXPECT_EQ(f.objNr, wall);
  EXPECT_EQ(f.subtype, 0);
  EXPECT_TRUE(boxes.boxes.empty());

  f.GetFData(text, 1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "AFigur::GetFData");
  EXPECT_EQ(boxes.boxes[0].text, "AFigur::GetFData (" + std::to_string(text) + ") subtype unbekannt: 11");

  EXPECT_EQ(f.PutFObjekt(1), 0);
  EXPECT_EQ(f.objNr, 0);
  EXPECT_EQ(boxes.boxes.back().caption, "AFigur::PutFObjekt");
  f.subtype = 11;
  EXPECT_EQ(f.Duplikat(), 0);
  EXPECT_EQ(boxes.boxes[boxes.boxes.size() - 2].caption, "AFigur::Duplikat");
  Trafo3D shift;
  f.MulMat(&shift);
  EXPECT_EQ(boxes.boxes.back().caption, "AFigur::MulMat");
  const size_t shown = boxes.boxes.size();
  f.MulMat(nullptr);
  EXPECT_EQ(boxes.boxes.size(), shown);
}

TEST_F(AFigurTest, NewFullCircleMakesTwoPointsAndHoldsTheStartTwice) {
  const int32_t before = PktMemCount();
  AFigur f = Carrier(5, {2, 0, 0}, {2, 0, 0}, {0, 0, 0});
  const int32_t obj = f.PutFObjekt(1);
  ASSERT_GT(obj, 0);
  EXPECT_EQ(PktMemCount(), before + 2);
  EXPECT_EQ(f.pointNr[1], f.pointNr[0]);
  EXPECT_EQ(Refs(f.pointNr[0]), 2);
  EXPECT_EQ(GETTYP(obj), 5);
  Ao::ByObject<Ao::Arc> arc(obj);
  EXPECT_EQ(arc.object.start, f.pointNr[0]);
  EXPECT_EQ(arc.object.end, f.pointNr[0]);
  EXPECT_EQ(arc.object.centre, f.pointNr[2]);

  AFigur b4p = Carrier(10, {0, 0, 0}, {3, 0, 0});
  b4p.pt[3] = Punkt3D(1, 1, 0);
  b4p.pt[4] = Punkt3D(2, 1, 0);
  const int32_t four = b4p.PutFObjekt(1);
  AFigur back(four, 1);
  EXPECT_EQ(back.pt[3], Punkt3D(1, 1, 0));
  EXPECT_EQ(back.pt[1], Punkt3D(3, 0, 0));
}

TEST_F(AFigurTest, DuplicatesSharePointsAndKeepListOrder) {
  const int32_t a = Line(0, 0, 1, 0), b = Line(1, 0, 1, 1), c = Line(1, 1, 0, 0);
  int32_t list = 0;
  for (int32_t obj : {c, b, a}) list = LISPUSH(list, obj);  // a, b, c
  const int32_t start = AFigur(a, 0).pointNr[0];
  const int32_t refs = Refs(start);
  int32_t copies = 0;
  EXPECT_EQ(DUPFIGLIS(list, copies), copies);
  std::vector<int32_t> got;
  int32_t cursor = copies, v = 0;
  while (MemListNext(cursor, v)) got.push_back(v);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(AFigur(got[0], 0).pointNr[0], start);
  EXPECT_EQ(AFigur(got[1], 1).pt[1], Punkt3D(1, 1, 0));
  EXPECT_EQ(AFigur(got[2], 1).pt[1], Punkt3D(0, 0, 0));
  EXPECT_EQ(Refs(start), refs + 1);
  int32_t one = 0;
  EXPECT_GT(DUPFIG(a, one), 0);
  EXPECT_EQ(Refs(start), refs + 2);
  int32_t none = 0;
  EXPECT_EQ(DUPFIGLIS(0, none), 0);
}

TEST_F(AFigurTest, LengthsAndRadii) {
  EXPECT_NEAR(Carrier(3, {1, 0, 0}, {-1, 0, 0}, {0, 0, 0}).Length(), std::numbers::pi, 1e-12);
  EXPECT_NEAR(Carrier(4, {1, 0, 0}, {-1, 0, 0}, {0, 0, 0}).Length(), std::numbers::pi, 1e-12);
  EXPECT_NEAR(Carrier(3, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}).Length(), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(Carrier(4, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}).Length(), 3 * std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(Carrier(5, {2, 0, 0}, {2, 0, 0}, {0, 0, 0}).Length(), 4 * std::numbers::pi, 1e-12);
  EXPECT_EQ(Carrier(3, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}).Length(), 0);
  EXPECT_DOUBLE_EQ(Carrier(1, {0, 0, 0}, {3, 4, 12}).Length(), 13);
  EXPECT_EQ(Carrier(2, {0, 0, 0}, {3, 4, 12}).Length(), 0);
  EXPECT_EQ(Carrier(1, {0, 0, 0}, {3, 4, 12}).Radius(), 0);
  EXPECT_DOUBLE_EQ(Carrier(3, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}).Radius(), 1);
}

TEST_F(AFigurTest, OffsetsMoveToTheRightOfTheDirection) {
  AFigur out;
  ASSERT_EQ(Carrier(1, {0, 0, 0}, {4, 0, 0}).Offset(2, out), 1);
  EXPECT_EQ(out.pt[0], Punkt3D(0, -2, 0));
  EXPECT_EQ(out.pt[1], Punkt3D(4, -2, 0));
  const AFigur ccw = Carrier(3, {2, 0, 0}, {0, 2, 0}, {0, 0, 0});
  EXPECT_EQ(ccw.Offset(-3, out), 0);
  EXPECT_EQ(out.pt[0], ccw.pt[0]);
  ASSERT_EQ(ccw.Offset(-2, out), 1);
  EXPECT_EQ(out.pt[0], Punkt3D(0, 0, 0));
  EXPECT_EQ(out.pt[1], Punkt3D(0, 0, 0));
  AFigur cw = ccw;
  cw.subtype = 4;
  ASSERT_EQ(cw.Offset(1, out), 1);
  EXPECT_DOUBLE_EQ(out.Radius(), 1);
  EXPECT_EQ(Carrier(2, {0, 0, 0}, {0, 0, 0}).Offset(1, out), 0);
}

TEST_F(AFigurTest, SweepBetweenAndSideTests) {
  const AFigur line = Carrier(1, {0, 0, 0}, {4, 0, 0});
  EXPECT_EQ(line.InSweep({2, 0, 0}), 1);
  EXPECT_EQ(line.InSweep({4.0000005, 0, 0}), 1);
  EXPECT_EQ(line.InSweep({5, 0, 0}), 0);
  EXPECT_EQ(line.Side(2, 1), -1);
  EXPECT_EQ(line.Side(2, -1), 1);
  EXPECT_EQ(line.IsBetween({1, 0, 0}, {2, 0, 0}), 1);
  EXPECT_EQ(line.IsBetween({3, 0, 0}, {2, 0, 0}), 0);

  const AFigur ccw = Carrier(3, {1, 0, 0}, {0, 1, 0}, {0, 0, 0});
  const double h = std::sqrt(0.5);
  EXPECT_EQ(ccw.InSweep({h, h, 0}), 1);
  EXPECT_EQ(ccw.InSweep({-h, -h, 0}), 0);
  EXPECT_EQ(ccw.Side(2, 0), 1);
  EXPECT_EQ(ccw.Side(0.5, 0), -1);
  EXPECT_EQ(ccw.Side(0, 1), 0);
  EXPECT_EQ(ccw.IsBetween({h, h, 0}, {0, 1, 0}), 1);
  EXPECT_EQ(ccw.IsBetween({h, h, 0}, {1, 0, 0}), 0);  // the limit is the start
  AFigur cw = ccw;
  cw.subtype = 4;
  EXPECT_EQ(cw.InSweep({-h, -h, 0}), 1);
  EXPECT_EQ(cw.Side(2, 0), -1);
  EXPECT_EQ(Carrier(5, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}).InSweep({-1, 0, 0}), 1);
  EXPECT_EQ(Carrier(2, {1, 0, 0}, {1, 0, 0}).InSweep({1, 0, 0}), 0);
}

TEST_F(AFigurTest, IntersectionsOnTheFiguresAndNearestToTheReference) {
  const AFigur a = Carrier(1, {0, 0, 0}, {4, 4, 8});
  const AFigur b = Carrier(1, {0, 4, 0}, {4, 0, 0});
  Punkt3D out;
  ASSERT_EQ(AFigurIntersect(6, a, b, {}, out), 1);
  EXPECT_NEAR(out.x, 2, 1e-12);
  EXPECT_NEAR(out.y, 2, 1e-12);
  EXPECT_EQ(out.z, 0);
  ASSERT_EQ(AFigurIntersect(7, a, b, {}, out), 1);
  EXPECT_NEAR(out.z, 4, 1e-12);  // interpolated along A
  const AFigur shortB = Carrier(1, {0, 4, 0}, {1, 3, 0});
  EXPECT_EQ(AFigurIntersect(4, a, shortB, {}, out), 0);
  EXPECT_EQ(AFigurIntersect(0, a, shortB, {}, out), 1);
  const AFigur parallel = Carrier(1, {0, 1, 0}, {4, 5, 0});
  EXPECT_EQ(AFigurIntersect(0, a, parallel, {}, out), 0);

  const AFigur across = Carrier(1, {-5, 0, 0}, {5, 0, 0});
  const AFigur circle = Carrier(5, {2, 0, 0}, {2, 0, 0}, {0, 0, 0});
  ASSERT_EQ(AFigurIntersect(0, across, circle, {-10, 1, 0}, out), 1);
  EXPECT_NEAR(out.x, -2, 1e-12);
  ASSERT_EQ(AFigurIntersect(0, across, circle, {10, 1, 0}, out), 1);
  EXPECT_NEAR(out.x, 2, 1e-12);
  Punkt3D p1, p2;
  int n = 0;
  AFigur::IntersectCarriers(circle, circle, p1, p2, n);
  EXPECT_EQ(n, -1);
  AFigur::IntersectCarriers(across, across, p1, p2, n);
  EXPECT_EQ(n, -1);
}

TEST_F(AFigurTest, TransformsOnlyTheUsedSlots) {
  AFigur f = Carrier(1, {1, 0, 0}, {2, 0, 0});
  f.pt[2] = Punkt3D(9, 9, 9);
  const AFigur before = f;
  f.MulMat(nullptr);
  EXPECT_EQ(f.pt[0], before.pt[0]);
  Trafo3D t;
  t.m[3] = 10;  // translation x
  f.MulMat(&t);
  EXPECT_EQ(f.pt[0], Punkt3D(11, 0, 0));
  EXPECT_EQ(f.pt[1], Punkt3D(12, 0, 0));
  EXPECT_EQ(f.pt[2], Punkt3D(9, 9, 9));
}
