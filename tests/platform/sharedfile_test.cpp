#include "platform/sharedfile.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace tirk::platform;
namespace fs = std::filesystem;

namespace {

class SharedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    path = dir / "f.bin";
    std::ofstream(path) << "content";
  }
  TempDir dir{"sharedfile"};
  fs::path path;
};

TEST_F(SharedFile, ReadersShareWritersDoNot) {
  int err = -1;
  std::FILE* a = OpenShared(path, "rb", &err);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(err, 0);
  std::FILE* b = OpenShared(path, "rb", &err);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(OpenShared(path, "rb+", &err), nullptr);
  EXPECT_EQ(err, EACCES);
  // A refused "wb" must not truncate the file that is held.
  EXPECT_EQ(OpenShared(path, "wb", &err), nullptr);
  EXPECT_EQ(err, EACCES);
  EXPECT_EQ(fs::file_size(path), 7u);
  std::fclose(a);
  std::fclose(b);
}

TEST_F(SharedFile, UpdateModeKeepsFileToItself) {
  int err = 0;
  std::FILE* a = OpenShared(path, "rb+", &err);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(OpenShared(path, "rb", &err), nullptr);
  EXPECT_EQ(err, EACCES);
  std::fclose(a);
  std::FILE* b = OpenShared(path, "rb", &err);
  ASSERT_NE(b, nullptr);
  std::fclose(b);
}

TEST_F(SharedFile, FailuresReportErrno) {
  int err = 0;
  EXPECT_EQ(OpenShared("", "rb", &err), nullptr);
  EXPECT_EQ(err, EINVAL);
  EXPECT_EQ(OpenShared(dir / "missing", "rb", &err), nullptr);
  EXPECT_EQ(err, ENOENT);
  EXPECT_EQ(OpenShared(dir.Path(), "rb", &err), nullptr);
  EXPECT_EQ(err, EISDIR);
  std::FILE* w = OpenShared(path, "wb", &err);
  ASSERT_NE(w, nullptr);
  std::fclose(w);
  EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(SharedFile, WriteModeMakesNewFilesAndReportsWhereItCannot) {
  int err = -1;
  const fs::path made = dir / "new.bin";
  std::FILE* w = OpenShared(made, "wb", &err);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(std::fputs("abc", w), 1);
  // A new file holds its writer's lock as any other.
  EXPECT_EQ(OpenShared(made, "rb", &err), nullptr);
  EXPECT_EQ(err, EACCES);
  std::fclose(w);
  EXPECT_EQ(fs::file_size(made), 3u);
  // A link to a file not yet there makes the file it names.
  const fs::path target = dir / "target.bin", link = dir / "link.bin";
  fs::create_symlink(target, link);
  w = OpenShared(link, "wb", &err);
  ASSERT_NE(w, nullptr);
  std::fclose(w);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(OpenShared(dir / "missing" / "f.bin", "wb", &err), nullptr);
  EXPECT_EQ(err, ENOENT);
  EXPECT_EQ(OpenShared(dir.Path(), "wb", &err), nullptr);
  EXPECT_EQ(err, EISDIR);
}

}  // namespace
