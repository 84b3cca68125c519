#include "platform/tempname.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace tirk::platform;
namespace fs = std::filesystem;

namespace {

struct stat StatOf(int fd) {
  struct stat st {};
  EXPECT_EQ(::fstat(fd, &st), 0);
  return st;
}

TEST(UniqueTempFile, DescriptorIsTheNewFileAndReopenRefusesAnotherInItsPlace) {
  TempDir dir{"tempname"};
  const fs::path victim = dir / "victim.txt";
  std::ofstream(victim) << "keep";
  std::optional<UniqueTempFile> made = OpenUniqueTempFile(dir.Path().string(), "abcd");
  ASSERT_TRUE(made);
  EXPECT_EQ(fs::path(made->path).parent_path(), dir.Path());
  EXPECT_EQ(fs::path(made->path).filename().string().substr(0, 3), "abc");
  struct stat named {};
  ASSERT_EQ(::lstat(made->path.c_str(), &named), 0);
  const struct stat held = StatOf(made->fd);
  EXPECT_EQ(named.st_ino, held.st_ino);
  EXPECT_EQ(held.st_mode & 0777, 0600u);

  // The name still is the file: it opens.
  int fd = ReopenUniqueTempFile(*made, O_WRONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(StatOf(fd).st_ino, held.st_ino);
  ::close(fd);

  // A link in its place is not followed, another file is not taken for it.
  struct Case {
    const char* what;
    bool link;
    int error;
  };
  for (const Case c : {Case{"link", true, ELOOP}, Case{"other file", false, EXDEV}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::unlink(made->path.c_str()), 0);
    if (c.link)
      fs::create_symlink(victim, made->path);
    else
      std::ofstream(made->path) << "other";
    errno = 0;
    EXPECT_EQ(ReopenUniqueTempFile(*made, O_WRONLY | O_TRUNC), -1);
    EXPECT_EQ(errno, c.error);
  }
  EXPECT_EQ(fs::file_size(victim), 4u);
  ::close(made->fd);
}

TEST(UniqueTempFile, NamesDoNotRepeatAndTheHookSeesEach) {
  TempDir dir{"tempname"};
  std::vector<std::string> seen;
  SetUniqueTempFileHook([&](const std::string& path) { seen.push_back(path); });
  const std::optional<std::string> a = CreateUniqueTempFile(dir.Path().string(), "x");
  const std::optional<UniqueTempFile> b = OpenUniqueTempFile(dir.Path().string(), "x");
  SetUniqueTempFileHook(nullptr);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, b->path);
  EXPECT_EQ(seen, (std::vector<std::string>{*a, b->path}));
  ::close(b->fd);
  EXPECT_FALSE(OpenUniqueTempFile((dir / "missing").string(), "x"));
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
