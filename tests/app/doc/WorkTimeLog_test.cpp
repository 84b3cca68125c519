#include "app/doc/WorkTimeLog.h"

#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"
#include "platform/profile.h"
#include "support/FreshSettingsFiles.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

// The work-time log: one 56-byte record per period behind a header that
// counts the blocks, local times split into fields.

namespace {

int32_t Int(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

class WorkTimeLogTest : public FreshSettingsFiles {
 protected:
  void SetUp() override {
    FreshSettingsFiles::SetUp();
    InitPfade();
    ASSERT_TRUE(SetPfad(11, dirs_.Root()));
  }
  std::vector<unsigned char> Log(const std::string& name) const {
    std::ifstream in(dirs_.Root() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  TempFolders dirs_;
  ScopedEnv zone{"TZ", "UTC"};
  ScopedEnv tirkzeit{"TIRKZEIT", nullptr};
};

TEST_F(WorkTimeLogTest, NothingIsWrittenWhileTheLogIsOffOrTheDrawingHasNoName) {
  EXPECT_FALSE(WriteWorkTimeLog("/p/Haus.3d", 1000, 2000));
  tirkzeit.Set("1");
  EXPECT_FALSE(WriteWorkTimeLog("", 1000, 2000));
  EXPECT_FALSE(WriteWorkTimeLog("/p/Haus.3d", 0, 2000));
  EXPECT_TRUE(Log("Haus.ABZ").empty());
  IniWriteAllgemeinInt("Tirkzeit", 0);  // the setting wins over the variable
  EXPECT_FALSE(WriteWorkTimeLog("/p/Haus.3d", 1000, 2000));
}

TEST_F(WorkTimeLogTest, RecordsFollowTheHeaderAndSameNamesShareTheFile) {
  IniWriteAllgemeinInt("Tirkzeit", 1);
  tzset();
  // 2026-12-17 23:59:30 to 2026-12-18 00:10:00 (a Friday), across midnight.
  const int64_t start = 1797551970, end = 1797552600;
  ASSERT_TRUE(WriteWorkTimeLog("/a/Haus.3d", start, end));
  std::vector<unsigned char> b = Log("Haus.ABZ");
  ASSERT_EQ(b.size(), 112u);
  EXPECT_EQ(Int(b, 0), 1);
  EXPECT_EQ(Int(b, 4), 2);
  EXPECT_EQ(Int(b, 56), 2026);
  EXPECT_EQ(std::string(b.begin() + 60, b.begin() + 63), "Dec");
  EXPECT_EQ(std::string(b.begin() + 63, b.begin() + 66), "Fri");
  const int32_t expected[] = {17, 23, 59, 30, 18, 0, 10, 0, 3, 630, 0};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(Int(b, 56 + 10 + 4 * i), expected[i]) << i;
  EXPECT_EQ(b[110], 0);
  EXPECT_EQ(b[111], 0);

  ASSERT_TRUE(WriteWorkTimeLog("/b/Haus.3D", start, end));  // another folder, the same log
  b = Log("Haus.ABZ");
  ASSERT_EQ(b.size(), 168u);
  EXPECT_EQ(Int(b, 4), 3);
}

TEST_F(WorkTimeLogTest, ADamagedCountWritesNothing) {
  IniWriteAllgemeinInt("Tirkzeit", 1);
  std::vector<unsigned char> bad(56, 0);
  bad[0] = 1;
  bad[4] = 0xff;
  bad[5] = 0xff;
  bad[6] = 0xff;
  std::ofstream(dirs_.Root() + "/Bad.ABZ", std::ios::binary).write(reinterpret_cast<const char*>(bad.data()), 56);
  EXPECT_FALSE(WriteWorkTimeLog("/x/Bad.3d", 1000, 2000));
  EXPECT_EQ(Log("Bad.ABZ").size(), 56u);
}

}  // namespace
