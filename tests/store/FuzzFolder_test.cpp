// The fuzz harnesses' working folders: a harness that dies leaves its
// folder behind, and the next harness takes it away, but never the folder
// of a harness that still runs.
#include "tests/support/FuzzTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempDirTest.h"

namespace {

namespace fs = std::filesystem;

using FuzzFolderTest = TempDirTest;

// The folder a harness made in a child process that then died without
// cleaning up, as an abort or a killed fork child does.
fs::path FolderOfDeadHarness(const fs::path& base) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    const auto folder = fuzzfolder::MakeFolder("tirk-dead", base);
    std::ofstream(folder->Path() / "input.bin") << "input";
    const std::string path = folder->Path().string();
    if (::write(pipe[1], path.data(), path.size()) != static_cast<ssize_t>(path.size())) ::_exit(2);
    ::_exit(0);  // no destructor runs
  }
  ::close(pipe[1]);
  std::string path;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) path.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return path;
}

TEST_F(FuzzFolderTest, TheFolderOfADeadHarnessGoesWithTheNextHarnessButALiveOnesStays) {
  const fs::path dead = FolderOfDeadHarness(folder);
  ASSERT_FALSE(dead.empty());
  ASSERT_TRUE(fs::exists(dead / "input.bin"));
  const fs::path own = dead.parent_path();
  EXPECT_EQ(own, folder / ("tirk-fuzz-" + std::to_string(::geteuid())));
  EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);
  // A folder of a live process (this one's parent) and one of another name.
  const fs::path live = own / ("tirk-live." + std::to_string(::getppid()) + "_abcdef");
  const fs::path other = own / "notes_abcdef";
  fs::create_directory(live);
  fs::create_directory(other);

  fs::path mine;
  {
    const auto next = fuzzfolder::MakeFolder("tirk-next", folder);
    mine = next->Path();
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine.parent_path(), own);
    EXPECT_EQ(fuzzfolder::FolderProcess(mine.filename().string()), ::getpid());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
  }
  EXPECT_FALSE(fs::exists(mine));
}

TEST_F(FuzzFolderTest, AUserFolderNameTakenByALinkIsLeftAloneAndTheBaseServes) {
  const fs::path own = folder / ("tirk-fuzz-" + std::to_string(::geteuid()));
  fs::create_directory(folder / "elsewhere");
  fs::create_directory_symlink(folder / "elsewhere", own);
  const auto made = fuzzfolder::MakeFolder("tirk-link", folder);
  ASSERT_FALSE(made->Path().empty());
  EXPECT_EQ(made->Path().parent_path(), folder);
  EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
}

}  // namespace
