#include "app/MissingFile.h"

#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"

#include <gtest/gtest.h>

#include <fstream>

// A file a drawing refers to is found again beside the drawing: under the
// name its relocation list gives, else under its own name; never outside
// the drawing's folder.

namespace {

class MissingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsFilesForTest();
    InitSettingsFiles();
    InitPfade();
    proj = dirs_.Root() + "/proj";
    std::filesystem::create_directories(proj + "/maps");
    ASSERT_TRUE(SetPfad(45, "/texturen"));
    drawing = proj + "/a.3d";
  }
  void TearDown() override { ResetSettingsFilesForTest(); }
  static void Touch(const std::string& path) { std::ofstream(path) << "x"; }
  TempFolders dirs_;
  std::string proj, drawing;
};

TEST_F(MissingFileTest, TheListOrTheOwnNameFindsTheFileBesideTheDrawing) {
  std::string path = "/texturen/wood/oak.map";
  RelocateMissingFile(path, drawing);
  EXPECT_EQ(path, "/texturen/wood/oak.map");  // nothing there: unchanged

  Touch(proj + "/oak.map");
  RelocateMissingFile(path, drawing);
  EXPECT_EQ(path, proj + "/oak.map");  // by its own name

  path = "/texturen/wood/oak.map";
  Touch(proj + "/maps/oak2.map");
  std::ofstream(proj + "/a.txt") << "[CONTENTS]\n/wood/oak.map=maps\\oak2.map\n/x/evil.map=../../secret.map\n";
  RelocateMissingFile(path, drawing);
  EXPECT_EQ(path, proj + "/maps/oak2.map");  // by the list, relative to the drawing

  // A name of the list that leaves the folder is not followed.
  Touch(dirs_.Root() + "/secret.map");
  path = "/texturen/x/evil.map";
  RelocateMissingFile(path, drawing);
  EXPECT_EQ(path, "/texturen/x/evil.map");
}

TEST_F(MissingFileTest, AnExistingPathStaysAndTheReferenceMayComeFromTheDocument) {
  Touch(proj + "/here.png");
  std::string path = proj + "/here.png";
  std::ofstream(proj + "/a.txt") << "[CONTENTS]\n" << path << "=other.png\n";
  Touch(proj + "/other.png");
  RelocateMissingFile(path, drawing);
  EXPECT_EQ(path, proj + "/here.png");

  path = "/elsewhere/pic.png";
  Touch(proj + "/pic.png");
  RelocateMissingFile(path, "");  // no reference, no document: unchanged
  EXPECT_EQ(path, "/elsewhere/pic.png");
  SetMissingFileReferenceSource([this] { return drawing; });
  RelocateMissingFile(path, "");
  EXPECT_EQ(path, proj + "/pic.png");
  SetMissingFileReferenceSource(nullptr);

  std::string folder, name;
  SplitPath("/a/b/c.3d", &folder, &name);
  EXPECT_EQ(folder, "/a/b");
  EXPECT_EQ(name, "c.3d");
}

}  // namespace
