#include "store/MemMem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "store/BinFile.h"
#include "store/StoreChanges.h"
#include "store/StoreTestEnv.h"
#include "store/kernel_lists.h"

namespace {

using MemMemTest = StoreTest;

std::vector<int32_t> Values(int32_t list) {
  std::vector<int32_t> v;
  int32_t cursor = list, value = 0;
  while (LISNEXT(cursor, value)) v.push_back(value);
  return v;
}

// The same walk with MemListNext (in line where it can), which must give
// the same values and note the same reads.
std::vector<int32_t> ValuesStepped(int32_t list) {
  std::vector<int32_t> v;
  int32_t cursor = list, value = 0;
  while (MemListNext(cursor, value) == 1) v.push_back(value);
  EXPECT_EQ(cursor, 0);
  return v;
}

struct ListReads : tirk::store::ReadTrace {
  std::vector<std::pair<int32_t, int32_t>> reads;
  void Read(tirk::store::StoreKind store, int32_t first, int32_t n) override {
    if (store == tirk::store::StoreKind::kWords) reads.emplace_back(first, n);
  }
};

int32_t ListOf(std::initializer_list<int32_t> pushed) {
  int32_t list = 0;
  for (int32_t v : pushed) list = LISPUSH(list, v);
  return list;
}

using V = std::vector<int32_t>;

TEST_F(MemMemTest, PushAppendAndPopKeepTheListOrder) {
  int32_t list = ListOf({5, 7, 9});
  EXPECT_EQ(Values(list), (V{9, 7, 5}));
  LISAPPEND(list, 11);
  EXPECT_EQ(Values(list), (V{9, 7, 5, 11}));
  int32_t value = 0;
  list = LISPOP(list, value);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(Values(list), (V{7, 5, 11}));
  int32_t empty = 0;
  const int32_t cell = LISAPPEND(empty, 3);
  EXPECT_EQ(empty, cell);
  EXPECT_EQ(LISVAL(cell), 3);
  EXPECT_EQ(LISREST(cell), 0);
}

// Appending a run: behind the last cell, each value in turn, the first
// and last new cells handed back; without a last cell a list of its own.
TEST_F(MemMemTest, AppendingARunKeepsItsOrder) {
  const auto LASTCELL = [](int32_t cell) {
    while (LISREST(cell) > 0) cell = LISREST(cell);
    return cell;
  };
  int32_t list = ListOf({5, 7});
  const V run{1, 2, 3};
  int32_t first = -1;
  const int32_t last = LisAppendAll(LASTCELL(list), run.data(), run.size(), first);
  EXPECT_EQ(Values(list), (V{7, 5, 1, 2, 3}));
  EXPECT_EQ(LISVAL(first), 1);
  EXPECT_EQ(LASTCELL(list), last);
  const int32_t alone = LisAppendAll(0, run.data(), run.size(), first);
  EXPECT_EQ(Values(first), run);
  EXPECT_EQ(LASTCELL(first), alone);
  EXPECT_EQ(LisAppendAll(last, run.data(), 0, first), last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(Values(list), (V{7, 5, 1, 2, 3}));
}

TEST_F(MemMemTest, APoppedCellIsTheNextOnePushed) {
  int32_t list = ListOf({1, 2});
  const int32_t head = list;
  int32_t value = 0;
  list = LISPOP(list, value);
  EXPECT_EQ(LISPUSH(list, 4), head);
}

TEST_F(MemMemTest, NextAtTheEndLeavesTheValue) {
  int32_t cursor = 0, value = 99;
  EXPECT_EQ(LISNEXT(cursor, value), 0);
  EXPECT_EQ(value, 99);
  EXPECT_EQ(MemListNext(cursor, value), 0);
}

TEST_F(MemMemTest, SpliceInsertsTheSecondListAfterTheFirstCell) {
  const int32_t a = ListOf({3, 2, 1});
  const int32_t b = ListOf({20, 10});
  LISSPLICE(a, b);
  EXPECT_EQ(Values(a), (V{1, 10, 20, 2, 3}));
  LISSPLICE(a, 0);
  EXPECT_EQ(Values(a).size(), 5u);
}

TEST_F(MemMemTest, ListWrappersReverseAndSearch) {
  int32_t list = ListOf({1, 2, 3});
  EXPECT_EQ(MemListContains(list, 2), 1);
  EXPECT_EQ(MemListContains(list, 4), 0);
  MemListReverse(list);
  EXPECT_EQ(Values(list), (V{1, 2, 3}));
  EXPECT_EQ(MemListSetValue(list, 8), 1);
  EXPECT_EQ(MemListSetValue(0, 8), 0);
  EXPECT_EQ(Values(list), (V{8, 2, 3}));
  int32_t empty = -4;
  REVLIS(empty);
  EXPECT_EQ(empty, 0);
  DELLIS(list);
  EXPECT_EQ(list, 0);
  // All three cells are back on the list of two-word blocks.
  const int32_t top = MemMemTop();
  ListOf({1, 2, 3});
  EXPECT_EQ(MemMemTop(), top);
}

TEST_F(MemMemTest, CountedArraysCopyAtMostTheirCapacity) {
  int32_t h = -1;
  const int32_t zero = 0;
  MEMPUTI(h, nullptr, zero);
  EXPECT_EQ(h, 0);
  int32_t count = -1;
  MEMGETI(h, nullptr, 0, count);
  EXPECT_EQ(count, 0);
  const int32_t values[] = {4, 5, 6, 7};
  MEMPUTI(h, values, 4);
  int32_t out[4] = {};
  MEMGETI(h, out, 2, count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(out[0], 4);
  EXPECT_EQ(out[1], 5);
  EXPECT_EQ(out[2], 0);
  const int32_t other[] = {1, 1, 1};
  MEMSETI(h, other, 3);  // size mismatch: nothing written
  const int32_t copy = MEMCOPYI(h);
  MEMGETI(copy, out, 4, count);
  EXPECT_EQ(std::vector<int32_t>(out, out + 4), (V{4, 5, 6, 7}));
  MEMLOESI(h);
  EXPECT_EQ(h, 0);
}

// A look ahead reads a counted array in place, and gives nothing without a
// fault for handles and counts that lie outside the store.
TEST_F(MemMemTest, LookAheadReadsCountedArraysInPlaceAndNeverFaults) {
  const int32_t values[] = {4, 5, 6, 7};
  int32_t h = 0;
  MEMPUTI(h, values, 4);
  // A block whose count word reaches past the top, as a damaged record
  // would name it, and handles outside the store.
  int32_t raw = 0;
  const int32_t words[] = {1000000, 1};
  MEMPUTW(raw, words, 2);
  const int32_t top = MemMemTop();
  // Asking ahead for blocks reads, changes and faults nothing; nor do the
  // look ahead's reads in place, which give the stored values.
  const int32_t handles[] = {h, raw, 0, -3, top - 1, top, INT32_MAX, INT32_MIN};
  const uint64_t changes = tirk::store::StoreChangeCount();
  MemPrefetch(handles, static_cast<int32_t>(std::size(handles)));
  int32_t count = -1;
  const int32_t* inPlace = MemResidentInts(h, 4, count);
  ASSERT_NE(inPlace, nullptr);
  EXPECT_EQ(V(inPlace, inPlace + count), (V{4, 5, 6, 7}));
  ASSERT_NE(MemResidentInts(h, 2, count), nullptr);
  EXPECT_EQ(count, 2);
  ASSERT_NE(MemResidentInts(h, -1, count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(MemResidentWords(h, 5), MemResidentInts(h, 4, count) - 1);
  EXPECT_EQ(MemResidentWords(top - 1, 1)[0], 1);
  for (int32_t bad : {0, -3, top, top + 1, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(MemResidentWords(bad, 1), nullptr) << bad;
    EXPECT_EQ(MemResidentInts(bad, 4, count), nullptr) << bad;
    EXPECT_EQ(count, 0) << bad;
  }
  EXPECT_EQ(MemResidentWords(top - 1, 2), nullptr);
  EXPECT_EQ(MemResidentWords(h, INT32_MAX), nullptr);
  // The damaged count reaches past the top: its values are not given.
  EXPECT_EQ(MemResidentInts(raw, INT32_MAX, count), nullptr);
  EXPECT_EQ(tirk::store::StoreChangeCount(), changes);
}

TEST_F(MemMemTest, ByteRecordsTakeASizeWordAndWholeWords) {
  const int32_t top = MemMemTop();
  const char bytes[] = "abcde";
  int32_t h = 0;
  MEMPUTB(h, bytes, 5);
  EXPECT_EQ(MemMemTop() - top, 3);
  char out[8] = {};
  EXPECT_EQ(MEMGETB(h, out, 3), 3);
  EXPECT_EQ(std::string(out, 3), "abc");
  EXPECT_EQ(MemGetBytes(h, out, 8), 5);
  MemSetBytes(h, "vwxyz", 5);
  MemSetBytes(h, "too long", 8);  // size mismatch: nothing written
  const int32_t copy = MEMCOPYB(h);
  EXPECT_EQ(MEMGETB(copy, out, 8), 5);
  EXPECT_EQ(std::string(out, 5), "vwxyz");
  EXPECT_EQ(MemPutBytes(bytes, 0), 0);
  EXPECT_EQ(STORE_FAULT_TEXT(MemSetBytes(0, bytes, 1)), "SpeicherFehler(Index) : 0\n");
}

TEST_F(MemMemTest, ByteRecordsRoundTripThroughAFile) {
  const auto path = storetest::SwapFolder() / "bytes.bin";
  int32_t h = 0;
  MEMPUTB(h, "hello", 5);
  {
    BinFile out(path, "wb");
    ASSERT_TRUE(out.IsOpen());
    int32_t err = 0;
    MEMWRITEB(h, out, err);
    MEMWRITEB(0, out, err);
    EXPECT_EQ(err, 0);
  }
  EXPECT_EQ(std::filesystem::file_size(path), 4u + 5u + 4u);
  BinFile in(path, "rb");
  const int32_t copy = MEMREADB(in);
  ASSERT_GT(copy, 0);
  char text[8] = {};
  EXPECT_EQ(MEMGETB(copy, text, 8), 5);
  EXPECT_EQ(std::string(text, 5), "hello");
  EXPECT_EQ(MEMREADB(in), 0);
  EXPECT_EQ(MEMREADB(in), -1);  // end of file
  std::filesystem::remove(path);
}

TEST_F(MemMemTest, DamagedByteCountsReadAsErrorsWithoutAllocating) {
  const auto path = storetest::SwapFolder() / "damaged.bin";
  struct Case {
    std::vector<uint8_t> bytes;
  } cases[] = {
      {{0xFF, 0xFF, 0xFF, 0xFF}},              // negative count
      {{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}},     // far beyond the file
      {{0x08, 0x00, 0x00, 0x00, 1, 2, 3, 4}},  // truncated bytes
      {{0x08, 0x00}},                          // truncated count
  };
  for (const auto& c : cases) {
    {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
      std::fclose(f);
    }
    const int32_t top = MemMemTop();
    BinFile in(path, "rb");
    EXPECT_EQ(MEMREADB(in), -1);
    // Nothing was kept: a record made for the bytes went back to its free
    // list and is handed out again.
    int32_t h = 0;
    MEMPUTB(h, "12345678", 8);
    EXPECT_EQ(h, top);
    EXPECT_EQ(MemMemTop(), top + 3);
  }
  std::filesystem::remove(path);
}

TEST_F(MemMemTest, RawBytesRoundTripThroughWholeWords) {
  std::vector<uint8_t> rec(532);
  std::iota(rec.begin(), rec.end(), 0);
  const int32_t h = MemPutRawBytes(rec.data(), 532);
  std::vector<uint8_t> out(532);
  MemGetRawBytes(h, out.data(), 532);
  EXPECT_EQ(out, rec);
  rec[7] = 0xEE;
  MemSetRawBytes(h, rec.data(), 532);
  MemGetRawBytes(h, out.data(), 532);
  EXPECT_EQ(out[7], 0xEE);
  MemFreeRawBytes(h, 532);
}

TEST_F(MemMemTest, LargeFreeBlockIsSplitForALargeRequestOnly) {
  int32_t big = 0;
  std::vector<int32_t> words(20, 1);
  MEMPUTW(big, words.data(), 20);
  MEMLOESW(big, 20);
  EXPECT_EQ(big, 0);
  int32_t h = 0;
  const int32_t top = MemMemTop();
  MemAlloc(h, 5, 1);  // small sizes never come from the general list
  EXPECT_EQ(h, top);
  int32_t first = 0;
  words.assign(20, 0);
  MEMPUTW(first, words.data(), 12);
  EXPECT_EQ(first, 1);  // the freed block's handle
  // Its 8-word remainder serves the next 8-word request.
  MemAlloc(h, 8, 1);
  EXPECT_EQ(h, 13);
}

TEST_F(MemMemTest, GeneralListPrefersAnExactFitAndDropsOneWordRemainders) {
  std::vector<int32_t> w(14);
  int32_t a = 0, sep1 = 0, b = 0, sep2 = 0;
  MEMPUTW(a, w.data(), 14);
  MEMPUTW(sep1, w.data(), 3);
  MEMPUTW(b, w.data(), 12);
  MEMPUTW(sep2, w.data(), 3);
  MEMLOESW(b, 12);
  MEMLOESW(a, 14);  // the 14-word block heads the list, the 12-word one behind it
  int32_t h = 0;
  MemAlloc(h, 12, 1);
  EXPECT_EQ(h, 18);
  MemAlloc(h, 13, 1);
  EXPECT_EQ(h, 1);
  const int32_t top = MemMemTop();
  MemAlloc(h, 2, 1);  // nothing left over on any list
  EXPECT_EQ(h, top);
}

// Blocks of sizes the general list does not hold, or holds only behind
// smaller ones, are found as a walk of the whole list would find them.
TEST_F(MemMemTest, GeneralListTakesTheFirstBiggerBlockBehindSmallerOnes) {
  std::vector<int32_t> w(40);
  int32_t big = 0, sep1 = 0, small1 = 0, sep2 = 0, small2 = 0, sep3 = 0;
  MEMPUTW(big, w.data(), 30);
  MEMPUTW(sep1, w.data(), 3);
  MEMPUTW(small1, w.data(), 11);
  MEMPUTW(sep2, w.data(), 3);
  MEMPUTW(small2, w.data(), 12);
  MEMPUTW(sep3, w.data(), 3);
  const int32_t bigAt = big, small2At = small2;
  MEMLOESW(big, 30);
  MEMLOESW(small1, 11);
  MEMLOESW(small2, 12);  // list: 12, 11, 30
  int32_t h = 0;
  MemAlloc(h, 20, 1);
  EXPECT_EQ(h, bigAt);
  const int32_t top = MemMemTop();
  MemAlloc(h, 40, 1);  // nothing big enough: from the top
  EXPECT_EQ(h, top);
  MemCheckpoint(1);
  MemAlloc(h, 12, 1);  // the lists are emptied by the mark
  EXPECT_GE(h, top);
  MemCheckpoint(0);
  MemAlloc(h, 12, 1);
  EXPECT_EQ(h, small2At);
}

TEST_F(MemMemTest, NegativeHandlesAreIgnoredAndBadHandlesAreIndexFaults) {
  int32_t h = -5;
  MEMLOESW(h, 3);
  EXPECT_EQ(h, -5);
  int32_t zero = 0;
  EXPECT_EQ(STORE_FAULT_TEXT(MEMLOESW(zero, 2)), "SpeicherFehler(Index) : 0\n");
  int32_t v = 0;
  EXPECT_EQ(STORE_FAULT_TEXT(LISPOP(0, v)), "SpeicherFehler(Index) : 0\n");
  EXPECT_EQ(STORE_FAULT_TEXT(LISVAL(MemMemTop())), "SpeicherFehler(Index) : " + std::to_string(MemMemTop()) + "\n");
  EXPECT_EQ(STORE_FAULT_TEXT(MemMemError(3, 1)), "Unbekannter SpeicherFehler : 1\n");
}

TEST_F(MemMemTest, CheckpointForgetsBlocksAndRestoresTheFreeLists) {
  int32_t list = ListOf({1, 2});
  int32_t v = 0;
  list = LISPOP(list, v);  // one cell freed
  const int32_t top = MemMemTop();
  MemCheckpoint(1);
  const int32_t a = LISPUSH(0, 1);
  EXPECT_EQ(a, top);  // free lists emptied by the mark
  LISPUSH(0, 2);
  MemCheckpoint(0);
  EXPECT_EQ(MemMemTop(), top);
  EXPECT_LT(LISPUSH(0, 3), top);  // the freed cell is listed again
  EXPECT_EQ(LISPUSH(0, 4), top);
}

TEST_F(MemMemTest, BlocksThatWouldReachTheBoundaryGoToTheSwapFile) {
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t r = static_cast<int32_t>(MemMemFrameInfo().resident);
  // A list whose first cells are resident and whose last ones will lie in the swap file.
  int32_t mixed = ListOf({2, 1});
  std::vector<int32_t> w(static_cast<std::size_t>(r), 7);
  int32_t h = 0;
  // Ends exactly at the boundary: not resident.
  const int32_t n = r - MemMemTop();
  MEMPUTW(h, w.data(), n);
  EXPECT_EQ(h, r);
  ASSERT_TRUE(MemMemFrameInfo().hasSwapFile);
  // A look ahead never reads the swap file.
  EXPECT_EQ(MemResidentWords(h, 1), nullptr);
  EXPECT_EQ(MemResidentWords(r - 1, 2), nullptr);
  EXPECT_NE(MemResidentWords(r - 1, 1), nullptr);
  EXPECT_EQ(MemMemTop(), r + n);
  // Lists, arrays and byte records work the same in the swap file.
  int32_t list = ListOf({1, 2, 3});
  EXPECT_GE(list, r);
  LISAPPEND(list, 4);
  EXPECT_EQ(Values(list), (V{3, 2, 1, 4}));
  LISAPPEND(mixed, 3);
  LISAPPEND(mixed, 4);
  EXPECT_LT(mixed, r);
  // Stepped in line over the resident cells, by LISNEXT's steps over the
  // others and over all of them while a trace is installed: the same
  // values, and the trace sees the reads of the steps.
  for (const int32_t walked : {mixed, list}) {
    const V expected = walked == mixed ? V{1, 2, 3, 4} : V{3, 2, 1, 4};
    EXPECT_EQ(ValuesStepped(walked), expected);
    ListReads stepwise, stepped;
    {
      tirk::store::ScopedReadTrace scope(&stepwise);
      Values(walked);
    }
    {
      tirk::store::ScopedReadTrace scope(&stepped);
      EXPECT_EQ(ValuesStepped(walked), expected);
    }
    EXPECT_EQ(stepped.reads.size(), 4u);
    EXPECT_EQ(stepped.reads, stepwise.reads);
  }
  const int32_t big = 40000;  // more than one staging buffer of words
  std::vector<int32_t> values(big);
  std::iota(values.begin(), values.end(), 1);
  int32_t arr = 0;
  MEMPUTI(arr, values.data(), big);
  const int32_t copy = MEMCOPYI(arr);
  std::vector<int32_t> out(big);
  int32_t count = 0;
  MEMGETI(copy, out.data(), big, count);
  EXPECT_EQ(count, big);
  EXPECT_EQ(out, values);
  // A spilled block is never reused: freeing only clears the handle.
  int32_t arr2 = arr;
  MEMLOESI(arr2);
  EXPECT_EQ(arr2, 0);
  const int32_t top = MemMemTop();
  MEMPUTI(arr2, values.data(), big);
  EXPECT_EQ(arr2, top);
}

TEST_F(MemMemTest, StoreWithoutRangeKeepsEveryBlockInTheSwapFile) {
  storetest::RestartStores(storetest::Budget(0, 0));
  EXPECT_EQ(MemMemFrameInfo().resident, 0u);
  int32_t list = ListOf({1, 2, 3});
  EXPECT_EQ(Values(list), (V{3, 2, 1}));
  EXPECT_TRUE(MemMemFrameInfo().hasSwapFile);
  EXPECT_EQ(PktMemNew(1, 2, 3), 1);
  double x, y, z;
  PKTGET(1, x, y, z);
  EXPECT_EQ(y, 2);
}

TEST_F(MemMemTest, AMillionCellsInTheDefaultBudget) {
  int32_t list = 0;
  for (int32_t i = 0; i < 1000000; ++i) list = LISPUSH(list, i);
  int64_t sum = 0;
  int32_t cursor = list, value = 0;
  while (LISNEXT(cursor, value)) sum += value;
  EXPECT_EQ(sum, 499999500000LL);
  EXPECT_FALSE(MemMemFrameInfo().hasSwapFile);
  int32_t reserved = 0, used = 0;
  MemStats(reserved, used);
  EXPECT_EQ(used, MemMemTop() * 4);
  DELLIS(list);
}

}  // namespace
