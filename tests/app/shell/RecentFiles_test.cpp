// The recent-file list in the settings file, shared by running copies.
#include "app/shell/FreshSettings.h"
#include "app/shell/RecentFiles.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

// A drawing saved under a name with a line break: the settings file cannot
// hold it in one line, so it is not listed there, and the next start reads
// neither the name cut at its break (another file) nor the rest as a line.
TEST_F(RecentFilesTest, ANameWithALineBreakIsNotKeptForTheNextStart) {
  RecentFiles list(5);
  list.Add("/work/haus.3d");
  for (const char* name : {"/work/a\nb.3d", "/work/c\r\nd.3d", "/work/e\rf.3d"}) list.Add(name);
  tirk::platform::ProfileDropCache();
  RecentFiles next(5);
  next.Load();
  EXPECT_EQ(next.Files(), (Names{"/work/haus.3d"}));
  std::ifstream file(ProgramIniPath, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const char* part : {"b.3d", "d.3d", "f.3d", "/work/a", "/work/c", "/work/e"})
    EXPECT_EQ(text.find(part), std::string::npos) << part << " in\n" << text;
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
