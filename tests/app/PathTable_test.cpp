#include "app/PathTable.h"

#include "app/MissingFile.h"
#include "app/SettingsFolder.h"
#include "app/SlotPaths.h"
#include "app/TempFolders.h"
#include "platform/profile.h"
#include "support/OtherUser.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

class PathTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsFilesForTest();
    InitSettingsFiles();
  }
  void TearDown() override {
    SetParamTextSource(nullptr);
    ResetSettingsFilesForTest();
  }
  std::string Folder(const std::string& name) {
    std::string p = dirs_.Root() + "/" + name;
    std::filesystem::create_directories(p);
    return p;
  }
  std::string Home() { return tirk::platform::ProfileGetString(SharedIniPath, "Allgemein", "HOME", ""); }
  TempFolders dirs_;
};

TEST_F(PathTableTest, PathsFileInTheStartFolderKeepsItAsSlot0AndIsRecordedAsHome) {
  TempFolders::Write(dirs_.Start() + "/TIRKPFAD.INI", "[Pfade]\n");
  InitPfade();
  EXPECT_EQ(GetPfad(0), dirs_.Start());
  EXPECT_EQ(PfadIniPath(), dirs_.Start() + "/TIRKPFAD.INI");
  EXPECT_EQ(Home(), dirs_.Start());
  EXPECT_EQ(GetPfad(1), dirs_.Program());
}

TEST_F(PathTableTest, PathsFileOnlyInTheProgramFolderMakesItSlot0) {
  TempFolders::Write(dirs_.Program() + "/TIRKPFAD.INI", "[Pfade]\n");
  InitPfade();
  EXPECT_EQ(GetPfad(0), dirs_.Program());
  EXPECT_EQ(GetPfad(5), dirs_.Program());  // every slot without an entry falls back to slot 0
}

TEST_F(PathTableTest, PathsFileFoundThroughHome) {
  std::string elsewhere = Folder("elsewhere");
  TempFolders::Write(elsewhere + "/TIRKPFAD.INI", "[Pfade]\nZ3D=" + elsewhere + "\n");
  tirk::platform::ProfileWriteString(SharedIniPath, "Allgemein", "HOME", elsewhere);
  InitPfade();
  EXPECT_EQ(GetPfad(0), elsewhere);
  EXPECT_EQ(PfadIniPath(), elsewhere + "/TIRKPFAD.INI");
}

TEST_F(PathTableTest, NoPathsFileAnywhere) {
  InitPfade();
  EXPECT_EQ(GetPfad(0), dirs_.Start());
  EXPECT_EQ(PfadIniPath(), dirs_.Start() + "/TIRKPFAD.INI");
  EXPECT_EQ(GetPfad(3), dirs_.Start());
  EXPECT_EQ(GetPfad(kPfadTemp), dirs_.PrivateTemp());  // the program's own temporary folder
  // Without an export folder of its own the picture work folder is private too,
  // never a fixed name in the shared program folder.
  EXPECT_EQ(GetPfad(48), dirs_.PrivateTemp() + "/_tmpdib");
  EXPECT_FALSE(std::filesystem::exists(dirs_.Start() + "/_tmpdib"));
  EXPECT_EQ(Home(), "");
  SetPfadConfig(3, dirs_.Root());  // the first configured change creates the file
  EXPECT_EQ(tirk::platform::ProfileGetString(PfadIniPath(), "Pfade", "Z3D", ""), dirs_.Root());
}

TEST_F(PathTableTest, EntriesFillTheirSlotsAndTheCopies) {
  std::string z3d = Folder("z3d"), z2d = Folder("z2d"), m3e = Folder("m3e"), pkt = Folder("pkt"), m2e = Folder("m2e");
  std::string pl2 = Folder("pl2"), apx = Folder("apx");
  TempFolders::Write(dirs_.Start() + "/TIRKPFAD.INI", "[Pfade]\nZ3D=" + z3d + "/\nZ2D=" + z2d + "\nM3E=" + m3e +
                                                          "\nPKT=" + pkt + "\nM2E=" + m2e + "\nPL2=" + pl2 +
                                                          "\nAPX=" + apx + "\n");
  InitPfade();
  for (int slot : {3, 17, 21, 27}) EXPECT_EQ(GetPfad(slot), z3d) << slot;
  for (int slot : {2, 16, 20, 23}) EXPECT_EQ(GetPfad(slot), z2d) << slot;
  for (int slot : {14, 50, 51}) EXPECT_EQ(GetPfad(slot), pl2) << slot;
  EXPECT_EQ(GetPfad(28), m3e);  // no M3I: the macros folder
  EXPECT_EQ(GetPfad(35), pkt);  // no ELE: the point files folder
  EXPECT_EQ(GetPfad(25), m2e);
  EXPECT_EQ(GetPfad(48), apx + "/_tmpdib");
  EXPECT_TRUE(std::filesystem::is_directory(apx + "/_tmpdib"));
}

