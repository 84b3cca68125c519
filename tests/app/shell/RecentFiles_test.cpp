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

}  // namespace
