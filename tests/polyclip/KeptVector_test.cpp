// Working lists whose room stays with the thread between clipping runs.

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "polyclip/CSG_Contour.h"
#include "polyclip/KeptVector.h"

using namespace vovu;

namespace {

struct RoomKind;
using Kept = KeptVector<int32_t, RoomKind>;
constexpr size_t kLimit = Kept::kKeepBytes / sizeof(int32_t);

TEST(KeptVector, NextListOfTheKindStartsEmptyWithTheRoomLeft) {
  {
    Kept a;
    a.assign(5000, 7);
  }
  Kept b;
  EXPECT_TRUE(b.empty());
  EXPECT_GE(b.capacity(), 5000u);
  // Another thread has rooms of its own.
  size_t elsewhere = 1;
  std::thread([&] {
    Kept c;
    elsewhere = c.capacity();
  }).join();
  EXPECT_EQ(elsewhere, 0u);
}

TEST(KeptVector, RoomUpToTheBoundIsKeptAndNoMore) {
  {
    Kept atBound;
    atBound.reserve(kLimit);
  }
  {
    Kept again;
    EXPECT_GE(again.capacity(), kLimit);
    again.resize(kLimit + 1);  // a huge run: the room goes back to the system
  }
  Kept next;
  EXPECT_LE(next.capacity(), kLimit);
}

TEST(KeptVector, TwoListsAliveAtOnceBothKeepTheirRoom) {
  {
    Kept first, second;
    EXPECT_EQ(second.capacity(), 0u);  // the kept room went to the first
    first.reserve(3000);
    second.reserve(20000);
  }
  // The larger room goes to the list made first.
  Kept a, b;
  EXPECT_GE(a.capacity(), 20000u);
  EXPECT_GE(b.capacity(), 3000u);
  EXPECT_LT(b.capacity(), 20000u);
}

// Contours take the edge lists of dropped contours: each new one holds
// exactly the edges given to it, whichever way it was filled.
TEST(KeptContourLists, ContoursMadeAfterDroppedOnesHoldOnlyTheirOwnEdges) {
  auto make = [](int32_t first, int32_t count, int how) {
    CSG_Contour c;
    if (how == 1) c.Reserve(count);
    if (how == 2) c.ReserveMore(count);
    for (int32_t i = 0; i < count; ++i) c.PushBack(CSG_Edge::Segment(first + i, first + i + 1));
    return c;
  };
  auto expectEdges = [](const CSG_Contour& c, int32_t first, int32_t count) {
    ASSERT_EQ(c.Count(), count);
    const std::vector<CSG_Edge> edges = c.Edges();
    ASSERT_EQ(edges.size(), static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      EXPECT_EQ(edges[i].start(), first + i);
      EXPECT_EQ(edges[i].end(), first + i + 1);
    }
  };
  for (int round = 0; round < 3; ++round) {
    std::vector<CSG_Contour> dropped;
    for (int32_t k = 0; k < 50; ++k) dropped.push_back(make(100 * k, 3 + k % 7, k % 3));
    dropped.clear();
    std::vector<CSG_Contour> kept;
    for (int32_t k = 0; k < 60; ++k) kept.push_back(make(1000 * k, 1 + k % 5, (k + round) % 3));
    for (int32_t k = 0; k < 60; ++k) expectEdges(kept[k], 1000 * k, 1 + k % 5);
    // A copy and a moved contour keep their edges too.
    const CSG_Contour copy = kept[7].Copy();
    CSG_Contour moved = std::move(kept[8]);
    expectEdges(copy, 7000, 3);
    expectEdges(moved, 8000, 4);
  }
  // Another thread's contours, and the lists it drops as it ends.
  std::thread([&] {
    const CSG_Contour c = make(5, 4, 1);
    expectEdges(c, 5, 4);
  }).join();
}

}  // namespace
