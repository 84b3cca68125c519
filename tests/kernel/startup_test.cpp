#include "KernelTestEnv.h"
#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/TempFolders.h"
#include "kernel/debug_file.h"
#include "kernel/element_list.h"
#include "store/MemMem.h"
#include "store/ZngDescriptor.h"
#include "tests/io/KeptFolders.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string MenuFile(int32_t version) {
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &version, 4);
  return bytes;
}

class InstanceServices : public RecordingServices {
 public:
  int32_t InstanceNumber() override { return instance; }
  int32_t instance = 0;
};

class StartupTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    SetKernelServices(&instanceServices);
    ClearPendingError();
  }
  void TearDown() override {
    W10Close(true);
    KernelTest::TearDown();
  }
  void WriteMenu(int32_t version) { TempFolders::Write(folders.Program() + "/TIRK3D.MEN", MenuFile(version)); }

  // The start-up fills the folder table with the test's folders, which go
  // with the test: the table is put back for the tests after it.
  KeptFolders keptFolders;
  TempFolders folders;
  InstanceServices instanceServices;
};

TEST_F(StartupTest, StartsWithVersionsToleranceAndDebugFile) {
  WriteMenu(2400);
  int32_t error = -5;
  INITPROGDATEN(error);
  EXPECT_EQ(error, 0);
  int32_t fileVersion = 0, programVersion = 0;
  GETVERSION(fileVersion, programVersion);
  EXPECT_EQ(fileVersion, 2203);
  EXPECT_EQ(programVersion, 2400);
  EXPECT_EQ(CALLG.tolerance, 1e-6);
  EXPECT_EQ(CKONST.pi, 3.141592653589793);
  EXPECT_EQ(CDATEI.recordKindCode[static_cast<int>(RecordKind::Wand)], 61);
  const std::string path = folders.PrivateTemp() + "/_OUT3.AUS";
  EXPECT_EQ(W10Path(), path);
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("initprogdaten"), std::string::npos);
  EXPECT_NE(text.find("iver3d, iverprg:  2203 2400"), std::string::npos);

  ENDEPROGDATEN(1);
  EXPECT_FALSE(FileExists(path));
}

TEST_F(StartupTest, MenuFileOfAnotherVersionStopsStartUp) {
  WriteMenu(2399);
  int32_t error = 0;
  INITPROGDATEN(error);
  EXPECT_EQ(error, 10229);
  EXPECT_EQ(GetPendingMessage().id, 10229);
  EXPECT_EQ(GetPendingMessage().value, 2399);
}

TEST_F(StartupTest, MissingMenuFileStopsStartUp) {
  int32_t error = 0;
  INITPROGDATEN(error);
  EXPECT_EQ(error, 10227);
  EXPECT_EQ(GetPendingMessage().id, 10227);
}

TEST_F(StartupTest, SecondInstanceWritesItsOwnDebugFileAndOldOneIsReplaced) {
  WriteMenu(2400);
  instanceServices.instance = 2;
  const std::string path = folders.PrivateTemp() + "/_OUT32.AUS";
  TempFolders::Write(path, "left by a crashed run\n");
  int32_t error = 0;
  INITPROGDATEN(error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(W10Path(), path);
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("crashed"), std::string::npos);
  ENDEPROGDATEN(0);
  EXPECT_TRUE(FileExists(path));
}

TEST_F(StartupTest, DebugFileThatCannotBeOpenedDoesNotStopStartUp) {
  WriteMenu(2400);
  const std::string victim = folders.Root() + "/drawing.3d";
  TempFolders::Write(victim, "precious");
  std::filesystem::create_directories(folders.PrivateTemp());
  ::chmod(folders.PrivateTemp().c_str(), 0700);
  std::filesystem::create_symlink(victim, folders.PrivateTemp() + "/_OUT3.AUS");
  int32_t error = -5;
  INITPROGDATEN(error);
  EXPECT_EQ(error, 0);
  EXPECT_NE(W10Path(), folders.PrivateTemp() + "/_OUT3.AUS") << "the link is left alone";
  EXPECT_EQ(TempFolders::Read(victim), "precious");
}

