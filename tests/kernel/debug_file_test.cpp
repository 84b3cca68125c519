#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/TempFolders.h"
#include "app/PathTable.h"
#include "kernel/debug_file.h"
#include "platform/folders.h"

namespace {

// What may lie under the debug file's name in a folder others can write to;
// none of it may be emptied, followed or taken over.
TEST(DebugFile, NeverFollowsALinkNorEmptiesAnotherFile) {
  enum class Planted { SymbolicLink, HardLink, OtherUsersFile, FileOfARunningProgram };
  for (Planted planted :
       {Planted::SymbolicLink, Planted::HardLink, Planted::OtherUsersFile, Planted::FileOfARunningProgram}) {
    SCOPED_TRACE(static_cast<int>(planted));
    TempFolders dirs;
    const std::string victim = dirs.Root() + "/drawing.3d";
    const std::string name = dirs.Temp() + "/_OUT3.AUS";
    TempFolders::Write(victim, "precious");
    int holder = -1;
    switch (planted) {
      case Planted::SymbolicLink:
        std::filesystem::create_symlink(victim, name);
        break;
      case Planted::HardLink:
        std::filesystem::create_hard_link(victim, name);
        break;
      case Planted::OtherUsersFile:
        if (::chown(victim.c_str(), 4711, 4711) != 0) GTEST_SKIP() << "needs the right to give files away";
        std::filesystem::rename(victim, name);
        break;
      case Planted::FileOfARunningProgram:
        std::filesystem::rename(victim, name);
        holder = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        break;
    }
    EXPECT_FALSE(W10Open(name));
    EXPECT_FALSE(W10IsOpen());
    const std::string kept = std::filesystem::exists(victim) ? victim : name;
    EXPECT_EQ(TempFolders::Read(kept), "precious");
    if (holder >= 0) ::close(holder);
  }
}

TEST(DebugFile, DeletingLeavesAFileThatHasTakenTheNameSinceAlone) {
  TempFolders dirs;
  const std::string name = dirs.Temp() + "/_OUT3.AUS";
  ASSERT_TRUE(W10Open(name));
  // A second run of the program replaced the file with its own.
  std::filesystem::remove(name);
  TempFolders::Write(name, "second run");
  W10Close(true);
  EXPECT_EQ(TempFolders::Read(name), "second run");
}

}  // namespace

namespace {

// The debug file's name is fixed, so it never goes into a folder that others
// may write to, even when the paths point the temporary files there.
TEST(DebugFile, ItsFixedNameStaysInAFolderOfThisUserAlone) {
  // The temporary files' folder as it was, given back when the test ends:
  // the folders set here go with the test.
  struct TempSlotBack {
    std::string previous = GetPfad(kPfadTemp);
    ~TempSlotBack() { SetPfad(kPfadTemp, previous); }
  } back;
  TempFolders dirs;
  const std::string shared = dirs.Root() + "/shared";
  std::filesystem::create_directories(shared);
  std::filesystem::permissions(shared, std::filesystem::perms::all);
  ASSERT_TRUE(SetPfad(kPfadTemp, shared));
  const std::string name = KernelDebugFileName(1);
  EXPECT_EQ(std::filesystem::path(name).filename(), "_OUT31.AUS");
  EXPECT_NE(std::filesystem::path(name).parent_path(), std::filesystem::path(shared));
  EXPECT_EQ(std::filesystem::path(name).parent_path(), std::filesystem::path(dirs.PrivateTemp()));
  EXPECT_EQ(std::filesystem::status(shared).permissions(), std::filesystem::perms::all) << "left as it was";

  const std::string own = dirs.Root() + "/own";
  std::filesystem::create_directories(own);
  std::filesystem::permissions(own, std::filesystem::perms::owner_all);
  ASSERT_TRUE(SetPfad(kPfadTemp, own));
  EXPECT_EQ(KernelDebugFileName(0), own + "/_OUT3.AUS");

  // The kernel's listing variable: the name, padded with blanks.
  char listing[260];
  OUTFILENAME(listing, 260);
  const std::string text(listing, 260);
  const std::string expected = KernelDebugFileName(0);
  EXPECT_EQ(text.substr(0, expected.size()), expected);
  EXPECT_EQ(text.find_first_not_of(' ', expected.size()), std::string::npos);
}

}  // namespace
