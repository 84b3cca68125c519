#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/AoPoint.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "kernel/element_file.h"
#include "store/IdxMem.h"
#include "support/TempFile.h"

#include <filesystem>

namespace {

class FiguresTest : public ModelObjectTest {};

TEST_F(FiguresTest, LineAndPointRecordsHaveTheirSizesAndLoadBack) {
  const int32_t pts[2] = {11, 12};
  int32_t obj = 0;
  PUTLIN(obj, 5, -1, pts);
  ASSERT_GT(obj, 0);
  int32_t cls, type, act, record;
  GETOBJ(obj, cls, type, act, record);
  EXPECT_EQ(cls, 1);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(act, 1);
  uint8_t bytes[64];
  EXPECT_EQ(MemGetBytes(record, bytes, 64), Ao::Line::kRecordSize);
  int32_t second = 0;
  std::memcpy(&second, bytes + 20, 4);
  EXPECT_EQ(second, 12);
  int32_t pen = 0, lt = 0, back[2] = {};
  GETLIN(record, pen, lt, back);
  EXPECT_EQ(pen, 5);
  EXPECT_EQ(lt, -1);
  EXPECT_EQ(back[1], 12);

  PUTPUNKT(obj, 3, 4, 77);
  GETOBJ(obj, cls, type, act, record);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(MemGetBytes(record, bytes, 64), Ao::Point::kRecordSize);
  int32_t p = 0;
  GETPUNKT(record, pen, lt, p);
  EXPECT_EQ(p, 77);
  SETPUNKT(record, pen, lt, 78);
  GETPUNKT(record, pen, lt, p);
  EXPECT_EQ(p, 78);
  EXPECT_FALSE(Ao::Line().HasLayoutFault());
  EXPECT_FALSE(Ao::Point().HasLayoutFault());
}

TEST_F(FiguresTest, SharedLineIsFreedOnlyByItsLastHolder) {
  const int32_t a = NewPoint(0, 0, 0), b = NewPoint(1, 0, 0);
  int32_t ra0, ua0;
  Counts(a, ra0, ua0);
  const int32_t obj = NewLine(a, b);
  const int32_t record = Record(obj);
  REFLIN(record);
  Ao::ByHandle<Ao::Line> l(record);
  EXPECT_EQ(l.object.refCount, 2);
  EXPECT_EQ(l.object.activeCount, 2);

  int32_t kept = -1;
  EXPECT_EQ(DELLIN(record, kept), 0);
  EXPECT_EQ(kept, 1);
  Ao::ByHandle<Ao::Line> after(record);
  EXPECT_EQ(after.object.refCount, 1);
  EXPECT_EQ(after.object.activeCount, 1);
  int32_t ra, ua;
  Counts(a, ra, ua);
  EXPECT_EQ(ra, ra0 + 1);
  EXPECT_EQ(ua, ua0 + 1);

  EXPECT_EQ(DELLIN(record, kept), 1);
  EXPECT_EQ(kept, 0);
}

TEST_F(FiguresTest, ActivityStepsMoveThePointUsesOnlyAcrossZero) {
  const int32_t a = NewPoint(0, 0, 0), b = NewPoint(2, 0, 0);
  const int32_t record = Record(NewLine(a, b));
  int32_t r0, u0, r, u;
  Counts(b, r0, u0);
  EINAUSLIN(record, -1);
  Counts(b, r, u);
  EXPECT_EQ(u, u0 - 1);
  EXPECT_EQ(r, r0);
  EINAUSLIN(record, 1);
  Counts(b, r, u);
  EXPECT_EQ(u, u0);
  EINAUSLIN(record, 2);
  Counts(b, r, u);
  EXPECT_EQ(u, u0);
  Ao::ByHandle<Ao::Line> l(record);
  EXPECT_EQ(l.object.activeCount, 3);
}

TEST_F(FiguresTest, PointFigureFollowsTheSameCounts) {
  const int32_t a = NewPoint(1, 1, 1);
  Ao::Point pf;
  pf.point = a;
  int32_t r0, u0, r, u;
  Counts(a, r0, u0);
  const int32_t record = Record(pf.Insert());
  Counts(a, r, u);
  EXPECT_EQ(r, r0 + 1);
  EXPECT_EQ(u, u0 + 1);
  EINAUSPUNKT(record, -1);
  int32_t kept = 0;
  EXPECT_EQ(DELPUNKT(record, kept), 1);
  Counts(a, r, u);
  // An inactive figure had given its use up already: only the reference goes.
  EXPECT_EQ(r, r0);
  EXPECT_EQ(u, u0);
}

// Point figures and four-point arcs under a manipulation, as a solid's apex
// and a curved wall's edges go through it: copied onto moved points, moved
// in place, and found when one of their points was replaced.
TEST_F(FiguresTest, PointFiguresAndFourPointArcsFollowAManipulation) {
  int32_t apex = 0;
  PUTPUNKT(apex, 3, 1, NewPoint(1, 2, 3));
  MANPINIT();
  CALLG.manip.mode = 4;
  KernelIdentity(CALLG.manip.matrix);
  CALLG.manip.matrix[14] = -2;
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
  const int32_t copy = KOPOBJ(apex);
  ASSERT_GT(copy, 0);
  ASSERT_NE(copy, apex);
  int32_t pen = 0, lineType = 0, moved = 0, kept = 0;
  GETPUNKT(Record(copy), pen, lineType, moved);
  GETPUNKT(Record(apex), pen, lineType, kept);
  EXPECT_EQ(pen, 3);
  double x, y, z;
  PKTGET(moved, x, y, z);
  EXPECT_EQ(z, 1.0);
  PKTGET(kept, x, y, z);
  EXPECT_EQ(z, 3.0);
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
  const int32_t selection = LISPUSH(0, apex);
  TRAFOBJLIS(selection);
  ERSOBJLIS2(selection);
  GETPUNKT(Record(apex), pen, lineType, moved);
  EXPECT_NE(moved, kept);
  PKTGET(moved, x, y, z);
  EXPECT_EQ(z, 1.0);

  PKTSETTAG(0, 0);
  const int32_t record = Record(apex);
  EXPECT_EQ(TESTERSELE(1, 2, record), 0);
  PKTSETTAG(moved, NewPoint(9, 9, 9));
  EXPECT_EQ(TESTERSELE(1, 2, record), 1);

  const int32_t arcPoints[4] = {NewPoint(0, 0, 0), NewPoint(1, 1, 0), NewPoint(2, 1, 0), NewPoint(3, 0, 0)};
  int32_t arc = 0;
  PUTBOGEN4P(arc, 1, 1, arcPoints);
  PKTSETTAG(0, 0);
  EXPECT_EQ(TESTERSELE(1, 10, Record(arc)), 0);
  PKTSETTAG(arcPoints[2], NewPoint(9, 9, 9));  // an inner point alone
  EXPECT_EQ(TESTERSELE(1, 10, Record(arc)), 1);
}

TEST_F(FiguresTest, DrawAndDumpOfALine) {
  const int32_t pts[2] = {21, 22};
  int32_t obj = 0;
  PUTLIN(obj, 1, 1, pts);
  ObjRef r(obj, 0);
  Ao::Line line(&r);
  VisitorGraf g;
  Log().mask = 8;
  line.Draw(g);
  EXPECT_TRUE(Log().lines.empty());
  Log().mask = 2;
  line.Draw(g);
  ASSERT_EQ(Log().lines.size(), 1u);
  EXPECT_EQ(Log().lines[0], std::make_pair(21, 22));
  VisitorDump d;
  line.Dump(d);
  EXPECT_EQ(Log().dumpedPoints, (std::vector<int32_t>{21, 22}));
  Ao::Point p;
  p.Draw(g);
  EXPECT_EQ(Log().lines.size(), 1u);
}

TEST_F(FiguresTest, SharedLineIsWrittenOnceThenByItsNumber) {
  const TempFile tempFile("figures_write", ".bin");
  const auto& path = tempFile.Path();
  CadFile file(path, "wb+");
  static CadFile* current = nullptr;
  current = &file;
  static VisitorWrite writer;
  Ao::ModelVisitorOps ops = RecordingOps();
  ops.currentWriter = []() -> VisitorWrite* { return &writer; };
  ops.writerFile = [](VisitorWrite&) { return current; };
  ops.writePoint = [](VisitorWrite&, int32_t point) { current->WriteInt(point); };
  Ao::SetModelVisitorOps(ops);
  CELEM.recordCounter = 0;
  IdxMemNewStamp(1);
  const int32_t pts[2] = {3, 4};
  int32_t obj = 0;
  PUTLIN(obj, 6, 2, pts);
  EXPECT_EQ(SICHLIN(0, obj, 0), 0);
  EXPECT_EQ(SICHLIN(0, obj, 0), 0);
  file.Rewind();
  std::vector<int32_t> words;
  for (int i = 0; i < 8; ++i) words.push_back(file.ReadInt());
  EXPECT_EQ(words, (std::vector<int32_t>{21, 1, 6, 2, 3, 4, 21, 1}));
}

}  // namespace
