#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "platform/codepage.h"
#include "platform/tempname.h"
#include "store/CadFile.h"
#include "store/KernelTempFiles.h"
#include "support/TempFile.h"

// The kernel's work files in the temporary-files folder.

namespace {

class KernelTempFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = tmp_.Path();
    ASSERT_FALSE(folder_.empty());
    previous_ = GetPfad(kPfadTemp);
    SetPfad(kPfadTemp, folder_.string());
    ClearPendingError();
  }
  void TearDown() override {
    SetPfad(kPfadTemp, previous_);
    std::error_code ec;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    ClearPendingError();
  }
  // The open stream's file name, and the stream closed and removed.
  static std::string OpenedName(int32_t& file) {
    CadFile* f = CadFileFromHandle(file);
    if (!f) return {};
    const std::filesystem::path path = f->Path();
    CADCLOSE(file);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(path.parent_path(), std::filesystem::path(GetPfad(kPfadTemp)));
    std::filesystem::remove(path);
    return path.filename().string();
  }
  TempDir tmp_{"tmpfiles"};
  std::filesystem::path folder_;
  std::string previous_;
};

// A link put in place of the new file's name between its making and its
// use: the kernel's stream is the file made, and the linked file is not
// written.
TEST_F(KernelTempFiles, TheStreamIsTheFileMadeNotALinkInItsPlace) {
  const std::filesystem::path victim = folder_ / "mein.dat";
  std::ofstream(victim) << "meins";
  std::string made;
  tirk::platform::SetUniqueTempFileHook([&](const std::string& path) {
    made = path;
    std::filesystem::remove(path);
    std::filesystem::create_symlink(victim, path);
  });
  int32_t file = 0;
  TMPCADOPEN(1, file);
  tirk::platform::SetUniqueTempFileHook(nullptr);
  ASSERT_NE(file, 0);
  ASSERT_FALSE(made.empty());
  CadFile* f = CadFileFromHandle(file);
  f->WriteInt(0x41414141);
  f->Flush(true);
  CADCLOSE(file);
  std::ifstream in(victim, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "meins");
  std::filesystem::remove(made);
}

// Each kind's prefix, a hexadecimal number and ".TMP"; two calls, two files.
TEST_F(KernelTempFiles, DrawingStreamsByKind) {
  const struct {
    int32_t kind;
    const char* prefix;
  } cases[] = {{1, "ATR"}, {2, "W2D"}, {3, "L02"}, {0, ""}, {4, ""}};
  for (const auto& c : cases) {
    int32_t a = 0, b = 0;
    TMPCADOPEN(c.kind, a);
    TMPCADOPEN(c.kind, b);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(CadFileFromHandle(a)->Path(), CadFileFromHandle(b)->Path());
    for (int32_t* f : {&a, &b}) {
      const std::string name = OpenedName(*f);
      const std::string prefix = c.prefix;
      ASSERT_EQ(name.compare(0, prefix.size(), prefix), 0) << name;
      const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 4);
      EXPECT_FALSE(number.empty()) << name;
      EXPECT_EQ(number.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
      EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
    }
  }
  EXPECT_EQ(GetPendingErrorId(), 0);
}

TEST_F(KernelTempFiles, PlainNameWithItsPrefix) {
  char16_t buffer[260];
  TMPFILENAME(buffer);
  const std::filesystem::path path = tirk::platform::Utf16ToUtf8(buffer);
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  EXPECT_EQ(path.filename().string().rfind("L20", 0), 0u);
  std::filesystem::remove(path);
}

// A folder that cannot take files (it is not there): no stream, message
// 10226, an empty name.
TEST_F(KernelTempFiles, FolderThatTakesNoFiles) {
  SetPfad(kPfadTemp, (folder_ / "missing").string());
  int32_t file = 7;
  TMPCADOPEN(1, file);
  EXPECT_EQ(file, 0);
  EXPECT_EQ(GetPendingErrorId(), 10226);
  char16_t buffer[260] = u"alt";
  TMPFILENAME(buffer);
  EXPECT_EQ(buffer[0], u'\0');
}

}  // namespace
