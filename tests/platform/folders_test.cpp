#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "app/TempFolders.h"
#include "platform/folders.h"

namespace {

using tirk::platform::PrivateTempFolder;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST(PrivateTempFolder, IsTheUsersOwnClosedFolderInTheTemporaryFolder) {
  TempFolders dirs;
  const std::string own = dirs.PrivateTemp();
  EXPECT_EQ(PrivateTempFolder(), own);
  EXPECT_TRUE(S_ISDIR(ModeOf(own)));
  EXPECT_EQ(ModeOf(own) & 0777, 0700u);
  EXPECT_EQ(PrivateTempFolder(), own);  // the same folder for the whole run
}

TEST(PrivateTempFolder, WhatTakesItsNameAndIsNotOursIsLeftAlone) {
  enum class Squatter { LinkToFolder, PlainFile, OtherUsersFolder };
  for (Squatter squatter : {Squatter::LinkToFolder, Squatter::PlainFile, Squatter::OtherUsersFolder}) {
    SCOPED_TRACE(static_cast<int>(squatter));
    TempFolders dirs;
    const std::string own = dirs.PrivateTemp();
    const std::string elsewhere = dirs.Root() + "/elsewhere";
    std::filesystem::create_directories(elsewhere);
    switch (squatter) {
      case Squatter::LinkToFolder:
        std::filesystem::create_directory_symlink(elsewhere, own);
        break;
      case Squatter::PlainFile:
        TempFolders::Write(own, "x");
        break;
      case Squatter::OtherUsersFolder:
        std::filesystem::create_directories(own);
        if (::chown(own.c_str(), 4711, 4711) != 0) GTEST_SKIP() << "needs the right to give files away";
        break;
    }
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder, own);
    EXPECT_EQ(std::filesystem::path(folder).parent_path(), dirs.Temp());
    EXPECT_TRUE(tirk::platform::IsPrivateFolder(folder));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
  }
}

TEST(PrivateTempFolder, AnOwnFolderOpenToOthersIsClosed) {
  TempFolders dirs;
  const std::string own = dirs.PrivateTemp();
  std::filesystem::create_directories(own);
  ::chmod(own.c_str(), 0777);
  EXPECT_EQ(PrivateTempFolder(), own);
  EXPECT_EQ(ModeOf(own) & 0777, 0700u);
}

}  // namespace
