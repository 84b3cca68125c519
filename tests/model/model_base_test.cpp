#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "model/AObj.h"
#include "model/KernelAccess.h"
#include "model/ObjRef.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/StoreChanges.h"
#include "store/StoreTestEnv.h"

#include <optional>
#include <set>

namespace {

// A line-like figure kind of this test: Geo fields, then two point numbers.
class TestLine : public Ao::Geo {
 public:
  TestLine() = default;
  explicit TestLine(ObjRef* r) { Load(r); }
  int32_t RecordSize() const override { return 24; }
  int32_t GetPar(int32_t code) const {
    switch (code) {
      case 2: return pen;
      case 3: return lineType;
      default: return -1;
    }
  }
  bool SetPar(int32_t code, int32_t value) {
    switch (code) {
      case 2: pen = static_cast<int16_t>(value); return true;
      case 3: lineType = static_cast<int16_t>(value); return true;
      default: return false;
    }
  }
  int32_t start = 0;
  int32_t end = 0;

 protected:
  void Fields(Ao::RecordIO& io) override {
    Geo::Fields(io);
    io.Field<16>(start);
    io.Field<20>(end);
  }
};

// A larger kind with an int16, a double and an array.
class BodyKind : public Ao::OTyp {
 public:
  int32_t RecordSize() const override { return 48; }
  int16_t layer = 0;
  int32_t lists[4] = {};
  double height = 0;

 protected:
  void Fields(Ao::RecordIO& io) override {
    io.Field<8>(layer);
    io.Array<12>(lists);
    io.Field<32>(height);
  }
};

class BadLayout : public Ao::OTyp {
 public:
  int32_t RecordSize() const override { return 16; }
  int32_t a = 0, b = 0;

