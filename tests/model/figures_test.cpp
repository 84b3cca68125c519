#include "model/AoLine.h"
#include "model/AoPoint.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "model/FileStandIns.h"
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
  Ao::standin::ResetElementNumbers();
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
