// The recent-file list in the settings file, shared by running copies.
#include "app/shell/FreshSettings.h"
#include "app/shell/RecentFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RecentFilesTest = FreshSettings;

using Names = std::vector<std::string>;

TEST_F(RecentFilesTest, NewestFirstMovedWhenListedAndCutAtTheSize) {
  RecentFiles list(3);
  for (const char* name : {"/a.3d", "/b.3d", "/c.3d", "/b.3d", "/d.3d"}) list.Add(name);
  EXPECT_EQ(list.Files(), (Names{"/d.3d", "/b.3d", "/c.3d"}));
  RecentFiles again(3);
  again.Load();
  EXPECT_EQ(again.Files(), list.Files());
  again.RemoveFirst();
  EXPECT_EQ(again.Files(), (Names{"/b.3d", "/c.3d"}));
}

TEST_F(RecentFilesTest, AnAdditionKeepsWhatAnotherCopyAddedMeanwhile) {
  RecentFiles first(5), second(5);
  first.Load();
  second.Load();
  first.Add("/first.3d");
  second.Add("/second.3d");
  EXPECT_EQ(second.Files(), (Names{"/second.3d", "/first.3d"}));
}

TEST_F(RecentFilesTest, SizesOutsideZeroToTenAreClamped) {
  EXPECT_EQ(RecentFiles(25).Size(), 10);
  RecentFiles none(-3);
  EXPECT_EQ(none.Size(), 0);
  none.Add("/a.3d");
  EXPECT_TRUE(none.Files().empty());
}

// Long names are shortened for the menu as the class library does: the
// folders after the root go from the front, the name always stays.
TEST(AbbreviatePath, KeepsTheRootAndTheNameAndLeavesOutFoldersFromTheFront) {
  struct Case {
    const char* path;
    size_t max;
    const char* shown;
  } cases[] = {
      {"/home/anna/haus.3d", 30, "/home/anna/haus.3d"},
      {"/home/anna/Zeichnungen/Projekte/2024/haus.3d", 30, "/.../Projekte/2024/haus.3d"},
      {"/home/anna/Zeichnungen/Projekte/2024/haus.3d", 12, "/.../haus.3d"},
      {"/home/anna/ein_sehr_langer_name_fuer_ein_haus.3d", 30, "ein_sehr_langer_name_fuer_ein_haus.3d"},
      {"/home/anna/Ä/Ö/Ü/ß/Zeichnungen/größer.3d", 30, "/.../Ü/ß/Zeichnungen/größer.3d"},
  };
  for (const Case& c : cases) EXPECT_EQ(AbbreviatePath(c.path, c.max), c.shown) << c.path;
}

TEST_F(RecentFilesTest, MenuLabelsNumberTheEntriesAndKeepTheirAmpersands) {
  RecentFiles list(10);
  for (int i = 10; i >= 1; --i) list.Add("/p/R&D " + std::to_string(i) + ".3d");
  EXPECT_EQ(list.MenuLabel(0), "&1 /p/R&&D 1.3d");
  EXPECT_EQ(list.MenuLabel(9), "1&0 /p/R&&D 10.3d");
  EXPECT_EQ(list.MenuLabel(10), "");
}

}  // namespace
