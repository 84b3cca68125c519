#include "platform/tempname.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <cerrno>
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

TEST(UniqueTempFile, DescriptorIsTheNewFileOfTheUserAlone) {
  TempDir dir{"tempname"};
  std::optional<UniqueTempFile> made = OpenUniqueTempFile(dir.Path().string(), "abcd");
  ASSERT_TRUE(made);
  EXPECT_EQ(fs::path(made->path).parent_path(), dir.Path());
  EXPECT_EQ(fs::path(made->path).filename().string().substr(0, 3), "abc");
  struct stat named {};
  ASSERT_EQ(::lstat(made->path.c_str(), &named), 0);
  const struct stat held = StatOf(made->fd);
  EXPECT_EQ(named.st_ino, held.st_ino);
  EXPECT_EQ(held.st_mode & 0777, 0600u);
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
