#include "graphics/HighlightList.h"

#include "store/StoreTestEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::vector<std::array<int32_t, 3>> g_drawn;

void Record(int32_t object, int32_t partner, int32_t mode) { g_drawn.push_back({object, partner, mode}); }

class HighlightListTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    g_drawn.clear();
    previous = SetHighlightDrawer(&Record);
  }
  void TearDown() override {
    SetHighlightDrawer(previous);
    StoreTest::TearDown();
  }
  HighlightDrawer previous = nullptr;
};

// Entries are drawn highlighted when added, redrawn newest first, and taken
// back newest first drawn normally; an empty list answers 0 and draws nothing.
TEST_F(HighlightListTest, EntriesComeBackNewestFirst) {
  HighlightList list;
  int32_t object = -1, partner = -1;
  EXPECT_EQ(list.PopOne(object, partner), 0);
  EXPECT_EQ(object, 0);
  EXPECT_EQ(partner, 0);
  EXPECT_TRUE(g_drawn.empty());

  list.Add(11, 0);
  list.Add(12, 5);
  list.Redraw();
  list.Peek(object, partner);
  EXPECT_EQ(object, 12);
  EXPECT_EQ(partner, 5);
  ASSERT_EQ(list.PopOne(object, partner), 1);
  EXPECT_EQ(object, 12);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  const std::vector<std::array<int32_t, 3>> expected{
      {11, 0, 2}, {12, 5, 2}, {12, 5, 2}, {11, 0, 2}, {12, 5, 1}, {11, 0, 1}};
  EXPECT_EQ(g_drawn, expected);
}

// The kernel's two lists are separate; peeking at an empty list 2 gives 0.
TEST_F(HighlightListTest, KernelListsAreSeparate) {
  HLADD1(1, 0);
  HLADD2(2, 3);
  int32_t object = 0, partner = 0;
  HLPEEK2(object, partner);
  EXPECT_EQ(object, 2);
  EXPECT_EQ(partner, 3);
  HLCLEAR2();
  HLPEEK2(object, partner);
  EXPECT_EQ(object, 0);
  EXPECT_EQ(partner, 0);
  g_drawn.clear();
  HLREDRAW1();
  HLCLEAR1();
  const std::vector<std::array<int32_t, 3>> expected{{1, 0, 2}, {1, 0, 1}};
  EXPECT_EQ(g_drawn, expected);
}

}  // namespace