TEST_F(PathTableTest, PlainLinesCountWhereSectionPfadeHasNoEntry) {
  std::string a = Folder("a"), b = Folder("b"), c = Folder("c");
  TempFolders::Write(dirs_.Start() + "/TIRKPFAD.INI",
                     "z3d=" + a + "\nb3d=" + b + "\nstk=\nTMP=  " + c + "  \n[Pfade]\nZ3D=" + c + "\n");
  InitPfade();
  EXPECT_EQ(GetPfad(3), c);  // the section's entry wins
  EXPECT_EQ(GetPfad(5), b);
  EXPECT_EQ(GetPfad(10), dirs_.Start());  // a line of key and '=' only is ignored
  EXPECT_EQ(GetPfad(39), c);
}

TEST_F(PathTableTest, RelativeEntriesLieBesideThePathsFile) {
  // Found in the program folder while the program runs in the start folder.
  std::string z3d = Folder("program/Zeichnungen"), tmp = Folder("program/tmp");
  TempFolders::Write(dirs_.Program() + "/TIRKPFAD.INI", "[Pfade]\nZ3D=Zeichnungen/\nTMP=./tmp\n");
  Folder("start/Zeichnungen");
  InitPfade();
  EXPECT_EQ(GetPfad(3), z3d);
  EXPECT_EQ(GetPfadConfig(3), z3d);
  EXPECT_EQ(GetPfad(kPfadTemp), tmp);
}

TEST_F(PathTableTest, WindowsFoldersAreNormalised) {
  std::string z = Folder("Zeichnungen");
  std::string windowsForm = z;
  for (char& ch : windowsForm)
    if (ch == '/') ch = '\\';
  TempFolders::Write(dirs_.Start() + "/TIRKPFAD.INI", "[Pfade]\r\nZ3D=C:" + windowsForm + "\\\r\nB3D=D:\\Bibl\r\n");
  InitPfade();
  EXPECT_EQ(GetPfad(3), z);
  EXPECT_EQ(GetPfadConfig(5), "/Bibl");
}

TEST_F(PathTableTest, MissingFoldersStayConfiguredButNotInUse) {
  TempFolders::Write(dirs_.Start() + "/TIRKPFAD.INI", "[Pfade]\nTMP=/no/such/folder\nAPX=/no/apx\n");
  InitPfade();
  EXPECT_EQ(GetPfadConfig(39), "/no/such/folder");
  EXPECT_EQ(GetPfad(39), dirs_.Start());
  EXPECT_EQ(GetPfad(48), dirs_.Start());
  EXPECT_FALSE(CheckPfadFolders());
  std::string out = "unchanged";
  std::filesystem::remove_all(dirs_.Start() + "/gone");
  SetPfad(39, dirs_.Start() + "/gone");
  EXPECT_FALSE(MakeTempFileName("AID", out));
  EXPECT_EQ(out, "unchanged");
}