// Another copy of the program with settings of its own shares the
// temporary folder and holds the debug file of its slot 0: this copy writes
// its own under a spare number and tells nothing of it.
TEST_F(StartupTest, DebugFileHeldByAnotherCopyGivesASpareOneSilently) {
  WriteMenu(2400);
  std::filesystem::create_directories(folders.PrivateTemp());
  ::chmod(folders.PrivateTemp().c_str(), 0700);
  const std::string held = folders.PrivateTemp() + "/_OUT3.AUS";
  const int other = ::open(held.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  testing::internal::CaptureStderr();
  int32_t error = -5;
  INITPROGDATEN(error);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, 0);
  EXPECT_EQ(told, "");
  EXPECT_EQ(W10Path(), folders.PrivateTemp() + "/_OUT310.AUS");
  EXPECT_TRUE(W10IsOpen());
  ::close(other);
}

TEST_F(KernelTest, OldFileFlagIsSetBelowVersion1501AndStays) {
  SETZNGVERS(1501);
  EXPECT_EQ(CDATEI.oldFile, 0);
  SETZNGVERS(1500);
  EXPECT_EQ(CDATEI.oldFile, 1);
  SETZNGVERS(2203);
  EXPECT_EQ(CDATEI.oldFile, 1);
  EXPECT_EQ(CALLG.readVersion, 2203);
}

TEST_F(KernelTest, DrawingResetEmptiesListsCountersAndCallsModulesInOrder) {
  SETHILFSGEO(5, 0);
  CALLG.auxGeo[6] = LISPUSH(0, 3);
  CALLG.runningElement = 7;
  CALLG.runningFace = 9;
  ADDOBJ(1);
  BLOCKANF();
  ADDOBJ(2);
  PUTZNGLIS(LISPUSH(0, 4));
  INITZNGDATEN(1);
  EXPECT_EQ(GETZNGLIS(), 0) << "the stored 2D drawings went with the word store";
  for (int32_t w : CALLG.auxGeo) EXPECT_EQ(w, 0);
  EXPECT_EQ(CALLG.runningElement, 0);
  EXPECT_EQ(CALLG.runningFace, 0);
  EXPECT_EQ(GETOBJLIS(), 0);
  EXPECT_EQ(GETBLOCKLIS(), 0);
  EXPECT_EQ(CALLG.lists.recording, 0);
  EXPECT_EQ(CALLG.markerListTop, 10);
  EXPECT_EQ(CBEFEHL.viewFlags[1], -1);
  EXPECT_EQ(CBEFEHL.viewFlags[100], -1);
  // Keep 1: no reload of line types and fonts; the model last.
  const auto& r = services.resets;
  EXPECT_EQ(std::count(r.begin(), r.end(), KernelModule::LineTypes), 0);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.back(), KernelModule::Model);
  services.resets.clear();
  INITZNGDATEN(0);
  EXPECT_EQ(std::count(r.begin(), r.end(), KernelModule::LineTypes), 1);
  EXPECT_EQ(std::count(r.begin(), r.end(), KernelModule::ExtraFonts), 1);
}

TEST_F(KernelTest, SecondAuxiliaryObjectReplacesTheFirst) {
  SETHILFSGEO(11, 0);
  SETHILFSGEO(12, 0);
  int32_t cursor = CALLG.auxGeo[0];
  int32_t value = 0;
  std::vector<int32_t> values;
  while (LISNEXT(cursor, value) != 0) values.push_back(value);
  EXPECT_EQ(values, std::vector<int32_t>{12});
}

TEST_F(KernelTest, SettingsResetTheTypeFilterAndPolylineLists) {
  SETTYPMOD(8);
  CBEFEHL.polylineAux[0] = 4;
  CBEFEHL.export2DFile = 3;
  INITEINSTELL();
  EXPECT_EQ(CALLG.typeFilterMode, 0);
  for (int t = 1; t <= 100; ++t) EXPECT_EQ(CALLG.typeEnable[t], 1) << t;
  EXPECT_EQ(CDATEI.selectionValue, -1);
  EXPECT_EQ(CBEFEHL.polylineAux[0], 0);
  EXPECT_EQ(CBEFEHL.export2DFile, 0);
}

}  // namespace
