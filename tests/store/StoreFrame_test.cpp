#include "store/StoreFrame.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/StoreTestEnv.h"
#include "tests/support/FileSizeLimit.h"

namespace {

using tirk::store::ComputeStoreSizes;
using tirk::store::StoreBudget;

TEST(StoreSizes, FirstCommitDiffersFromTheReserveByWholeSteps) {
  struct Case {
    uint32_t budgetMiB;
    double share;
    uint32_t first, reserve;
  } cases[] = {
      {8, 0.22, 1847296, 1847296},     {8, 0.44, 2646016, 3694592},     {8, 0.33, 1720320, 2768896},
      {256, 0.22, 1384448, 59056128},  {256, 0.44, 2768896, 118112256}, {256, 0.33, 1552384, 88584192},
      {768, 0.22, 1007616, 177168384}, {768, 0.44, 2015232, 354336768}, {768, 0.33, 1511424, 265752576},
  };
  for (const auto& c : cases) {
    const StoreBudget budget{4 * storetest::kMiB, c.budgetMiB * storetest::kMiB, 4096};
    const auto sizes = ComputeStoreSizes(c.share, budget);
    EXPECT_EQ(sizes.first, c.first) << c.budgetMiB << " " << c.share;
    EXPECT_EQ(sizes.reserve, c.reserve) << c.budgetMiB << " " << c.share;
    EXPECT_EQ(sizes.step, 1048576u);
  }
}

TEST(StoreSizes, InitialSizeAboveTheBudgetCommitsTheReserve) {
  const auto sizes = ComputeStoreSizes(0.33, StoreBudget{4 * storetest::kMiB, 1 * storetest::kMiB, 4096});
  EXPECT_EQ(sizes.reserve, 348160u);
  EXPECT_EQ(sizes.first, sizes.reserve);
}

TEST(StoreSizes, StepIsRoundedToThePageSize) {
  const auto sizes = ComputeStoreSizes(0.5, StoreBudget{0, 64 * storetest::kMiB, 3 * 65536});
  EXPECT_EQ(sizes.step % (3 * 65536), 0u);
  EXPECT_GE(sizes.step, 1048576u);
  EXPECT_EQ((sizes.reserve - sizes.first) % sizes.step, 0u);
}

using StoreFrameTest = StoreTest;

TEST_F(StoreFrameTest, StoresThatNeverSpillMakeNoSwapFile) {
  const int made = storetest::SwapFileCounter();
  for (int i = 0; i < 1000; ++i) {
    PktMemNew(i, i, i);
    IDXNEU(i, 0);
    LISPUSH(0, i);
  }
  EXPECT_EQ(storetest::SwapFileCounter(), made);
}

TEST_F(StoreFrameTest, EndDeletesTheSwapFilesAndAStartReservesAfresh) {
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t r = static_cast<int32_t>(PktMemFrameInfo().resident);
  for (int32_t i = 1; i < r; ++i) PktMemNew(0, 0, 0);
  EXPECT_FALSE(PktMemFrameInfo().hasSwapFile);
  PktMemNew(0, 0, 0);
  EXPECT_TRUE(PktMemFrameInfo().hasSwapFile);
  EXPECT_EQ(storetest::SwapFileCount(), 0u);  // no name left in the folder
  storetest::RestartStores(storetest::DefaultBudget());
  EXPECT_FALSE(PktMemFrameInfo().hasSwapFile);
  EXPECT_GT(PktMemFrameInfo().resident, static_cast<uint32_t>(r));
}

// Memory committed ahead on another thread while the stores fill: the
// records written meanwhile read back as written, the stores grow into the
// committed part as into fresh memory (no swap file), and a store that has
// spilled offers nothing ahead.
TEST_F(StoreFrameTest, StoresFilledWhileTheirRangeIsCommittedAheadKeepWhatTheyHold) {
  storetest::RestartStores(storetest::DefaultBudget());
  const uint32_t committed = PktMemFrameInfo().committed;
  const auto ahead = PktMemRangeAhead(64ull * storetest::kMiB);
  ASSERT_GT(ahead.bytes, 0u);
  EXPECT_LE(ahead.bytes, PktMemFrameInfo().reserved - committed);
  const int made = storetest::SwapFileCounter();
  const int32_t n = static_cast<int32_t>(3 * committed / sizeof(PktRecord));
  std::vector<int32_t> cells;
  {
    tirk::store::StoreCommitAhead commit({ahead, MemMemRangeAhead(16 * storetest::kMiB), IdxMemRangeAhead(0)});
    for (int32_t i = 0; i < n; ++i) {
      PktMemNew(i, -i, 0.5 * i);
      cells.push_back(LISPUSH(0, i));
    }
  }
  EXPECT_GT(PktMemFrameInfo().committed, committed);
  EXPECT_EQ(storetest::SwapFileCounter(), made);
  for (int32_t i = 0; i < n; ++i) {
    double x = 0, y = 0, z = 0;
    PktMemGet(i + 1, x, y, z);
    ASSERT_EQ(x, i);
    ASSERT_EQ(y, -i);
    ASSERT_EQ(z, 0.5 * i);
    ASSERT_EQ(LISVAL(cells[static_cast<std::size_t>(i)]), i);
  }
  // Nothing to commit: no thread.
  { tirk::store::StoreCommitAhead none({}); }

  // A short range ahead: the store grows through it and on beyond it.
  storetest::RestartStores(storetest::DefaultBudget());
  const uint32_t before = PktMemFrameInfo().committed;
  const auto shortAhead = PktMemRangeAhead(storetest::kMiB);
  ASSERT_EQ(shortAhead.bytes, storetest::kMiB);
  const int32_t m = static_cast<int32_t>(4 * (before + storetest::kMiB) / sizeof(PktRecord));
  {
    tirk::store::StoreCommitAhead commit({shortAhead});
    for (int32_t i = 0; i < m; ++i) PktMemNew(i, 2 * i, -0.25 * i);
  }
  EXPECT_GT(PktMemFrameInfo().committed, before + storetest::kMiB);
  EXPECT_EQ(storetest::SwapFileCounter(), made);
  for (int32_t i = 0; i < m; ++i) {
    double x = 0, y = 0, z = 0;
    PktMemGet(i + 1, x, y, z);
    ASSERT_EQ(x, i);
    ASSERT_EQ(y, 2 * i);
    ASSERT_EQ(z, -0.25 * i);
  }

  storetest::RestartStores(storetest::TinyBudget());
  const int32_t r = static_cast<int32_t>(PktMemFrameInfo().resident);
  for (int32_t i = 0; i <= r; ++i) PktMemNew(0, 0, 0);
  ASSERT_TRUE(PktMemFrameInfo().hasSwapFile);
  EXPECT_EQ(PktMemRangeAhead(storetest::kMiB).bytes, 0u);
  storetest::RestartStores(storetest::DefaultBudget());
}

// The symbol preview: mark the three stores, load and draw, return to the
// marks; nothing of the preview stays, also where the stores spill.
TEST_F(StoreFrameTest, CheckpointsOfAllThreeStoresRestoreTheEarlierState) {
  storetest::RestartStores(storetest::SmallBudget());
  constexpr int32_t kCount = 1000000;
  int32_t list = 0;
  for (int32_t i = 1; i <= kCount; ++i) {
    ASSERT_EQ(IDXNEU(i, 0), i);
    ASSERT_EQ(PktMemNew(i, 0, 0), i);
    if (i % 100 == 0) list = LISPUSH(list, i);
  }
  ASSERT_TRUE(IdxMemFrameInfo().hasSwapFile);
  ASSERT_TRUE(PktMemFrameInfo().hasSwapFile);
  const int32_t top = MemMemTop();
  MemCheckpoint(1);
  PktMemCheckpoint(1);
  IdxMemCheckpoint(1);
  for (int32_t i = 0; i < 5000; ++i) {
    int32_t n = 0;
    PKTNEU(1.5, 2.5, 3.5, n);
    IDXNEU(n, 1);
    list = LISPUSH(list, n);
  }
  MemCheckpoint(0);
  PktMemCheckpoint(0);
  IdxMemCheckpoint(0);
  EXPECT_EQ(IdxMemCount(), kCount);
  EXPECT_EQ(PktMemCount(), kCount);
  EXPECT_EQ(MemMemTop(), top);
  EXPECT_EQ(IDXNEU(7, 0), kCount + 1);
  EXPECT_EQ(PktMemNew(7, 0, 0), kCount + 1);
  double x, y, z;
  PKTGET(kCount, x, y, z);
  EXPECT_EQ(x, kCount);
  int32_t data = 0, type = 0;
  EXPECT_EQ(IDXGET(kCount + 1, data, type), 7);
}

// A swap file that cannot grow (file size limit) is reported, not ignored:
// the store's data would be lost otherwise.
TEST_F(StoreFrameTest, SwapFileWriteErrorIsFatal) {
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t r = static_cast<int32_t>(PktMemFrameInfo().resident);
  for (int32_t i = 1; i < r; ++i) PktMemNew(0, 0, 0);
  FileSizeLimit limit(4096);
  ASSERT_TRUE(limit.Set());
  std::string text;
  for (int i = 0; i < 200 && text.empty(); ++i) text = STORE_FAULT_TEXT(PktMemNew(1, 2, 3));
  limit.Lift();
  EXPECT_EQ(text, "PunktFehler(Auslagerungsdatei) : " + std::to_string(EFBIG) + "\n");
}

}  // namespace