// The file dialogs of drawings start in the folder of 3D drawings, but not
// in the program's own data folder (the fall-back of an unset entry): the
// home folder then.
TEST_F(PathTableTest, DrawingDialogsStartInTheDrawingFolderElseAtHome) {
  const std::string home = Folder("home"), drawings = Folder("Zeichnungen");
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", home.c_str(), 1);
  TempFolders::Write(dirs_.Program() + "/TIRKPFAD.INI", "[Pfade]\n");
  InitPfade();
  ASSERT_EQ(GetPfad(kPfadZ3D), dirs_.Program());
  EXPECT_EQ(GetDrawingFolder(), home);
  SetPfad(kPfadZ3D, drawings);
  EXPECT_EQ(GetDrawingFolder(), drawings);
  SetPfad(kPfadZ3D, drawings + "/gone");
  EXPECT_EQ(GetDrawingFolder(), home);
  if (oldHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}

TEST_F(PathTableTest, AllFoldersPresentPassTheCheck) {
  std::string ini = "[Pfade]\n";
  InitPfade();  // fills the keys
  for (int slot = 2; slot < kPfadSlots; ++slot)
    if (!GetPfadKey(slot).empty())
      ini += std::string(GetPfadKey(slot)) + "=" + Folder("k" + std::to_string(slot)) + "\n";
  TempFolders::Write(dirs_.Start() + "/TIRKPFAD.INI", ini);
  InitPfade();
  EXPECT_TRUE(CheckPfadFolders());
}

TEST_F(PathTableTest, SettersWriteOnlyKeyedConfiguredSlots) {
  TempFolders::Write(dirs_.Start() + "/TIRKPFAD.INI", "[Pfade]\n");
  InitPfade();
  EXPECT_FALSE(SetPfad(60, "/x"));
  EXPECT_FALSE(SetPfad(-1, "/x"));
  EXPECT_TRUE(SetPfad(3, "/x"));
  EXPECT_EQ(GetPfad(3), "/x");
  SetPfadConfig(16, "/zwei");
  SetPfadConfig(20, "/zwanzig");
  EXPECT_EQ(TempFolders::Read(PfadIniPath()), "[Pfade]\nZ2D=/zwei\n");
  EXPECT_EQ(GetPfadConfig(20), "/zwanzig");
  EXPECT_EQ(GetPfad(16), dirs_.Start());  // the working slot stays
}

// A data folder the user may not write to: each choice that cannot reach
// the paths file is answered with its error (a second one too, not only the
// first of the run), the file stays as it was, and no settings issue is
// left to be told a second time.
TEST_F(PathTableTest, AChoiceThePathsFileCannotTakeGivesItsErrorAndTheFileStays) {
  const std::string ini = dirs_.Start() + "/TIRKPFAD.INI";
  TempFolders::Write(ini, "[Pfade]\nZ3D=/alt\n");
  InitPfade();
  ::chmod(dirs_.Root().c_str(), 0755);
  ::chmod(dirs_.Start().c_str(), 0755);  // the superuser's: the other user may not write in it
  const std::optional<std::string> out = RunWithoutPrivileges([&] {
    std::string r = std::to_string(SetPfadConfig(17, "/neu"));
    r += " " + std::to_string(SetPfadConfig(17, "/neuer"));
    r += " " + std::to_string(SetPfadConfig(kPfadStart, "/ohne/Eintrag"));  // nothing to write
    r += " issues=" + std::to_string(tirk::platform::ProfileTakeIssues().size());
    r += " disk=" + TempFolders::Read(ini);
    return r;
  });
  ASSERT_TRUE(out) << "could not run as another user";
  EXPECT_EQ(*out, std::to_string(EACCES) + " " + std::to_string(EACCES) + " 0 issues=0 disk=[Pfade]\nZ3D=/alt\n");
}

// A folder name a line of the paths file cannot hold is refused as a bad
// name (not told as a failed disk), and the file stays as it was.
TEST_F(PathTableTest, AFolderNameWithALineBreakIsRefusedAsABadName) {
  const std::string ini = dirs_.Start() + "/TIRKPFAD.INI";
  TempFolders::Write(ini, "[Pfade]\nZ3D=/alt\n");
  InitPfade();
  for (const char* folder : {"/neu\nZ3D=/fremd", "/neu\r", "/neu\x7f"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(SetPfadConfig(17, folder), EINVAL);
    EXPECT_EQ(TempFolders::Read(ini), "[Pfade]\nZ3D=/alt\n");
  }
  // A tab fits in a line.
  EXPECT_EQ(SetPfadConfig(17, "/mit\tTab"), 0);
  tirk::platform::ProfileDropCache();
  InitPfade();
  EXPECT_EQ(GetPfadConfig(17), "/mit\tTab");
}

// A paths file found by its name in a folder other users may write to (the
// /tmp the program was started in, a folder open to all) is anybody's: it is
// not taken, nothing is written into it or through a link of that name, and
// the user's choices go into the settings folder's paths file, which the
// next start takes. In a shared folder with the sticky bit the user's own
// file is safe and taken.
TEST_F(PathTableTest, APathsFileOthersMayChangeIsNotTaken) {
  namespace fs = std::filesystem;
  const std::string planted = Folder("planted"), elsewhere = Folder("anderswo");
  const std::string ini = dirs_.Start() + "/TIRKPFAD.INI", own = dirs_.Settings() + "/TIRKPFAD.INI";
  const std::string target = elsewhere + "/ziel.txt";
  struct Case {
    const char* name;
    mode_t folderMode;
    bool link;  // the name a link to a file of another folder
    bool taken;
  };
  const Case cases[] = {
      {"open to all", 0777, false, false},
      {"open to all, a link", 0777, true, false},
      {"sticky, the user's own file", 01777, false, true},
      {"sticky, a link", 01777, true, false},
      {"the user's own folder", 0755, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(ini);
    fs::remove(own);
    TempFolders::Write(target, "[Pfade]\nZ3D=" + planted + "\n");
    if (c.link)
      fs::create_symlink(target, ini);
    else
      TempFolders::Write(ini, "[Pfade]\nZ3D=" + planted + "\n");
    ::chmod(dirs_.Start().c_str(), c.folderMode);
    tirk::platform::ProfileDropCache();
    InitPfade();
    EXPECT_EQ(GetPfad(0), dirs_.Start());
    EXPECT_EQ(GetPfad(3), c.taken ? planted : dirs_.Start());
    EXPECT_EQ(SetPfadConfig(17, elsewhere), 0);
    if (c.taken) {
      EXPECT_EQ(PfadIniPath(), ini);
      continue;
    }
    EXPECT_EQ(PfadIniPath(), own);
    EXPECT_EQ(TempFolders::Read(target), "[Pfade]\nZ3D=" + planted + "\n");
    EXPECT_EQ(tirk::platform::ProfileGetString(own, "Pfade", "Z3D", ""), elsewhere);
    // The next start takes the user's own paths file.
    tirk::platform::ProfileDropCache();
    InitPfade();
    EXPECT_EQ(PfadIniPath(), own);
    EXPECT_EQ(GetPfadConfig(17), elsewhere);
    EXPECT_EQ(GetPfad(0), dirs_.Start());
  }
  ::chmod(dirs_.Start().c_str(), 0755);
}

TEST_F(PathTableTest, BeforeTheSettingsFolderIsKnownNoSharedFileIsWrittenAnywhere) {
  TempFolders::Write(dirs_.Start() + "/TIRKPFAD.INI", "[Pfade]\n");
  ResetSettingsFilesForTest();
  InitPfade();
  EXPECT_EQ(GetPfad(0), dirs_.Start());
  EXPECT_FALSE(std::filesystem::exists(dirs_.Start() + "/Dazizodu.ini"));
}

TEST_F(PathTableTest, FiltersComeFromTheStringTable) {
  EXPECT_EQ(GetPfadFilter(3), "3D-Zeichnungen (*.3d)|*.3d||");
  // The mesh points are read from XYZ files only: the dialog offers no other kind.
  EXPECT_EQ(GetPfadFilter(30), "XYZ-Datei (*.xyz)|*.xyz|Alle Dateien (*.*)|*.*||");
  for (int slot : {0, 1, 54, 14, 60}) EXPECT_EQ(GetPfadFilter(slot), "Alle Dateien (*.*)|*.*||") << slot;
}

TEST_F(PathTableTest, SlotPathBuildersDifferInSlot0SeparatorAndExtension) {
  std::string z = Folder("z3d");
  TempFolders::Write(dirs_.Start() + "/TIRKPFAD.INI", "[Pfade]\nZ3D=" + z + "\n");
  InitPfade();
  EXPECT_EQ(MakePfadFileNameW("plan.3d", 0), "plan.3d");
  EXPECT_EQ(MakePfadFileNameW("plan.3d", 3), z + "/plan.3d");
  EXPECT_EQ(MakePfadFileName(3, "plan.3d"), z + "/plan.3d");
  EXPECT_EQ(MakePfadPath(0, "plan", "3d"), "");
  EXPECT_EQ(MakePfadPath(3, "", "3d"), "");
  EXPECT_EQ(MakePfadPath(3, "plan.3d", "3d"), z + "/plan.3d.3d");
  EXPECT_EQ(MakePfadPath(3, "plan", ".3d"), z + "/plan.3d");
  SetPfad(4, "");
  EXPECT_EQ(MakePfadPath(4, "plan", "3d"), "");

  SetParamTextSource([](int id) -> std::string {
    if (id == 5100) return "haus";
    if (id == 5101) return "../../etc/passwd";
    return "";
  });
  EXPECT_EQ(MakePfadPathFromParam(3, 5100, "3d"), z + "/haus.3d");
  EXPECT_EQ(MakePfadPathFromParam(3, 0, "3d"), "");
  EXPECT_EQ(MakePfadPathFromParam(3, 5101, "3d"), "");
  EXPECT_EQ(MakePfadNameFromParam(0, 5100, "3d"), dirs_.Start() + "/haus.3d");
  EXPECT_EQ(MakePfadNameFromParam(3, 5101, "3d"), "");
}

TEST_F(PathTableTest, TempFilesAreNewEmptyAndUnique) {
  InitPfade();
  std::string a, b;
  ASSERT_TRUE(MakeTempFileName("AIDX", a));
  ASSERT_TRUE(MakeTempFileName("AID", b));
  EXPECT_NE(a, b);
  for (const std::string& p : {a, b}) {
    EXPECT_EQ(p.rfind(dirs_.PrivateTemp() + "/AID", 0), 0u) << p;
    EXPECT_EQ(p.substr(p.size() - 4), ".TMP");
    EXPECT_TRUE(std::filesystem::exists(p));
    EXPECT_EQ(std::filesystem::file_size(p), 0u);
  }
  std::string c;
  ASSERT_TRUE(MakeTempFileName("../x", c));
  EXPECT_EQ(c.rfind(dirs_.PrivateTemp() + "/..", 0), 0u);  // the prefix stops at a separator
  EXPECT_EQ(std::filesystem::path(c).parent_path(), dirs_.PrivateTemp());
}

TEST_F(PathTableTest, ProgramLibrariesLoadOnlyByPlainName) {
  InitPfade();
  EXPECT_EQ(LoadProgramLibrary("../../lib/libc.so.6"), nullptr);
  EXPECT_EQ(LoadProgramLibrary("nonexistent.so"), nullptr);
}

}  // namespace

// Camera paths and their films go beside the drawing while the paths file
// names no folder of its own for them (the entry falls back to the start
// folder), or into the documents folder for a drawing not saved yet; a
// folder the user set stays.
TEST_F(PathTableTest, FilmsGoBesideTheDrawingUnlessTheirFolderIsSet) {
  const std::string home = Folder("home"), documents = Folder("home/Dokumente"), drawings = Folder("Haus"),
                    films = Folder("Filme");
  TempFolders::Write(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  const char* oldHome = std::getenv("HOME");
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string savedHome = oldHome ? oldHome : "", savedConfig = oldConfig ? oldConfig : "";
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  TempFolders::Write(dirs_.Start() + "/TIRKPFAD.INI", "[Pfade]\n");
  InitPfade();
  ASSERT_EQ(GetPfad(kPfadFilm), dirs_.Start());
  std::string drawing;
  SetMissingFileReferenceSource([&] { return drawing; });
  EXPECT_EQ(GetFilmFolder(), documents);
  drawing = drawings + "/haus.3d";
  EXPECT_EQ(GetFilmFolder(), drawings);
  SetPfad(kPfadFilm, dirs_.Program());
  EXPECT_EQ(GetFilmFolder(), drawings);
  SetPfad(kPfadFilm, films);
  EXPECT_EQ(GetFilmFolder(), films);
  SetPfad(kPfadFilm, films + "/gone");
  EXPECT_EQ(GetFilmFolder(), drawings);
  std::filesystem::remove(home + "/.config/user-dirs.dirs");
  drawing.clear();
  EXPECT_EQ(GetFilmFolder(), home);  // no documents folder named: the home folder
  SetMissingFileReferenceSource(nullptr);
  if (oldHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
  if (oldConfig) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}
