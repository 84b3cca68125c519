#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/TempFolders.h"
#include "kernel/debug_file.h"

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
