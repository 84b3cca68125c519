#include "KernelTestEnv.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

#include <vector>

namespace {

// A list holding the values in this order from its head.
int32_t Make(const std::vector<int32_t>& values) { return NewList(values); }

using V = std::vector<int32_t>;

TEST_F(KernelTest, WalkersAcceptTheEmptyList) {
  for (int32_t empty : {0, -3}) {
    EXPECT_EQ(LENLIS(empty), 0);
    EXPECT_EQ(LASTLIS(empty), 0);
    EXPECT_EQ(FINDLIS(empty, 1), 0);
    EXPECT_EQ(KOPLIS(empty), 0);
    int32_t l = empty;
    REMLIS(l, 1);
    REVLIS(l);
    EXPECT_LE(l, 0);
    DELLIS(l);
    EXPECT_EQ(l, 0);
  }
}

TEST_F(KernelTest, RemovingTakesOnlyTheFirstMatch) {
  int32_t l = Make({4, 5, 6, 5});
  REMLIS(l, 5);
  EXPECT_EQ(ListValues(l), (V{4, 6, 5}));
  REMLIS(l, 4);
  EXPECT_EQ(ListValues(l), (V{6, 5}));
  REMLIS(l, 9);
  EXPECT_EQ(ListValues(l), (V{6, 5}));
  EXPECT_EQ(LENLIS(l), 2);
  EXPECT_EQ(LASTLIS(l), 5);
}

TEST_F(KernelTest, RotationTable) {
  const struct {
    int32_t n;
    V expected;
  } cases[] = {
      {2, {3, 4, 5, 1, 2}}, {-2, {4, 5, 1, 2, 3}}, {5, {1, 2, 3, 4, 5}},
      {7, {1, 2, 3, 4, 5}}, {0, {1, 2, 3, 4, 5}},  {-5, {1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    int32_t l = Make({1, 2, 3, 4, 5});
    ROTLIS(l, c.n);
    EXPECT_EQ(ListValues(l), c.expected) << c.n;
  }
}

TEST_F(KernelTest, ArrayAndListConvertBothWays) {
  int32_t l = 0;
  for (int32_t v : {1, 2, 3}) l = LISPUSH(l, v);  // [3, 2, 1]
  int32_t arr[3] = {};
  int32_t count = 0;
  LIS2ARR(arr, 3, l, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(V(arr, arr + 3), (V{1, 2, 3}));
  LIS2ARR(arr, 2, l, count);
  EXPECT_EQ(count, -1);
  int32_t back = 0;
  const int32_t in[4] = {7, 8, 9, 10};
  ARR2LIS(in, 4, back);
  int32_t out[6] = {};
  LIS2ARR(out, 6, back, count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(V(out, out + 4), V(in, in + 4));
}

TEST_F(KernelTest, CleaningRemovesMarkedObjectsKeepingOrder) {
  int32_t objs[5];
  for (int32_t& o : objs) o = IDXNEU(1, 0);  // a mark needs a record handle
  int32_t l = Make({objs[0], objs[1], objs[2], objs[3], objs[4]});
  IDXMARK(objs[0]);
  IDXMARK(objs[2]);
  IDXMARK(objs[4]);
  BEREINLIS(l, 1);
  EXPECT_EQ(ListValues(l), (V{objs[1], objs[3]}));
  int32_t all = Make({objs[0], objs[2]});
  BEREINLIS(all, 0);
  EXPECT_EQ(all, 0);
  // Keep 0 freed the entries: the next new entry reuses one.
  const int32_t reused = IDXNEU(1, 0);
  EXPECT_TRUE(reused == objs[0] || reused == objs[2]);
}

// Kind routines that answer from a table of records.
int32_t g_testAnswer[8];
int32_t g_copyBase = 1000;
int32_t TestErs(int32_t& rec) { return g_testAnswer[rec]; }
int32_t Copy(int32_t&, int32_t& rec, int32_t&) { return rec == 3 ? 0 : g_copyBase + rec; }

TEST_F(KernelTest, ListOperationsPassHiddenObjectsBy) {
  KindRoutines r;
  r.testErs = TestErs;
  r.kop = Copy;
  RegisterKindRoutines(ElementKind::Voll, r);
  int32_t a = 0, b = 0, c = 0, d = 0;
  NEWOBJ(a, 2, 1, 1, 1);
  NEWOBJ(b, 2, 1, -1, 2);
  NEWOBJ(c, 2, 1, 1, 3);
  NEWOBJ(d, 2, 1, 1, 4);
  g_testAnswer[1] = 1;
  g_testAnswer[2] = 1;
  EXPECT_EQ(TESTERSLIS(Make({b, a, c})), 1);
  g_testAnswer[1] = 0;
  EXPECT_EQ(TESTERSLIS(Make({b})), 0);
  EXPECT_EQ(TESTERSLIS(Make({a, b})), 0);
  // Copies in input order; a copy of 0 or less contributes nothing.
  EXPECT_EQ(ListValues(KOPOBJLIS(Make({a, b, c, d}))), (V{1001, 1004}));
}

}  // namespace
