#include "store/IdxMem.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "store/MemMem.h"
#include "store/ReaderMaps.h"
#include "store/StoreChanges.h"
#include "store/StoreTestEnv.h"

namespace {

using IdxMemTest = StoreTest;

int32_t New(int32_t data = 1) { return IDXNEU(data, MakeIdxType(2, 7, 1)); }

TEST_F(IdxMemTest, FreedNumbersAreReusedLastInFirstOut) {
  EXPECT_EQ(New(), 1);
  EXPECT_EQ(New(), 2);
  EXPECT_EQ(New(), 3);
  IDXLOES(2);
  EXPECT_EQ(New(), 2);
  IDXLOES(3);
  IDXLOES(2);
  EXPECT_EQ(New(), 2);
  EXPECT_EQ(New(), 3);
  EXPECT_EQ(New(), 4);
}

// While the check is off (a read maps its file's numbers), a record given
// up keeps its slot: the number that mapped it names a freed record, not
// one made later in the read. The check on again, the slots are taken
// again, those given up during the read first.
TEST_F(IdxMemTest, NumbersGivenUpDuringAReadAreTakenAgainAfterIt) {
  for (int i = 0; i < 4; ++i) New();
  IDXLOES(1);
  IdxMemNewStamp(0);
  IDXSETCHECK(0);
  const int32_t read = New();
  EXPECT_EQ(read, 1);
  ASSERT_TRUE(IdxMemMapNumber(7, 3));
  IDXLOES(3);
  IDXLOES(read);
  EXPECT_EQ(New(), 5);
  EXPECT_EQ(IdxMemMappedObject(7), -1);
  IDXSETCHECK(1);
  EXPECT_EQ(New(), 1);
  EXPECT_EQ(New(), 3);
  EXPECT_EQ(New(), 6);
}

TEST_F(IdxMemTest, RecordReadsBackWithoutItsMark) {
  const int32_t type = MakeIdxType(3, 200, 9) | (0x5A << 24);
  const int32_t n = IDXNEU(1234, type);
  int32_t data = 0, t = 0;
  EXPECT_EQ(IDXGET(n, data, t), 1234);
  EXPECT_EQ(t, type);  // byte for byte, the fourth byte too
  EXPECT_EQ(IDXISMARK(n), -1);
  EXPECT_EQ(IdxMemIsMarked(n), 0);
  IDXMARK(n);
  EXPECT_EQ(IDXISMARK(n), 1);
  EXPECT_EQ(IdxMemIsMarked(n), 1);
  EXPECT_EQ(IDXGET(n, data, t), 1234);
  IdxMemSetMark(n, 0);
  EXPECT_EQ(IDXISMARK(n), -1);
}

// Counts every read a store notes.
struct CountingTrace : tirk::store::ReadTrace {
  int reads = 0;
  void Read(tirk::store::StoreKind, int32_t, int32_t) override { ++reads; }
};

TEST_F(IdxMemTest, AskingAheadForARecordReadsChangesAndFaultsNothing) {
  const int32_t words[] = {7, 8, 9};
  int32_t record = 0;
  MEMPUTI(record, words, 3);
  const int32_t kept = New(record);
  const int32_t freed = New(record);
  const int32_t marked = New(record);
  const int32_t empty = New(0);
  IDXMARK(marked);
  IDXLOES(freed);
  CountingTrace trace;
  const uint64_t changes = tirk::store::StoreChangeCount();
  {
    tirk::store::ScopedReadTrace scope(&trace);
    for (int32_t n : {kept - 1, kept, freed, marked, empty, 0, -1, -2, INT32_MAX, INT32_MIN})
      for (int32_t count : {0, 1, 2, 5, -1, INT32_MAX}) IdxMemPrefetchFollowing(n, count);
  }
  // The look ahead's peek at an entry: objects in use only, a mark left out.
  int32_t data = 0, type = 0;
  {
    tirk::store::ScopedReadTrace scope(&trace);
    for (int32_t n : {kept, marked}) {
      data = type = -5;
      EXPECT_TRUE(IdxMemPeek(n, data, type)) << n;
      EXPECT_EQ(data, record) << n;
      EXPECT_EQ(type, MakeIdxType(2, 7, 1)) << n;
    }
    EXPECT_TRUE(IdxMemPeek(empty, data, type));
    EXPECT_EQ(data, 0);
    for (int32_t n : {freed, 0, -1, empty + 1, INT32_MAX, INT32_MIN}) EXPECT_FALSE(IdxMemPeek(n, data, type)) << n;
  }
  EXPECT_EQ(trace.reads, 0);
  EXPECT_EQ(tirk::store::StoreChangeCount(), changes);
  EXPECT_EQ(IDXGET(kept, data, type), record);
  EXPECT_EQ(IDXISMARK(marked), 1);
}

TEST_F(IdxMemTest, ZeroHandleCannotCarryAMark) {
  const int32_t n = New(0);
  IDXMARK(n);
  EXPECT_EQ(IDXISMARK(n), -1);
}

TEST_F(IdxMemTest, NegativeDataMarksAndClearsTheFourthTypeByte) {
  const int32_t n = IDXNEU(5, MakeIdxType(1, 2, 3) | (0x7F << 24));
  IDXPUTDAT(n, -9);
  int32_t data = 0, type = 0;
  EXPECT_EQ(IDXGET(n, data, type), 9);
  EXPECT_EQ(IDXISMARK(n), 1);
  EXPECT_EQ(type, MakeIdxType(1, 2, 3));
  IDXPUTTYP(n, MakeIdxType(4, 5, 6));
  IdxMemGet(n, data, type);
  EXPECT_EQ(type, MakeIdxType(4, 5, 6));
}

TEST_F(IdxMemTest, MarkListMarksEveryListedObject) {
  const int32_t a = New(10), b = New(11), c = New(12);
  int32_t list = 0;
  list = LISPUSH(list, a);
  list = LISPUSH(list, c);
  IdxMarkList(list, 1);
  EXPECT_EQ(IdxMemIsMarked(a) + IdxMemIsMarked(b) + IdxMemIsMarked(c), 2);
  EXPECT_EQ(IdxMemIsMarked(b), 0);
  IdxMarkList(list, 0);
  EXPECT_EQ(IdxMemIsMarked(a) + IdxMemIsMarked(c), 0);
}

TEST_F(IdxMemTest, BadNumbersAndDoubleFreesAreFatal) {
  New();
  New();
  IDXLOES(2);
  EXPECT_EQ(STORE_FAULT_TEXT(IDXLOES(2)), "IndexFehler(Used) : 2\n");
  int32_t d, t;
  EXPECT_EQ(STORE_FAULT_TEXT(IDXGET(0, d, t)), "IndexFehler(Index) : 0\n");
  EXPECT_EQ(STORE_FAULT_TEXT(IDXGET(3, d, t)), "IndexFehler(Index) : 3\n");
  EXPECT_EQ(STORE_FAULT_TEXT(IDXMARK(-1)), "IndexFehler(Index) : -1\n");
  EXPECT_EQ(STORE_FAULT_TEXT(IdxMemSetTag(0, 5)), "IndexFehler(Index) : 0\n");
  EXPECT_EQ(STORE_FAULT_TEXT(IdxMemError(9, 4)), "Unbekannter IndexFehler : 4\n");
}

TEST_F(IdxMemTest, TagSetAheadWithTheCheckOffBecomesTheNewRecordsTag) {
  IdxMemNewStamp(0);
  IDXSETCHECK(0);
  IDXSETTAG(3, 31);
  EXPECT_EQ(New(), 1);
  EXPECT_EQ(New(), 2);
  EXPECT_EQ(New(), 3);
  EXPECT_EQ(IDXGETTAG(3), 31);
  IDXSETCHECK(1);
  EXPECT_EQ(STORE_FAULT_TEXT(IDXSETTAG(4, 1)), "IndexFehler(Index) : 4\n");
}

TEST_F(IdxMemTest, NewStampHidesEarlierTagsFromTheCheckedRead) {
  const int32_t n = New();
  IDXSETTAG(n, 8);
  EXPECT_EQ(IDXGETTAG(n), 8);
  const int32_t zero = 0, minus = -1;
  IDXSETTAG(zero, 0);
  EXPECT_EQ(IDXGETTAG(n), 0);
  EXPECT_EQ(IDXTAGRAW(n), 8);
  EXPECT_EQ(IdxMemGetTag(n, 0), 8);
  IDXSETTAG(minus, 0);
  EXPECT_EQ(IDXTAGRAW(n), 0);
}

// A reset clears every record's tag, also of a record given up and taken
// again afterwards, from the free list or past the count a checkpoint
// returned to; a tag set after the reset stands.
TEST_F(IdxMemTest, AResetClearsTheTagsOfRecordsTakenAgain) {
  const int32_t kept = New(), freed = New();
  IDXSETTAG(kept, 41);
  IDXSETTAG(freed, 42);
  IDXLOES(freed);
  IdxMemCheckpoint(1);
  const int32_t dropped = New();
  IDXSETTAG(dropped, 43);
  const int32_t minus = -1;
  IDXSETTAG(minus, 0);
  IDXSETTAG(kept, 7);
  IdxMemCheckpoint(0);
  EXPECT_EQ(New(), freed);
  EXPECT_EQ(New(), dropped);
  EXPECT_EQ(IDXGETTAG(kept), 7);
  for (int32_t n : {freed, dropped}) {
    EXPECT_EQ(IDXGETTAG(n), 0) << n;
    EXPECT_EQ(IDXTAGRAW(n), 0) << n;
  }
  // Without a reset a record taken again keeps what its slot held.
  IdxMemCheckpoint(1);
  const int32_t again = New();
  IDXSETTAG(again, 11);
  IdxMemCheckpoint(0);
  EXPECT_EQ(New(), again);
  EXPECT_EQ(IDXGETTAG(again), 11);
}

TEST_F(IdxMemTest, CheckpointReturnsToTheMarkedCount) {
  New();
  IdxMemCheckpoint(1);
  const int32_t first = New();
  New();
  IdxMemCheckpoint(0);
  EXPECT_EQ(New(), first);
}

TEST_F(IdxMemTest, EightMiBBudgetCommitsTheWholeReserveAtOnce) {
  uint32_t first = 0, reserve = 0, step = 0;
  tirk::store::SetStoreBudgetOverride(nullptr);
  const auto budget = storetest::SmallBudget();
  tirk::store::SetStoreBudgetOverride(&budget);
  IdxMemSizes(first, reserve, step);
  EXPECT_EQ(first, reserve);
  EXPECT_EQ(step, 1048576u);
}

TEST_F(IdxMemTest, AMillionObjectsGrowByStepsWithinTheDefaultBudget) {
  const auto start = IdxMemFrameInfo();
  for (int32_t i = 1; i <= 1000000; ++i) ASSERT_EQ(IDXNEU(i, MakeIdxType(1, i & 0xFF, 0)), i);
  const auto info = IdxMemFrameInfo();
  EXPECT_GT(info.committed, start.committed);
  EXPECT_EQ((info.committed - start.committed) % 1048576u, 0u);
  EXPECT_LT(info.committed, info.reserved);
  EXPECT_FALSE(info.hasSwapFile);
  int32_t data = 0, type = 0;
  EXPECT_EQ(IDXGET(777777, data, type), 777777);
  EXPECT_EQ(type, MakeIdxType(1, 777777 & 0xFF, 0));
}

// A reader's file numbers map to objects through the tags of their slots:
// resident or spilled slots and objects alike, the object (and its record
// and type) under the current stamp only, and a traced look-up reports the
// object's read. Numbers past what the tags may hold map to nothing.
TEST_F(IdxMemTest, FileNumbersMapToObjectsResidentOrSpilled) {
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t r = static_cast<int32_t>(IdxMemFrameInfo().resident);
  const int32_t count = r + 3;
  for (int32_t i = 1; i <= count; ++i) New(1000 + i);
  ASSERT_TRUE(IdxMemFrameInfo().hasSwapFile);
  IdxMemNewStamp(0);
  const std::pair<int32_t, int32_t> maps[] = {{1, 2}, {r - 1, count}, {r + 1, 1}, {count, r}};
  for (const auto& [number, obj] : maps) EXPECT_TRUE(IdxMemMapNumber(number, obj)) << number;
  EXPECT_FALSE(IdxMemMapNumber(0, 1));
  EXPECT_FALSE(IdxMemMapNumber(count + 1, 1));  // the check is on
  // Marked entries on both sides of the resident end read without the mark.
  IDXMARK(2);
  IDXMARK(r);
  struct Trace : tirk::store::ReadTrace {
    std::vector<int32_t> reads;
    void Read(tirk::store::StoreKind store, int32_t first, int32_t) override {
      if (store == tirk::store::StoreKind::kObjects) reads.push_back(first);
    }
  } trace;
  for (const bool traced : {false, true}) {
    std::optional<tirk::store::ScopedReadTrace> scope;
    if (traced) scope.emplace(&trace);
    for (const auto& [number, obj] : maps) {
      EXPECT_EQ(IdxMemMappedObject(number), obj) << number;
      trace.reads.clear();
      int32_t data = 0, type = 0;
      EXPECT_EQ(IdxMemMappedEntry(number, data, type), obj) << number;
      EXPECT_EQ(trace.reads, traced ? std::vector<int32_t>{obj} : std::vector<int32_t>{}) << number;
      EXPECT_EQ(data, 1000 + obj) << number;
      EXPECT_EQ(type, MakeIdxType(2, 7, 1)) << number;
      // The object's own entry: in line only where it is resident and
      // untraced, else by IDXGET's steps, which note the read.
      int32_t inPlace = 7, inPlaceType = 7;
      EXPECT_EQ(IdxMemEntryInPlace(obj, inPlace, inPlaceType), !traced && obj < r) << obj;
      trace.reads.clear();
      EXPECT_EQ(IDXGET(obj, data, type), 1000 + obj) << obj;
      EXPECT_EQ(trace.reads, traced ? std::vector<int32_t>{obj} : std::vector<int32_t>{}) << obj;
      EXPECT_EQ(type, MakeIdxType(2, 7, 1)) << obj;
      if (!traced && obj < r) {
        EXPECT_EQ(inPlace, data) << obj;
        EXPECT_EQ(inPlaceType, type) << obj;
      } else {
        EXPECT_EQ(inPlace, 7) << obj;
      }
    }
    for (const int32_t obj : {0, -1, count + 1, INT32_MIN}) {
      int32_t data = 7, type = 7;
      EXPECT_FALSE(IdxMemEntryInPlace(obj, data, type)) << obj;
      EXPECT_EQ(data, 7) << obj;
    }
    for (const int32_t number : {2, r, count + 1, 0, -1}) {
      int32_t data = 7, type = 7;
      EXPECT_EQ(IdxMemMappedObject(number), -1) << number;
      EXPECT_EQ(IdxMemMappedEntry(number, data, type), -1) << number;
      EXPECT_EQ(data, 7) << number;
    }
  }
  IdxMemNewStamp(0);
  EXPECT_EQ(IdxMemMappedObject(1), -1);
}

TEST_F(IdxMemTest, SpilledRecordsLiveInTheSwapFileFromOffsetZero) {
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t r = static_cast<int32_t>(IdxMemFrameInfo().resident);
  for (int32_t i = 1; i < r; ++i) New(i);
  EXPECT_FALSE(IdxMemFrameInfo().hasSwapFile);
  EXPECT_EQ(New(r), r);
  const auto info = IdxMemFrameInfo();
  ASSERT_TRUE(info.hasSwapFile);
  EXPECT_EQ(info.fileSize, 20u);
  // Its name is gone at once, so it never outlives the process.
  EXPECT_FALSE(std::filesystem::exists(info.swapPath));
  EXPECT_EQ(New(r + 1), r + 1);
  IDXMARK(r + 1);
  int32_t data = 0, type = 0;
  EXPECT_EQ(IDXGET(r, data, type), r);
  EXPECT_EQ(IDXISMARK(r + 1), 1);
  EXPECT_EQ(IDXGET(r + 1, data, type), r + 1);
  // A spilled record is never freed; freeing it twice is no error.
  IDXLOES(r);
  IDXLOES(r);
  EXPECT_EQ(New(), r + 2);
  // After a restart the first record is 1 again, in committed memory, and the
  // swap file stays.
  IdxMemInit();
  EXPECT_EQ(New(), 1);
  EXPECT_TRUE(IdxMemFrameInfo().hasSwapFile);
  IdxMemExit();
  EXPECT_FALSE(IdxMemFrameInfo().hasSwapFile);
}

TEST_F(IdxMemTest, InLineMarksAgreeWithTheCheckedOnes) {
  // Resident and spilled records, a zero handle (no mark) and the largest
  // handle: the in-line marks set, clear and read what IDXMARK, IDXUNMARK
  // and IDXISMARK do, and the record handle stays.
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t r = static_cast<int32_t>(IdxMemFrameInfo().resident);
  for (int32_t i = 1; i < r; ++i) New(i);
  const int32_t spilled = New(77);
  ASSERT_TRUE(IdxMemFrameInfo().hasSwapFile);
  const int32_t zero = 1, largest = 2;
  IDXPUTDAT(zero, 0);
  IDXPUTDAT(largest, INT32_MAX);
  for (const int32_t n : {zero, largest, 3, spilled}) {
    SCOPED_TRACE(n);
    int32_t data = 0, type = 0;
    const int32_t handle = IDXGET(n, data, type);
    for (const bool mark : {true, true, false, false, true}) {
      IdxMarkInLine(n, mark);
      const int32_t checked = IDXISMARK(n);
      EXPECT_EQ(IdxIsMarkedInLine(n), checked == 1);
      EXPECT_EQ(checked == 1, mark && handle != 0);
      EXPECT_EQ(IDXGET(n, data, type), handle);
    }
    IDXUNMARK(n);
    EXPECT_FALSE(IdxIsMarkedInLine(n));
  }
  // A spilled record is never marked in place; with a read trace the
  // checked routines take every mark, and the trace sees the reads.
  bool marked = false;
  EXPECT_FALSE(IdxMemSetMarkInPlace(spilled, true));
  EXPECT_FALSE(IdxMemMarkedInPlace(spilled, marked));
  EXPECT_TRUE(IdxMemSetMarkInPlace(3, true));
  CountingTrace trace;
  {
    tirk::store::ScopedReadTrace scope(&trace);
    EXPECT_FALSE(IdxMemMarkedInPlace(3, marked));
    EXPECT_TRUE(IdxIsMarkedInLine(3));
    IdxMarkInLine(3, false);
  }
  EXPECT_EQ(trace.reads, 2);
  EXPECT_EQ(IDXISMARK(3), -1);
}

TEST_F(IdxMemTest, UnopenableSwapFileIsFatalWithTheResidentCount) {
  storetest::RestartStores(storetest::TinyBudget());
  tirk::store::SetStoreTempFileHook(storetest::RefuseSwapFile);
  const int32_t r = static_cast<int32_t>(IdxMemFrameInfo().resident);
  for (int32_t i = 1; i < r; ++i) New();
  EXPECT_EQ(STORE_FAULT_TEXT(New()), "IndexFehler(Speicherplatz) : " + std::to_string(r) + "\n");
}

}  // namespace
