#include "DxfTestEnv.h"

#include "app/ErrorReport.h"
#include "commands/dxf/Cmd_SICH_DXF.h"
#include "commands/dxf/DWG.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

// The DXF export command's road: the file written beside its target and
// renamed over it, a failure keeping the previous file, and the DWG road
// ending in the converter's message when the converter is missing.

namespace {

using DxfCommandTest = DxfTest;

}  // namespace

TEST_F(DxfCommandTest, TheDxfFileReplacesThePreviousOneOnlyWhenComplete) {
  BuildHouse();
  TempDir folder("dxfout");
  const std::string base = (folder / "haus").string();
  Cmd_SICH_DXF command;
  ASSERT_EQ(command.Export(nullptr, base), 0);
  const std::string written = TempFileText(base + ".dxf");
  ASSERT_NE(written.find("ENTITIES"), std::string::npos);
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  // A folder that takes no new file: the export fails and the old file stays.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0500), 0);
  if (::access(folder.Path().c_str(), W_OK) != 0) {
    ClearPendingError();
    EXPECT_NE(WriteDxfFile(base + ".dxf", 1), 0);
    EXPECT_EQ(GetPendingErrorId(), 10091);
    EXPECT_EQ(TempFileText(base + ".dxf"), written);
  }
  ::chmod(folder.Path().c_str(), 0700);
}

TEST_F(DxfCommandTest, TheDwgRoadReportsTheMissingConverterAndLeavesNoFile) {
  BuildHouse();
  TempDir folder("dwgout");
  const std::string base = (folder / "haus").string();
  Cmd_SICH_DXF command;
  command.fileType = 4;
  EXPECT_EQ(command.Export(nullptr, base), 1);
  EXPECT_FALSE(std::filesystem::exists(base + ".dwg"));
  EXPECT_FALSE(std::filesystem::exists(base + ".dxf"));

  ClearPendingError();
  DWG dwg;
  EXPECT_EQ(dwg.DwgToDxf(base + ".dwg", base + ".dxf"), 1);
  EXPECT_EQ(GetPendingErrorId(), 10091);  // a missing DWG file, before any library
  EXPECT_EQ(GetPendingMessage().value, -1);
  TempFile dwgFile("plan", ".dwg");
  dwgFile.Put("AC1015");
  ClearPendingError();
  EXPECT_EQ(dwg.DwgToDxf(dwgFile.Name(), base + ".dxf"), 1);
  EXPECT_EQ(GetPendingErrorId(), 10096);
  EXPECT_EQ(GetPendingMessage().text, DWG::kLibrary);
  EXPECT_FALSE(std::filesystem::exists(base + ".dxf"));
}
