#include "app/shell/UpdateCheck.h"

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The update check's schedule counts whole days in universal time; its
// settings and the dialog's choices map to the stored interval.

namespace {

// 2026-12-18 10:30 UTC.
constexpr std::time_t kNow = 1797589800;

TEST(UpdateCheckTest, TheScheduleCountsWholeDays) {
  const struct {
    int32_t interval;
    const char* last;
    bool due;
  } cases[] = {
      {1, "", true},  // never checked
      {1, "garbage", true},
      {1, "2026.12.4.17.23.59.0.0", true},  // yesterday, late: 1 - 1 = 0
      {1, "2026.12.5.18.0.0.0.0", false},   // today: 0 - 1
      {7, "2026.12.6.12.9.0.0.0", false},   // six days ago
      {7, "2026.12.5.11.9.0.0.0", true},    // seven days ago
      {3, "2027.1.1.1.0.0.0.0", false},     // in the future: 0 days
      {0, "", false},                       // never
      {-1, "2026.12.5.18.0.0.0.0", true},   // at every start
      {1, "2026.2.0.30.0.0.0.0", true},     // no date: due
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsUpdateCheckDue(c.interval, c.last, kNow), c.due) << c.interval << " " << c.last;
}

TEST(UpdateCheckTest, TheDialogsChoicesAndTheStoredInterval) {
  std::string days;
  EXPECT_EQ(UpdateChoiceOfInterval(1, &days), 2);
  EXPECT_EQ(days, "7");
  EXPECT_EQ(UpdateChoiceOfInterval(14, &days), 3);
  EXPECT_EQ(days, "14");
  EXPECT_EQ(UpdateChoiceOfInterval(-5, &days), 3);
  EXPECT_EQ(days, "4294967291");
  EXPECT_EQ(UpdateIntervalOfChoice(3, days), 7);  // not above 0 as a signed number
  EXPECT_EQ(UpdateIntervalOfChoice(3, "30"), 30);
  EXPECT_EQ(UpdateIntervalOfChoice(3, ""), 7);
  EXPECT_EQ(UpdateIntervalOfChoice(3, "0"), 7);
  EXPECT_EQ(UpdateIntervalOfChoice(3, "99999999999"), 7);
  EXPECT_EQ(UpdateIntervalOfChoice(0, "30"), 0);
  EXPECT_EQ(UpdateIntervalOfChoice(1, ""), -1);
  EXPECT_EQ(UpdateIntervalOfChoice(2, ""), 1);
  EXPECT_EQ(UpdateIntervalOfChoice(-1, ""), 1);

  TempFolders dirs;
  ResetSettingsFilesForTest();
  InitSettingsFiles();
  EXPECT_EQ(ReadUpdateInterval(), 1);
  WriteUpdateInterval(14);
  EXPECT_EQ(ReadUpdateInterval(), 14);
  EXPECT_FALSE(CheckUpdatesAtStart());
  ResetSettingsFilesForTest();
}

}  // namespace

TEST(UpdateCheckTest, TheUpdaterLiesBesideTheProgramsDataFolder) {
  ScopedEnv data("TIRK_DATA_DIR", "/opt/tirk/share/tirk3d");
  EXPECT_EQ(UpdaterPath(), "/opt/tirk/share/Tirk-Software/Aktualo");
  // This test program takes no part in the check: nothing runs or is told.
  EXPECT_FALSE(IsAutoUpdateAvailable());
  EXPECT_FALSE(CheckUpdatesAtStart());
}

// A setup program's version is its fixed file information, found wherever
// it lies in the file, also across the pieces the file is read in.
TEST(UpdateCheckTest, TheDownloadsVersionIsItsFixedFileInformation) {
  const std::string path = std::filesystem::path(::testing::TempDir()) / "Upd24_0Tirk3d32.exe";
  const auto write = [&](std::size_t at, bool signature) {
    std::vector<unsigned char> bytes(at + 16 + 7, 'x');
    const unsigned char record[16] = {0xBD, 0x04, 0xEF, 0xFE, 0, 0, 1, 0, 1, 0, 25, 0, 3, 0, 2, 0};
    for (int i = 0; i < 16; ++i) bytes[at + i] = record[i];
    if (!signature) bytes[at] = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  for (const std::size_t at : {std::size_t{8}, (std::size_t{1} << 20) - 8, std::size_t{3} << 20}) {
    write(at, true);
    UpdateVersion v;
    ASSERT_TRUE(v.ReadFromFile(path)) << at;
    EXPECT_EQ(v.Format(), "25.1.2.3") << at;
    UpdateVersion own;
    own.ReadOwn();
    EXPECT_TRUE(own.IsOlderThan(v));
    EXPECT_FALSE(v.IsOlderThan(own));
    EXPECT_FALSE(v.IsOlderThan(v));
  }
  write(12, false);
  UpdateVersion none;
  EXPECT_FALSE(none.ReadFromFile(path));
  EXPECT_EQ(none.Format(), "-1.-1.-1.-1");
  // Off the four-byte steps the record is no version.
  write(10, true);
  EXPECT_FALSE(none.ReadFromFile(path));
  std::filesystem::remove(path);
}
