#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/TempFolders.h"
#include "platform/folders.h"

namespace {

using tirk::platform::PrivateTempFolder;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// A TMPDIR that names no folder gives the system's temporary folder, so the
// program is not left without one (its private folder, the clipboard's and
// the kept drawing's files); one that names a folder is taken as it stands.
TEST(TempFolder, ATmpdirThatNamesNoFolderGivesTheSystemsOwn) {
  TempFolders dirs;
  TempFolders::Write(dirs.Root() + "/a-file", "x");
  for (const std::string& value : {dirs.Root() + "/not-made-yet", dirs.Root() + "/a-file",
                                   dirs.Root() + "/not-made-yet/tmp", std::string("relative"), std::string()}) {
    ScopedEnv tmpdir("TMPDIR", value);
    EXPECT_EQ(tirk::platform::TempFolder(), "/tmp") << value;
  }
  ScopedEnv tmpdir("TMPDIR", dirs.Temp() + "/");
  EXPECT_EQ(tirk::platform::TempFolder(), dirs.Temp());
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

// A folder made for one run, because the user's own name was taken, goes
// with what it holds when the program ends; a child process that ends
// leaves it to the program.
TEST(PrivateTempFolder, AFolderOfOneRunGoesWhenTheProgramEnds) {
  TempFolders dirs;
  TempFolders::Write(dirs.PrivateTemp(), "taken");
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    ::close(fds[0]);
    const std::string folder = PrivateTempFolder();
    TempFolders::Write(folder + "/work.tmp", "w");
    const pid_t child = ::fork();
    if (child == 0) std::exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string report = (std::filesystem::exists(folder + "/work.tmp") ? "kept " : "gone ") + folder;
    if (::write(fds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) std::_Exit(1);
    std::exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(program, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(report.rfind("kept " + dirs.PrivateTemp() + "-", 0), 0u) << report;
  EXPECT_FALSE(std::filesystem::exists(report.substr(5)));
  EXPECT_EQ(TempFolders::Read(dirs.PrivateTemp()), "taken");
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
