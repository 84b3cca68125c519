// Working lists whose room stays with the thread between clipping runs.

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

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

}  // namespace