 protected:
  void Fields(Ao::RecordIO& io) override {
    io.Field<12>(a);
    io.Field<16>(b);  // beyond the record
  }
};

class ModelBaseTest : public StoreTest {};

TEST_F(ModelBaseTest, StoredRecordHasTheKindsLayoutAndLoadsBack) {
  TestLine line;
  line.pen = 7;
  line.lineType = -3;
  line.start = 11;
  line.end = 12;
  const int32_t h = line.Store();
  ASSERT_GT(h, 0);
  uint8_t bytes[24] = {};
  ASSERT_EQ(MemGetBytes(h, bytes, 24), 24);
  int16_t pen = 0, lt = 0;
  int32_t end = 0;
  std::memcpy(&pen, bytes + 8, 2);
  std::memcpy(&lt, bytes + 10, 2);
  std::memcpy(&end, bytes + 20, 4);
  EXPECT_EQ(pen, 7);
  EXPECT_EQ(lt, -3);
  EXPECT_EQ(end, 12);
  ObjRef r = ObjRef::ForRecord(h);
  TestLine back(&r);
  EXPECT_EQ(back.ref, &r);
  EXPECT_EQ(back.start, 11);
  EXPECT_EQ(back.refCount, 1);
  EXPECT_FALSE(back.HasLayoutFault());
}

TEST_F(ModelBaseTest, LoadingAShorterRecordKeepsTheRest) {
  TestLine line;
  line.start = 5;
  const int32_t h = line.Store();
  BodyKind body;
  body.height = 2.5;
  body.lists[3] = 9;
  ObjRef r = ObjRef::ForRecord(h);
  EXPECT_EQ(body.Load(&r), 24);
  EXPECT_EQ(body.lists[1], 5);  // offset 16 of the line record
  EXPECT_EQ(body.lists[3], 9);
  EXPECT_EQ(body.height, 2.5);
  // An update through a record of another size changes nothing.
  body.lists[1] = 99;
  body.Update();
  ObjRef r2 = ObjRef::ForRecord(h);
  TestLine again(&r2);
  EXPECT_EQ(again.start, 5);
}

TEST_F(ModelBaseTest, HandleZeroLoadsNothingAndGeoStoresNothing) {
  TestLine line;
  line.start = 3;
  ObjRef none;
  EXPECT_EQ(line.Load(&none), 0);
  EXPECT_EQ(line.start, 3);
  Ao::Geo geo;
  EXPECT_EQ(geo.Store(), 0);
  BadLayout bad;
  EXPECT_TRUE(bad.HasLayoutFault());
  EXPECT_EQ(bad.Store(), 0);
}

TEST_F(ModelBaseTest, ReferenceReadsTheTableAndClearKeepsTheHandle) {
  int32_t obj = 0;
  NEWOBJ(obj, 2, 61, 1, 42);
  ObjRef r(obj, 7);
  EXPECT_EQ(r.objClass, 2);
  EXPECT_EQ(r.typeCode, 61);
  EXPECT_EQ(r.activity, 1);
  EXPECT_EQ(r.recordHandle, 42);
  EXPECT_EQ(r.extra, 7);
  EXPECT_EQ(r.IsWand(), 1);
  int32_t other = 0;
  NEWOBJ(other, 3, 3, 1, 43);
  r.Assign(other);
  EXPECT_EQ(r.extra, 7);
  EXPECT_EQ(r.IsMZug(), 1);
  r.Clear();
  EXPECT_EQ(r.objectNumber, 0);
  EXPECT_EQ(r.TypeWord(), 0);
  EXPECT_EQ(r.extra, 0);
  EXPECT_EQ(r.recordHandle, 43);
  ObjRef w(obj, 0);
  w.SetType(3);
  w.activity = -2;
  w.Put();
  int32_t c, t, a, rec;
  GETOBJ(obj, c, t, a, rec);
  EXPECT_EQ(t, 3);
  EXPECT_EQ(a, -2);
  // No object: nothing read.
  for (const int32_t none : {0, -1}) {
    const ObjRef n(none, 5);
    EXPECT_EQ(n.objectNumber, none);
    EXPECT_EQ(n.TypeWord(), 0);
    EXPECT_EQ(n.recordHandle, 0);
    EXPECT_EQ(n.extra, 5);
  }
  // Entries resident or spilled, marked or not, read with or without a
  // trace: the same reference (the fourth type byte too, the handle without
  // its mark), and the trace sees each read.
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t resident = static_cast<int32_t>(IdxMemFrameInfo().resident);
  const int32_t type = MakeIdxType(2, 61, 1) | (0x5A << 24);
  for (int32_t i = 1; i <= resident + 1; ++i) IDXNEU(100 + i, type);
  IDXMARK(1);
  IDXMARK(resident + 1);
  struct Trace : tirk::store::ReadTrace {
    int reads = 0;
    void Read(tirk::store::StoreKind store, int32_t, int32_t) override { reads += store == tirk::store::StoreKind::kObjects; }
  } trace;
  for (const bool traced : {false, true}) {
    std::optional<tirk::store::ScopedReadTrace> scope;
    if (traced) scope.emplace(&trace);
    for (const int32_t n : {1, resident - 1, resident, resident + 1}) {
      trace.reads = 0;
      const ObjRef ref(n, 9);
      EXPECT_EQ(trace.reads, traced ? 1 : 0) << n;
      EXPECT_EQ(ref.objectNumber, n);
      EXPECT_EQ(ref.recordHandle, 100 + n);
      EXPECT_EQ(ref.TypeWord(), type) << n;
      EXPECT_EQ(ref.extra, 9);
    }
  }
}

TEST_F(ModelBaseTest, PlanarKindsTable) {
  std::set<int> planar = {5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 64, 69, 70, 71, 73, 74};
  ObjRef r;
  for (int cls = 1; cls <= 6; ++cls)
    for (int t = 0; t < 128; ++t) {
      r.objClass = static_cast<int8_t>(cls);
      r.typeCode = static_cast<int8_t>(t);
      EXPECT_EQ(r.IsPlanarKind(), cls == 2 && planar.count(t) ? 1 : 0) << cls << "/" << t;
    }
}

TEST(ModelBase, UnpackColourOfZero) {
  float r, g, b, f;
  UnpackColour(0, r, g, b, f);
  EXPECT_FLOAT_EQ(r, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(b, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(f, 128.0f);
  UnpackColour(static_cast<int32_t>(0x7F7F7F80u), r, g, b, f);  // -128, 127, 127, 127
  EXPECT_FLOAT_EQ(r, 0.0f);
  EXPECT_FLOAT_EQ(g, 1.0f);
  EXPECT_FLOAT_EQ(f, 255.0f);
}

TEST_F(ModelBaseTest, AccessorsReachTheRecordThroughTheKernel) {
  ClearKindRoutines();
  KindRoutines r;
  r.getAtt = Ao::GetAttRoutine<TestLine>;
  r.putAtt = Ao::PutAttRoutine<TestLine>;
  r.delRec = Ao::DelRecRoutine<TestLine>;
  RegisterKindRoutines(ElementKind::Line, r);
  TestLine line;
  line.pen = 4;
  int32_t obj = 0;
  Ao::PutObject(line, 1, 1, obj);
  EXPECT_EQ(GETATT(obj, 2), 4);
  EXPECT_EQ(GETATT(obj, 0), 1);
  PUTATT(obj, 3, 6);
  EXPECT_EQ(GETATT(obj, 3), 6);
  // An unknown code leaves the record byte for byte.
  ObjRef ref(obj, 0);
  uint8_t before[24], after[24];
  MemGetBytes(ref.recordHandle, before, 24);
  PUTATT(obj, 17, 1);
  MemGetBytes(ref.recordHandle, after, 24);
  EXPECT_EQ(std::memcmp(before, after, 24), 0);
  EXPECT_EQ(GETATT(obj, 17), -1);
  EXPECT_EQ(GETATT(obj, 18), obj);
  ClearKindRoutines();
}

}  // namespace

#include "model/AoBemassung.h"

namespace {

TEST_F(ModelBaseTest, DimensionRecordsHaveTheirLayout) {
  int32_t h = 0;
  EXPECT_EQ(PUTHK(h, -1, 5, 10, 11, 12, 13, 14, 15, 16), h);
  uint8_t b[48] = {};
  ASSERT_EQ(MemGetBytes(h, b, 48), 44);
  int16_t a1 = 0;
  int32_t v7 = 0, last = -1;
  std::memcpy(&a1, b + 8, 2);
  std::memcpy(&v7, b + 36, 4);
  std::memcpy(&last, b + 40, 4);
  EXPECT_EQ(a1, -1);
  EXPECT_EQ(v7, 16);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(PUTMK(h, 3, 4, 20, 21, 22, 23, 24, 25), h);
  ASSERT_EQ(MemGetBytes(h, b, 48), 40);
  int32_t v6 = 0;
  std::memcpy(&v6, b + 32, 4);
  EXPECT_EQ(v6, 25);
}

}  // namespace
