#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "io/DrawingCodes.h"
#include "io/DrawingTestEnv.h"
#include "io/NamedViews.h"
#include "kernel/element_records.h"
#include "kernel/object_table.h"
#include "kernel/view_background.h"
#include "model/AoVGrd.h"
#include "support/TempFile.h"

// The foreground objects of the views in the drawing file: only the groups
// a stored view or a named view refers to are written, and they come back
// deactivated in the element list.

namespace {

class ForegroundBlock : public DrawingFileTest {
 protected:
  // A triangle in the group, deactivated in the element list as the
  // foreground commands leave a hidden group.
  int32_t AddForeground(int32_t group, bool shown = false) {
    const double corners[3][2] = {{0, 0}, {4, 0}, {0, 3}};
    int32_t figures = 0;
    for (int i = 0; i < 3; ++i) {
      const double* a = corners[i];
      const double* b = corners[(i + 1) % 3];
      figures = LISPUSH(figures, NewLine(NewPoint(a[0], a[1], 0), NewPoint(b[0], b[1], 0)));
    }
    const int32_t obj = Records().putForeground(group, figures);
    ADDOBJ(obj);
    if (!shown) AUSOBJ(obj);
    return obj;
  }
  // The current view (and its stored slot) refers to the group.
  static void CurrentViewRefersTo(int32_t group) {
    CurrentViewBackground().number = group;
    SICHANSDAT();
  }
  // Saves, opens the file again and gives the sections read.
  std::set<int> SaveAndReopen() {
    TempFile file("foreground");
    EXPECT_TRUE(SaveDrawingFile(file.Path()));
    ResetDrawingDocument();
    std::set<int> sections;
    const DrawingFileResult read = OpenNotingSections(file.Path(), sections);
    EXPECT_TRUE(read) << read.code << " " << read.value;
    return sections;
  }
  // Group and activity of every foreground object of the element list.
  static std::multiset<std::pair<int32_t, int32_t>> ForegroundInList() {
    std::multiset<std::pair<int32_t, int32_t>> found;
    for (const int32_t obj : ListValues(GETOBJLIS())) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (cls != 6 || type != 58) continue;
      int32_t figures = 0, group = 0;
      GETVGRD(rec, figures, group);
      found.insert({group, act < 0 ? -1 : 1});
    }
    return found;
  }
};

TEST_F(ForegroundBlock, OnlyGroupsAStoredViewRefersToAreWritten) {
  using Objects = std::multiset<std::pair<int32_t, int32_t>>;
  const struct {
    const char* what;
    int32_t group;  // third value of the current view's block
    bool block;
    Objects after;
  } cases[] = {
      {"no view refers to a group", 0, false, {}},
      {"the group a view refers to has no objects", 9, false, {}},
      {"a stored view refers to a group", 5, true, {{5, -1}, {5, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetDrawingDocument();
    AddForeground(5);
    AddForeground(6);
    AddForeground(5);
    CurrentViewRefersTo(c.group);
    const std::set<int> sections = SaveAndReopen();
    EXPECT_EQ(sections.count(58), c.block ? 1u : 0u);
    EXPECT_EQ(ForegroundInList(), c.after);
  }
}

// The objects come back once each: a shown group's active objects go with
// the element section and are not written a second time.
TEST_F(ForegroundBlock, ShownGroupIsReadBackOnceAndActive) {
  AddForeground(5, true);
  AddForeground(5);
  CurrentViewRefersTo(5);
  SaveAndReopen();
  EXPECT_EQ(ForegroundInList(), (std::multiset<std::pair<int32_t, int32_t>>{{5, -1}, {5, 1}}));
  // Saved again, the file holds the same.
  SaveAndReopen();
  EXPECT_EQ(ForegroundInList(), (std::multiset<std::pair<int32_t, int32_t>>{{5, -1}, {5, 1}}));
}

TEST_F(ForegroundBlock, GroupOfADeletedNamedViewIsDropped) {
  AddForeground(6);
  CurrentViewRefersTo(6);
  SaveNamedView(u"BLICK");
  CurrentViewRefersTo(0);
  SaveAndReopen();
  ASSERT_EQ(NamedViewCount(), 1);
  EXPECT_EQ(ForegroundInList(), (std::multiset<std::pair<int32_t, int32_t>>{{6, -1}}));

  DeleteNamedView(0);
  const std::set<int> sections = SaveAndReopen();
  EXPECT_EQ(sections.count(58), 0u);
  EXPECT_TRUE(ForegroundInList().empty());
}

}  // namespace
