#include "app/SettingsFolder.h"

#include "app/TempFolders.h"
#include "platform/profile.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

class SettingsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettingsFilesForTest(); }
  void TearDown() override { ResetSettingsFilesForTest(); }
  TempFolders dirs_;
};

TEST_F(SettingsFolderTest, FirstStartCreatesTheFolderWithCopiesOfTheDefaults) {
  TempFolders::Write(dirs_.Program() + "/Dazizodu.ini", "[Allgemein]\nBell=1\n");
  TempFolders::Write(dirs_.Program() + "/Tirk3d.ini", "[Einstellungen]\nMemory3D=9\n");
  InitSettingsFiles();
  EXPECT_EQ(ProgramIniPath, dirs_.Settings() + "/Tirk3d.ini");
  EXPECT_EQ(SharedIniPath, dirs_.Settings() + "/Dazizodu.ini");
  EXPECT_EQ(TempFolders::Read(SharedIniPath), "[Allgemein]\nBell=1\n");
  EXPECT_EQ(TempFolders::Read(ProgramIniPath), "[Einstellungen]\nMemory3D=9\n");
  EXPECT_EQ(DxfImportSettingsName, "dxf3d.set");
  EXPECT_EQ(DxfExportSettingsName, "3ddxf.set");
  EXPECT_EQ(ProductName, "Tirk3d");
  EXPECT_EQ(PrototypeDrawingName, "Tirk3d.3d");
  EXPECT_EQ(MaxStoreMemory, 9u * 1048576u);
  EXPECT_EQ(InitialStoreMemory, 4 * 1048576);
  EXPECT_GT(SystemInfo.pageSize, 0u);
  EXPECT_EQ(OsVersion.platformId, 2);
  // No half-made copies or temporary files are left behind.
  std::size_t files = 0;
  for (auto& e : std::filesystem::directory_iterator(dirs_.Settings())) files += e.path().filename().string()[0] != '.';
  EXPECT_EQ(files, 2u);
}

TEST_F(SettingsFolderTest, WithoutAHomeTheSettingsLiveInTheProgramsPrivateFolder) {
  {
    const ScopedEnv noHome("HOME", nullptr), noConfigHome("XDG_CONFIG_HOME", nullptr);
    InitSettingsFiles();
  }
  EXPECT_EQ(ProgramIniPath, dirs_.PrivateTemp() + "/Tirk3d.ini");
  struct stat st {};
  ASSERT_EQ(::lstat(dirs_.PrivateTemp().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SettingsFolderTest, AUserCopyIsNeverReplacedAndASecondCallChangesNothing) {
  TempFolders::Write(dirs_.Program() + "/Tirk3d.ini", "[Einstellungen]\nMemory3D=100\n");
  TempFolders::Write(dirs_.Settings() + "/Tirk3d.ini", "[Einstellungen]\nMemory3D=20\n");
  InitSettingsFiles();
  EXPECT_EQ(TempFolders::Read(ProgramIniPath), "[Einstellungen]\nMemory3D=20\n");
  EXPECT_EQ(MaxStoreMemory, 20u << 20);
  TempFolders::Write(ProgramIniPath, "[Einstellungen]\nMemory3D=30\n");
  InitSettingsFiles();
  EXPECT_EQ(MaxStoreMemory, 20u << 20);
  // A link of the user's that leads nowhere (yet) is the user's copy too.
  ResetSettingsFilesForTest();
  const std::string link = dirs_.Settings() + "/Tirk3d.ini";
  std::filesystem::remove(link);
  std::filesystem::create_symlink(dirs_.Root() + "/elsewhere.ini", link);
  InitSettingsFiles();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_FALSE(std::filesystem::exists(dirs_.Root() + "/elsewhere.ini"));
}

TEST_F(SettingsFolderTest, MissingDefaultsLeaveTheFolderEmptyAndTheBudgetAtItsDefault) {
  InitSettingsFiles();
  EXPECT_TRUE(std::filesystem::is_directory(dirs_.Settings()));
  EXPECT_FALSE(std::filesystem::exists(ProgramIniPath));
  EXPECT_EQ(MaxStoreMemory, 256u << 20);
}

TEST_F(SettingsFolderTest, StoreBudgetIsLimitedTo8To768MiB) {
  struct Case {
    const char* value;
    uint32_t mib;
  } cases[] = {{"0", 8}, {"8", 8}, {"9", 9}, {"768", 768}, {"5000", 768}, {"-1", 768}, {"viel", 8}, {"", 8}};
  for (const Case& c : cases) {
    ResetSettingsFilesForTest();
    TempFolders::Write(dirs_.Settings() + "/Tirk3d.ini", std::string("[Einstellungen]\nMemory3D=") + c.value + "\n");
    InitSettingsFiles();
    EXPECT_EQ(MaxStoreMemory, c.mib << 20) << "Memory3D=" << c.value;
  }
}

TEST_F(SettingsFolderTest, FindSettingsFilePrefersTheUserCopy) {
  EXPECT_EQ(FindSettingsFile("Tirk3d.ini"), dirs_.Program() + "/Tirk3d.ini");  // untested last candidate
  TempFolders::Write(dirs_.Settings() + "/Tirk3d.ini", "");
  EXPECT_EQ(FindSettingsFile("Tirk3d.ini"), dirs_.Settings() + "/Tirk3d.ini");
}

TEST(SettingsFolderShipped, TheProgramShipsBothDefaultSettingsFiles) {
  for (const char* name : {"Dazizodu.ini", "Tirk3d.ini", "TIRKPFAD.INI"})
    EXPECT_TRUE(std::filesystem::exists(std::string(TIRK_DATA_DIR) + "/" + name)) << name;
}

}  // namespace
