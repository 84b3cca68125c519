#include "app/StoredDrawings.h"

#include "support/StoredDrawingFakes.h"

#include <gtest/gtest.h>

// The stored 2D drawings as the two dialogs edit them: nothing reaches the
// list before Apply; renamed drawings are renewed and sorted in by their
// new path, the others keep their order.

namespace {

struct FakeList : FakeStoredDrawingList {
  FakeList()
      : FakeStoredDrawingList(
            {{11, "/p/c.2d", 0}, {12, "", 1}, {13, "/p/a.2d", 1}, {14, "/p/e.2d", 0}, {15, "/q/B.2d", 0}}) {}
};

std::vector<int32_t> Handles(const std::vector<StoredDrawing>& d) {
  std::vector<int32_t> out;
  for (const StoredDrawing& x : d) out.push_back(x.handle);
  return out;
}

TEST(StoredDrawings, TheRenewalChoiceStartsFromTheMarksAndWritesThemBack) {
  FakeList list;
  StoredDrawingSelection s(list, 0);
  ASSERT_EQ(s.Rows().size(), 4u);  // the drawing without a path has no row
  EXPECT_TRUE(s.Rows()[1].selected);
  EXPECT_EQ(s.SelectedCount(), 1);
  s.Select(0, true);
  s.Select(1, false);
  EXPECT_EQ(list.writes, 0);
  s.Apply();
  EXPECT_EQ(list.drawings[0].state, 1);
  EXPECT_EQ(list.drawings[1].state, 1);  // no row: untouched
  EXPECT_EQ(list.drawings[2].state, 0);
  EXPECT_EQ(Handles(list.drawings), (std::vector<int32_t>{11, 12, 13, 14, 15}));
}

TEST(StoredDrawings, ManagementRemovesMovesAndRenamesOnApplyOnly) {
  FakeList list;
  {
    StoredDrawingSelection s(list, 1);
    EXPECT_EQ(s.SelectedCount(), 0);  // management starts with nothing selected
    EXPECT_FALSE(s.CanDelete());
    s.SelectAll(true);
    EXPECT_FALSE(s.CanRename());
    s.SelectAll(false);
    s.Select(0, true);
    EXPECT_TRUE(s.CanRename());
    s.DeleteSelected();  // 11 removed
    EXPECT_EQ(s.Rows().size(), 3u);
    EXPECT_EQ(s.SelectedCount(), 0);
  }
  EXPECT_EQ(list.writes, 0);  // a dialog left with Cancel changes nothing

  StoredDrawingSelection s(list, 1);
  s.Select(0, true);  // c.2d
  s.DeleteSelected();
  s.Select(1, true);  // e.2d moves to /r
  s.MoveSelected("/r");
  EXPECT_EQ(s.Rows()[1].path, "/r/e.2d");
  s.Rename(0, "/p/d.2d");  // a.2d gets a new name
  s.Apply();
  // 12 and 15 keep their order; 13 (/p/d.2d) and 14 (/r/e.2d) come in by path.
  EXPECT_EQ(Handles(list.drawings), (std::vector<int32_t>{12, 13, 15, 14}));
  EXPECT_EQ(list.drawings[1].path, "/p/d.2d");
  EXPECT_EQ(list.drawings[1].state, 1);
  EXPECT_EQ(list.drawings[3].state, 1);
  EXPECT_EQ(list.drawings[2].state, 0);
}

}  // namespace
