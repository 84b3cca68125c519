#include "app/PathHelpers.h"

#include "app/MessageService.h"
#include "app/TempFolders.h"
#include "app/MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

TEST(PathHelpers, JoinPathAlwaysPutsASeparatorAndAddsAMissingExtension) {
  struct Case {
    const char* folder;
    const char* name;
    const char* ext;
    const char* expected;
  } cases[] = {
      {"/a", "plan", "3d", "/a/plan.3d"},
      {"/a/", "plan", "3d", "/a//plan.3d"},
      {"/a", "plan.3D", "3d", "/a/plan.3D"},
      {"/a", "plan.3d", ".3D", "/a/plan.3d"},
      {"/a", "plan.2d", "3d", "/a/plan.2d.3d"},
      {"/a", "plan", "", "/a/plan"},
      {"", "plan", "3d", ""},
      {"/a", "", "3d", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name, c.ext), c.expected) << c.folder << " " << c.name;
}

TEST(PathHelpers, AppendPathPartAddsASeparatorOnlyWhenMissing) {
  std::string a = "/x/";
  EXPECT_EQ(AppendPathPart(a, "y"), "/x/y");
  std::string b = "/x";
  EXPECT_EQ(AppendPathPart(b, "y"), "/x/y");
  std::string c;
  EXPECT_EQ(AppendPathPart(c, "y"), "y");
}

TEST(PathHelpers, ExtensionsAreComparedWithoutCaseAndWithOrWithoutDot) {
  EXPECT_TRUE(IsFileExt("/lib/haus.B3", "b3"));
  EXPECT_TRUE(IsFileExt("/lib/haus.b3", ".B3"));
  EXPECT_TRUE(IsFileExt("/lib/haus", ""));
  EXPECT_FALSE(IsFileExt("/lib/haus.b3", ""));
  EXPECT_FALSE(IsFileExt("/lib.d/haus", ".d"));  // a dot in the folder is no extension
  EXPECT_EQ(ChangeExt("/a.b/plan.2d", "3d"), "/a.b/plan.3d");
  EXPECT_EQ(ChangeExt("/a.b/plan", ".3d"), "/a.b/plan.3d");
  EXPECT_EQ(ChangeExt("/a/plan.2d", ""), "/a/plan");
}

// What a file dialog makes of a name typed without an extension: the
// default extension with one dot, whether it is given with its dot or not.
TEST(PathHelpers, TheDefaultExtensionGoesOnlyToANameWithout) {
  const struct {
    const char* path;
    const char* ext;
    const char* want;
  } cases[] = {
      {"/a/licht", ".vlm", "/a/licht.vlm"}, {"/a/proto", ".3D", "/a/proto.3D"}, {"/a/plan", "dxf", "/a/plan.dxf"},
      {"/a/plan.DXF", "dxf", "/a/plan.DXF"}, {"/a/plan.2d", ".3d", "/a/plan.2d"}, {"/a.b/plan", "3d", "/a.b/plan.3d"},
      {"/a/plan", "", "/a/plan"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithDefaultExt(c.path, c.ext), c.want) << c.path << " " << c.ext;
}

TEST(PathHelpers, SplittingKeepsTheRootAndGivesEmptyFolderForBareNames) {
  EXPECT_EQ(GetFolderOf("/home/a/plan.3d"), "/home/a");
  EXPECT_EQ(GetFolderOf("/plan.3d"), "/");
  EXPECT_EQ(GetFolderOf("plan.3d"), "");
  std::string folder, name;
  SplitFolderName("/home/a/plan.3d", &folder, &name);
  EXPECT_EQ(folder, "/home/a");
  EXPECT_EQ(name, "plan.3d");
  SplitFolderName("x/y", nullptr, &name);
  EXPECT_EQ(name, "y");
  EXPECT_EQ(FileNamePart("plan"), "plan");
  std::string s = "/a/";
  EXPECT_EQ(StripBackslash(s), 3u);
  EXPECT_EQ(s, "/a");
  std::string root = "/";
  StripBackslash(root);
  EXPECT_EQ(root, "/");
}

TEST(PathHelpers, WindowsPathsAreNormalisedOnRead) {
  EXPECT_EQ(NormalizePath("C:\\Programme\\Tirk3d\\"), "/Programme/Tirk3d/");
  EXPECT_EQ(NormalizePath("d:Daten"), "/Daten");
  EXPECT_EQ(NormalizePath("\\\\server\\share"), "//server/share");
  EXPECT_EQ(NormalizePath("/home/a"), "/home/a");
}

TEST(PathHelpers, OnlyPlainNamesStayInTheirFolder) {
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd"})
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
  for (const char* good : {"a", "..a", "VOVU2D.LTP", "a b.3d"}) EXPECT_TRUE(IsPlainFileName(good)) << good;
}

TEST(PathHelpers, ExistenceAndCaseInsensitiveLookup) {
  TempFolders dirs;
  TempFolders::Write(dirs.Program() + "/Vovu2d.ltp", "x");
  EXPECT_TRUE(FileExists(dirs.Program()));
  EXPECT_TRUE(FolderExists(dirs.Program()));
  EXPECT_TRUE(FileExists(dirs.Program() + "/Vovu2d.ltp"));
  EXPECT_FALSE(FolderExists(dirs.Program() + "/Vovu2d.ltp"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_EQ(FindFileNoCase(dirs.Program(), "VOVU2D.LTP"), dirs.Program() + "/Vovu2d.ltp");
  EXPECT_EQ(FindFileNoCase(dirs.Program(), "VOVU2D.MTS"), "");
  EXPECT_EQ(FindFileNoCase(dirs.Program(), "../program/Vovu2d.ltp"), "");
}

TEST(PathHelpers, ConfirmOverwriteAsksOnlyForAnExistingPath) {
  TempFolders dirs;
  MessageRecorder rec;
  rec.answer = kBoxYes;
  EXPECT_TRUE(ConfirmOverwrite(nullptr, dirs.Program() + "/new.3d"));
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_TRUE(ConfirmOverwrite(nullptr, dirs.Program()));  // a folder counts too
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].kind, BoxKind::Question);
  EXPECT_EQ(rec.boxes[0].defaultButton, kBoxNo);
  EXPECT_NE(rec.boxes[0].text.find(dirs.Program()), std::string::npos);
  rec.answer = kBoxNo;
  EXPECT_FALSE(ConfirmOverwrite(nullptr, dirs.Program()));
}

}  // namespace
