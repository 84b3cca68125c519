#include "platform/vmem.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace tirk::platform;

TEST(Vmem, CommittedPagesReadAsZeroAndKeepWhatIsWritten) {
  const std::size_t page = PageSize();
  ASSERT_GT(page, 0u);
  const std::size_t reserve = 64 * page;
  auto* base = static_cast<unsigned char*>(ReserveAddressSpace(reserve));
  ASSERT_NE(base, nullptr);
  ASSERT_TRUE(CommitPages(base, 2 * page));
  EXPECT_EQ(base[0], 0);
  EXPECT_EQ(base[2 * page - 1], 0);
  base[5] = 42;
  // Growing commits the next pages behind; what was there stays put.
  ASSERT_TRUE(CommitPages(base + 2 * page, 4 * page));
  EXPECT_EQ(base[5], 42);
  base[6 * page - 1] = 7;
  ReleaseAddressSpace(base, reserve);
  EXPECT_EQ(ReserveAddressSpace(0), nullptr);
}

TEST(Vmem, ReservationPutsTheAskedOffsetOnALargePageBoundary) {
  const std::size_t large = LargePageSize();
  ASSERT_GE(large, PageSize());
  EXPECT_EQ(large & (large - 1), 0u);
  for (const std::size_t at : {std::size_t{0}, std::size_t{3} * PageSize(), large + 5 * PageSize()}) {
    const std::size_t bytes = 4 * large;
    auto* base = static_cast<unsigned char*>(ReserveAddressSpace(bytes, at));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(base + at) % large, 0u) << at;
    ASSERT_TRUE(CommitPages(base, bytes));
    base[bytes - 1] = 1;
    ReleaseAddressSpace(base, bytes);
  }
}

TEST(Vmem, SwapFileKeepsWhatItHoldsAsItGrows) {
  const TempDir folder("tirk_vmem_grow");
  ASSERT_FALSE(folder.Path().empty());
  const auto path = folder / "MEM0.TMP";
  SwapFile f;
  ASSERT_EQ(f.Open(path.string()), 0);
  // Records at offsets that make the file grow several times, the last one
  // across two chunks.
  const uint64_t offsets[] = {0, 1048575, 3 * 1048576 + 7, 40 * 1048576, 130 * 1048576 - 3};
  for (const uint64_t at : offsets) ASSERT_EQ(f.WriteAt(at, &at, sizeof at), 0) << at;
  EXPECT_EQ(f.Size(), offsets[4] + sizeof(uint64_t));
  for (const uint64_t at : offsets) {
    uint64_t back = 0;
    int err = 0;
    ASSERT_EQ(f.ReadAt(at, &back, sizeof back, &err), int64_t{sizeof back});
    EXPECT_EQ(back, at);
  }
  // What lies between the records was never written: zero.
  uint64_t gap = 1;
  int err = 0;
  ASSERT_EQ(f.ReadAt(20 * 1048576, &gap, sizeof gap, &err), int64_t{sizeof gap});
  EXPECT_EQ(gap, 0u);
}

TEST(Vmem, SwapFileReadsShortAtItsEndAndLeavesGapsZero) {
  const TempDir folder("tirk_vmem");
  ASSERT_FALSE(folder.Path().empty());
  const auto path = folder / "MEM0.TMP";
  {
    SwapFile f;
    ASSERT_EQ(f.Open(path.string()), 0);
    const char data[4] = {'a', 'b', 'c', 'd'};
    EXPECT_FALSE(std::filesystem::exists(path));  // no name outlives the process
    ASSERT_EQ(f.WriteAt(100, data, 4), 0);
    EXPECT_EQ(f.Size(), 104u);
    std::vector<char> out(10, 'x');
    int err = 0;
    EXPECT_EQ(f.ReadAt(98, out.data(), 10, &err), 6);
    EXPECT_EQ(std::string(out.data(), 6), std::string("\0\0abcd", 6));
    EXPECT_EQ(f.ReadAt(5000, out.data(), 4, &err), 0);
    // Opening again starts an empty file.
    ASSERT_EQ(f.Open(path.string()), 0);
    EXPECT_EQ(f.Size(), 0u);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Vmem, SwapFileOpenFailureGivesTheErrorNumber) {
  SwapFile f;
  EXPECT_EQ(f.Open(""), EINVAL);
  EXPECT_EQ(f.Open("/nonexistent-folder-tirk/x.TMP"), ENOENT);
  EXPECT_FALSE(f.IsOpen());
}

TEST(Vmem, SwapFileNeverOpensThroughALinkNorEmptiesAnotherFile) {
  const TempDir folder("tirk_vmem_link");
  ASSERT_FALSE(folder.Path().empty());
  const auto victim = folder / "drawing.3d";
  std::ofstream(victim) << "precious";
  for (bool hardLink : {false, true}) {
    const auto name = folder / "MEM1.TMP";
    std::filesystem::remove(name);
    if (hardLink)
      std::filesystem::create_hard_link(victim, name);
    else
      std::filesystem::create_symlink(victim, name);
    SwapFile f;
    EXPECT_NE(f.Open(name.string()), 0);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(std::filesystem::file_size(victim), 8u);
  }
}

}  // namespace
