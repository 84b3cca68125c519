#include "app/Settings.h"

#include "app/ButtonSizes.h"
#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "app/SettingsFolder.h"
#include "app/SettingsKeys.h"
#include "app/ShellSettingsServices.h"
#include "app/MessageRecorder.h"
#include "app/TempFolders.h"
#include "platform/profile.h"
#include "support/OtherUser.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace {

using tirk::platform::ProfileGetInt;
using tirk::platform::ProfileGetString;
using tirk::platform::ProfileHasKey;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override {
    ResetSettingsForTest();
    ResetSettingsFilesForTest();
    SetMessageBeep(1);
  }
  // What the program does at start-up, from scratch.
  void Start(bool withDefaults = false) {
    if (withDefaults) {
      for (const char* name : {"Dazizodu.ini", "Tirk3d.ini", "TIRKPFAD.INI"})
        std::filesystem::copy_file(std::string(TIRK_DATA_DIR) + "/" + name, dirs_.Program() + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ResetSettingsFilesForTest();
    ResetSettingsForTest();
    ShellSettingsDefaults() = DefaultShellSettings{};
    SetMessageBeep(1);
    InitSettingsFiles();
    BindAppProfile(ProgramIniPath);
    LoadGeneralSettings();
    InitPfade();
  }
  void Shared(const std::string& text) { TempFolders::Write(SharedIniPath, text); }
  void Program(const std::string& text) { TempFolders::Write(ProgramIniPath, text); }
  TempFolders dirs_;
  // The work-time log follows this variable; no test sees the caller's.
  ScopedEnv tirkzeit{"TIRKZEIT", nullptr};
};

TEST_F(SettingsTest, WithNoSettingsFilesEveryGetterGivesItsDefault) {
  EXPECT_EQ(IniReadMarkierFarbe(), 6);
  EXPECT_EQ(IniReadCursorFarbe(), 7);
  int32_t mode = 0, interval = 0;
  EXPECT_EQ(IniReadAutosave(&mode, &interval), 10);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(interval, 10);
  int32_t colour = 0, on = 0;
  EXPECT_EQ(IniReadLockedFarbe(&colour, &on), 1);
  EXPECT_EQ(colour, 1);
  EXPECT_EQ(IniReadReferenzBsFarbe(&colour, &on), 1);
  EXPECT_EQ(IniReadEinfCursor(), 1);
  EXPECT_EQ(IniReadLayerAuswahlBreite(), 180);
  EXPECT_EQ(IniIsSettingsLocked(), 0);
  EXPECT_EQ(IniIsTirkzeitOn(), 0);
  EXPECT_EQ(GetMouseWheel(), 1);
  EXPECT_EQ(GetZoomWarning(), 1);
  EXPECT_EQ(GetClickTime(), 500);
  EXPECT_EQ(GetDrawCache(), 1);
  EXPECT_EQ(GetMessageBeep(), 1);
  EXPECT_EQ(GetEscapeMode(), 3);
  EXPECT_EQ(GetMaxMemoryMiB(), 256);
  EXPECT_EQ(IniReadEinstellungenDouble("PreviewBibl_OWinkel", 60.0), 60.0);
  // The loader wrote back the escape mode and the layer-factor switch.
  EXPECT_EQ(ProfileGetString(SharedIniPath, "Allgemein", "Escape", ""), "3");
  EXPECT_EQ(ProfileGetString(ProgramIniPath, "Einstellungen", "EnableEbenenFaktor", ""), "0");
}

TEST_F(SettingsTest, FileNameSettingsDefaultToTheFolderTable) {
  std::string start = GetPfad(0);
  EXPECT_EQ(IniGetDxfImportSettingsFile(), start + "/dxf3d.set");
  EXPECT_EQ(IniGetDxfExportSettingsFile(), start + "/3ddxf.set");
  EXPECT_EQ(IniGetLtpFile(), start + "/VOVU2D.LTP");
  EXPECT_EQ(IniGetMtsFile(), start + "/VOVU2D.MTS");
  EXPECT_EQ(IniGetPrototypeFile(), GetPfad(27) + "/Tirk3d.3d");
  EXPECT_TRUE(IniSetLtpFile("/data/Linien.ltp"));
  EXPECT_EQ(IniGetLtpFile(), "/data/Linien.ltp");
  EXPECT_TRUE(IniSetPrototypeFile("C:\\Vorlagen\\Leer.3d"));  // stored as given, read in this platform's form
  EXPECT_EQ(ProfileGetString(ProgramIniPath, "Einstellungen", "Prototyp", ""), "C:\\Vorlagen\\Leer.3d");
  EXPECT_EQ(IniGetPrototypeFile(), "/Vorlagen/Leer.3d");
}

TEST_F(SettingsTest, MarkerColourComesFromTheSharedFileAndIsCached) {
  Shared("[screencolors]\nMarkierFarbe=3\n");
  Start();
  EXPECT_EQ(IniReadMarkierFarbe(), 3);
  Program("[Einstellungen]\nMarkierFarbe=12\n");
  EXPECT_EQ(IniReadMarkierFarbe(), 3);  // cached for the run
  Start();
  EXPECT_EQ(IniReadMarkierFarbe(), 12);
  EXPECT_EQ(IniWriteMarkierFarbe(12), 0);
  EXPECT_EQ(IniWriteMarkierFarbe(4), 1);
  EXPECT_EQ(ProfileGetInt(ProgramIniPath, "Einstellungen", "MarkierFarbe", 0), 4);
  IniWriteCursorFarbe(9);
  EXPECT_EQ(IniReadCursorFarbe(), 9);
}

TEST_F(SettingsTest, ColourPairsWriteOnlyWhatDiffers) {
  EXPECT_EQ(IniWriteLockedFarbe(1, 1), 0);
  EXPECT_FALSE(ProfileHasKey(ProgramIniPath, "Einstellungen", "LockedFarbe"));
  EXPECT_EQ(IniWriteLockedFarbe(5, 1), 1);
  EXPECT_TRUE(ProfileHasKey(ProgramIniPath, "Einstellungen", "LockedFarbe"));
  EXPECT_FALSE(ProfileHasKey(ProgramIniPath, "Einstellungen", "LockedFarbeJa"));
  EXPECT_EQ(IniWriteReferenzBsFarbe(1, 0), 1);
  int32_t colour = 0, on = 9;
  EXPECT_EQ(IniReadReferenzBsFarbe(&colour, &on), 0);
  EXPECT_EQ(colour, 1);
}

TEST_F(SettingsTest, AutosaveTakesItsDefaultsFromTheSharedFileAndWritesTheProgramFile) {
  Shared("[Allgemein]\nAutosave=2\nAutosaveLimit=15\n");
  int32_t mode = 0, interval = 0;
  IniReadAutosave(&mode, &interval);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(interval, 15);
  IniWriteAutosave(2, 5);
  EXPECT_EQ(ProfileGetInt(ProgramIniPath, "Einstellungen", "Autosave", -1), 1);
  EXPECT_EQ(ProfileGetInt(SharedIniPath, "Allgemein", "Autosave", -1), 2);  // never written
  IniReadAutosave(&mode, &interval);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(interval, 5);
}

TEST_F(SettingsTest, OutOfRangeValuesFallBackAsTheKeysSay) {
  Shared("[Allgemein]\nnMilliMClick=2500\nMouseWheel=7\nEscape=9\nLayerAuswahlBreite=20\n");
  Program("[Einstellungen]\nEinfCursor=5\n");
  Start();
  EXPECT_EQ(GetClickTime(), 500);
  EXPECT_EQ(GetMouseWheel(), 1);
  EXPECT_EQ(GetEscapeMode(), 0);
  EXPECT_EQ(ProfileGetString(SharedIniPath, "Allgemein", "Escape", ""), "0");
  EXPECT_EQ(ShellSettingsDefaults().insertMarkShape, 1);
  EXPECT_EQ(IniReadLayerAuswahlBreite(), 48);
  Shared("[Allgemein]\nnMilliMClick=-1\nLayerAuswahlBreite=9999\nMouseWheel=0\n");
  Start();
  EXPECT_EQ(GetClickTime(), 500);
  EXPECT_EQ(IniReadLayerAuswahlBreite(), 512);
  EXPECT_EQ(GetMouseWheel(), 0);
  IniWriteLayerAuswahlBreite(30);
  EXPECT_EQ(ProfileGetInt(SharedIniPath, "Allgemein", "LayerAuswahlBreite", 0), 48);
  IniWriteEinfCursor(5);  // stored, not applied
  EXPECT_EQ(IniReadEinfCursor(), 5);
  EXPECT_EQ(ShellSettingsDefaults().insertMarkShape, 1);
  IniWriteEinfCursor(2);
  EXPECT_EQ(ShellSettingsDefaults().insertMarkShape, 2);
}

TEST_F(SettingsTest, OlderKeysServeAsDefaults) {
  Shared("");
  Program("[Einstellungen]\nBell=off\n[Tirk3d]\nMouseWheel=0\nEscape=4\n");
  Start();
  EXPECT_EQ(GetMessageBeep(), 0);
  EXPECT_EQ(GetMouseWheel(), 0);
  EXPECT_EQ(GetEscapeMode(), 4);
  Shared("[Allgemein]\nBell=1\n");
  Start();
  EXPECT_EQ(GetMessageBeep(), 1);
  IniWriteBell(7);
  EXPECT_EQ(ProfileGetString(SharedIniPath, "Allgemein", "Bell", ""), "1");
  IniWriteBell(0);
  EXPECT_EQ(GetMessageBeep(), 0);
}

TEST_F(SettingsTest, ZoomWarningIsWrittenAsZoomwarningAndReadAsZoomWarning) {
  Shared("[Allgemein]\nBell=1\n");
  Start();
  SetZoomWarning(5);
  EXPECT_EQ(tirk::platform::ProfileGetKeys(SharedIniPath, "Allgemein"),
            (std::vector<std::string>{"Bell", "Escape", "Zoomwarning"}));
  EXPECT_EQ(ProfileGetInt(SharedIniPath, "Allgemein", "Zoomwarning", 0), 1);
  SetZoomWarning(0);
  Start();
  EXPECT_EQ(GetZoomWarning(), 0);
}

TEST_F(SettingsTest, AKeyInOtherCaseIsFoundAndOverwrittenInPlace) {
  Shared("[allgemein]\nlayerauswahlbreite=100\nescape=2\n");
  Start();
  EXPECT_EQ(IniReadLayerAuswahlBreite(), 100);
  IniWriteLayerAuswahlBreite(200);
  EXPECT_EQ(TempFolders::Read(SharedIniPath), "[allgemein]\nlayerauswahlbreite=200\nescape=2\n");
}

TEST_F(SettingsTest, SettingsLockIsStoredAsTwoHexDigitsPerCharacter) {
  IniWriteSettingsLock(u"abc");
  EXPECT_EQ(ProfileGetString(SharedIniPath, "Allgemein", "LockIniFiles", ""), "616263");
  EXPECT_EQ(IniIsSettingsLocked(), 1);
  EXPECT_EQ(IniGetSettingsLock(), u"abc");
  // A character below 0x10 is written as a blank and one digit; the blank is
  // lost when the value is read back, so the odd length gives the fixed password.
  IniWriteSettingsLock(std::u16string(1, u'\x0f') + u"Ä");
  EXPECT_NE(TempFolders::Read(SharedIniPath).find("LockIniFiles= fc4\n"), std::string::npos);
  EXPECT_EQ(IniGetSettingsLock(), kFixedSettingsLock);
  Shared("[Allgemein]\nLockIniFiles=616\n");
  EXPECT_EQ(IniGetSettingsLock(), kFixedSettingsLock);
  Shared("[Allgemein]\nLockIniFiles=zz61\n");
  EXPECT_EQ(IniGetSettingsLock(), u"?a");
  for (const char* unlocked : {"[Allgemein]\nLockIniFiles=0\n", "[Allgemein]\nLockIniFiles=\n"}) {
    Shared(unlocked);
    EXPECT_EQ(IniIsSettingsLocked(), 0);
    EXPECT_EQ(IniGetSettingsLock(), u"");
  }
  IniWriteSettingsLock(u"");
  EXPECT_EQ(IniIsSettingsLocked(), 0);
}

TEST_F(SettingsTest, WorkTimeLogFollowsTheKeyOrTheEnvironment) {
  EXPECT_EQ(IniIsTirkzeitOn(), 0);
  tirkzeit.Set("1");
  EXPECT_EQ(IniIsTirkzeitOn(), 1);
  Shared("[Allgemein]\nTirkzeit=0\n");
  EXPECT_EQ(IniIsTirkzeitOn(), 0);
  Shared("[Allgemein]\nTirkzeit=1\n");
  tirkzeit.Set(nullptr);
  EXPECT_EQ(IniIsTirkzeitOn(), 1);
}

TEST_F(SettingsTest, DoublesAreReadInTheCLocaleWhateverTheUserLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  Program(
      "[Einstellungen]\nPreviewBibl_OWinkel=62.5\nPreviewBibl_DrehWinkel= 41.25grad\nKomma=1,5\nNix=abc\n"
      "Unendlich=inf\n");
  EXPECT_EQ(IniReadEinstellungenDouble("PreviewBibl_OWinkel", 60.0), 62.5);
  EXPECT_EQ(IniReadEinstellungenDouble("PreviewBibl_DrehWinkel", 40.0), 41.25);
  EXPECT_EQ(IniReadEinstellungenDouble("Komma", 0.0), 1.0);
  EXPECT_EQ(IniReadEinstellungenDouble("Nix", 7.0), 7.0);
  EXPECT_EQ(IniReadEinstellungenDouble("Unendlich", 7.0), 7.0);
  EXPECT_EQ(IniReadDouble("Einstellungen", "PreviewBibl_OWinkel", 0.0, ProgramIniPath), 62.5);
  EXPECT_EQ(IniReadDouble("Einstellungen", "Fehlt", 3.5, ProgramIniPath), 3.5);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(SettingsTest, DamagedSettingsFilesNeverStopTheProgram) {
  const std::string damaged[] = {"", "[Allgemein", std::string("\0\xFF\xFE\x01garbage\n[", 14), "\xFF\xFE[\0A\0",
                                 "[Allgemein]\nEscape"};
  for (const std::string& bytes : damaged) {
    Shared(bytes);
    Program(bytes);
    Start();
    EXPECT_EQ(GetClickTime(), 500);
    EXPECT_EQ(IniReadLayerAuswahlBreite(), 180);
    EXPECT_EQ(GetEscapeMode(), 3);
    EXPECT_EQ(ProfileGetInt(SharedIniPath, "Allgemein", "Escape", 0), 3);
  }
}

TEST_F(SettingsTest, GeneralAccessorsReadAndWriteTheirFiles) {
  IniWriteAllgemeinInt("MaxInstance3D", 2);
  EXPECT_EQ(IniReadAllgemeinInt("maxinstance3d", 1), 2);
  IniWriteEinstellungenInt("FloorSorting", 2);
  EXPECT_EQ(IniReadEinstellungenInt("FloorSorting", 1), 2);
  EXPECT_TRUE(IniWriteString("Makro3D", "Last", "Treppe.m3e"));
  EXPECT_EQ(IniReadString("Makro3D", "Last", ""), "Treppe.m3e");
  EXPECT_EQ(IniReadString("Makro3D", "Last", "", 4), "Tre");
  EXPECT_EQ(IniReadString("Makro3D", "Fehlt", "nichts"), "nichts");
  EXPECT_EQ(AppGetProfileInt("Einstellungen", "FloorSorting", 0), 2);  // the application profile is the program file
}

TEST_F(SettingsTest, ShellStandInLoadsWheelMenuAndMouseButtons) {
  Shared("[Allgemein]\nMouseDeltaV=10\nMausradOhne=2\nMausradShift=2\nMausradCtrl=1\n");
  Program("[Einstellungen]\nMenuButtonSize= 5 50 50 50 40 30 30\nToolbarStyle=0\nRBUTTON= 1025 -3 7\nMBUTTON=\n");
  Start();
  DefaultShellSettings& shell = ShellSettingsDefaults();
  EXPECT_DOUBLE_EQ(shell.wheelShiftStep, 0.10);
  EXPECT_EQ(shell.wheelModifiers, (std::array<int32_t, 3>{1, 2, 3}));
  // The menu settings are the button sizes': preset 5 with its six sizes.
  EXPECT_EQ(GetButtonSizeMode(), 5);
  EXPECT_EQ(GetButtonSize(2)->cy, 30);
  EXPECT_EQ(GetFlatToolBarSwitch(), 0);
  shell.rightButtons = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  IniLoadMouseButtons();
  EXPECT_EQ(shell.rightButtons, (std::array<int32_t, 10>{1025, 9, 7, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(shell.rightButtonIsContextMenu);
  Program("[Einstellungen]\nMenuButtonSize= 5 50 50\n");
  Start();
  EXPECT_EQ(GetButtonSizeMode(), 0) << "too few numbers: the automatic sizes";
}

TEST_F(SettingsTest, FirstStartCopiesTheShippedDefaultsAndASecondStartKeepsTheUsersChanges) {
  std::filesystem::remove(SharedIniPath);
  std::filesystem::remove(ProgramIniPath);
  Start(true);
  EXPECT_EQ(TempFolders::Read(SharedIniPath).substr(0, 1), ";");
  EXPECT_EQ(GetEscapeMode(), 3);
  IniWriteLayerAuswahlBreite(300);
  IniWriteCursorFarbe(11);
  Start(true);
  EXPECT_EQ(IniReadLayerAuswahlBreite(), 300);
  EXPECT_EQ(IniReadCursorFarbe(), 11);
  EXPECT_EQ(PfadIniPath(), dirs_.Program() + "/TIRKPFAD.INI");
}

// A program settings file far beyond any real one: what its start holds is
// used (the recent files stay), the file is never rewritten, and the user is
// told once.
TEST_F(SettingsTest, OversizedSettingsFileIsReadInPartKeptAndToldOnce) {
  const std::string head = "[Recent File List]\nFile1=/work/a.3d\nFile2=/work/b.3d\n\n[Einstellungen]\nCursorFarbe=9\n";
  const std::string text = head + std::string(50 << 20, ' ') + "\n";
  Program(text);
  MessageRecorder messages;
  Start();
  EXPECT_EQ(AppGetProfileString("Recent File List", "File1", ""), "/work/a.3d");
  EXPECT_EQ(AppGetProfileString("Recent File List", "File2", ""), "/work/b.3d");
  EXPECT_EQ(IniReadCursorFarbe(), 9);
  EXPECT_FALSE(AppWriteProfileString("Recent File List", "File1", "/work/c.3d"));
  IniWriteCursorFarbe(4);
  ReportSettingsIssues();
  ReportSettingsIssues();
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Einstellungsdatei " + ProgramIniPath +
                                        " ist zu groß [50 MB]!\nNur ihr Anfang wird gelesen, Änderungen der "
                                        "Einstellungen werden nicht gespeichert!");
  EXPECT_EQ(std::filesystem::file_size(ProgramIniPath), text.size());
  std::ifstream in(ProgramIniPath, std::ios::binary);
  std::string start(head.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  EXPECT_EQ(start, head);
}

// A damaged program settings file: random bytes, a line of megabytes, a
// number beyond 32 bits. Its sound settings hold, the user is told once,
// the damaged file stays beside it and the file is written again without
// the damaged lines, so the keys the program adds go to a clean file.
TEST_F(SettingsTest, DamagedSettingsFileIsToldOnceKeptBesideAndWrittenClean) {
  std::string noise;
  uint32_t seed = 12345;
  for (int i = 0; i < 4096; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise += static_cast<char>(seed >> 24);
  }
  struct Case {
    const char* name;
    std::string text;
    int32_t cursor;  // what the cursor colour reads
  } cases[] = {
      {"random bytes", "[Einstellungen]\nCursorFarbe=9\n" + noise + "\n", 9},
      {"a line of 5 MB", "[Einstellungen]\nCursorFarbe=9\nX=" + std::string(5 << 20, 'a') + "\n[Tirk3d]\nA=1\n", 9},
      {"a number beyond 32 bits", "[Einstellungen]\nCursorFarbe=99999999999\nMarkierFarbe=12\n", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(ProgramIniPath + ".defekt");
    Program(c.text);
    MessageRecorder messages;
    Start();
    EXPECT_EQ(IniReadCursorFarbe(), c.cursor);
    IniWriteLayerAuswahlBreite(300);
    IniWriteMarkierFarbe(5);
    ReportSettingsIssues();
    ReportSettingsIssues();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Einstellungsdatei war beschädigt und wurde ohne die beschädigten Zeilen neu geschrieben!\nDie "
              "beschädigte Datei bleibt als " +
                  ProgramIniPath + ".defekt erhalten.");
    EXPECT_EQ(TempFolders::Read(ProgramIniPath + ".defekt"), c.text);
    const std::string now = TempFolders::Read(ProgramIniPath);
    EXPECT_LT(now.size(), 4096u);
    for (const char ch : now) {
      EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 || ch == '\n' || ch == '\r' || ch == '\t') << int(ch);
    }
    EXPECT_EQ(now.find("99999999999"), std::string::npos);
    EXPECT_EQ(ProfileGetInt(ProgramIniPath, "Einstellungen", "MarkierFarbe", 0), 5);
    if (c.cursor == 9) {
      EXPECT_EQ(ProfileGetInt(ProgramIniPath, "Einstellungen", "CursorFarbe", 0), 9);
    }
  }
}

// A program settings file that cannot be read (here a folder in its place):
// the defaults hold, nothing replaces it, and the user is told once why.
TEST_F(SettingsTest, UnreadableSettingsFileIsKeptAndToldOnce) {
  std::filesystem::remove(ProgramIniPath);
  std::filesystem::create_directory(ProgramIniPath);
  MessageRecorder messages;
  Start(true);
  EXPECT_EQ(IniReadCursorFarbe(), 7);
  IniWriteCursorFarbe(4);
  ReportSettingsIssues();
  ReportSettingsIssues();
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Einstellungsdatei " + ProgramIniPath + " kann nicht gelesen werden [" +
                                        std::to_string(EISDIR) + "]!\n" + std::strerror(EISDIR) +
                                        "\nEs gelten die Standardeinstellungen, Änderungen werden nicht gespeichert!");
  EXPECT_TRUE(std::filesystem::is_directory(ProgramIniPath));
}

// A settings folder the user may not write to: a change holds for the run
// and the user is told once that it cannot be saved.
TEST_F(SettingsTest, ChangesThatCannotBeSavedAreToldOnce) {
  const std::string folder = dirs_.Settings();
  ::chmod(dirs_.Root().c_str(), 0755);
  const std::optional<std::string> out = RunWithoutPrivileges([&] {
    ::chmod(folder.c_str(), 0555);
    MessageRecorder messages;
    Start();
    IniWriteCursorFarbe(4);
    IniWriteCursorFarbe(5);
    IniWriteLayerAuswahlBreite(200);
    std::string r = std::to_string(IniReadLayerAuswahlBreite());
    ReportSettingsIssues();
    IniWriteCursorFarbe(6);
    ReportSettingsIssues();
    std::vector<std::string> texts;
    for (const BoxRequest& b : messages.boxes) texts.push_back(b.text);
    std::sort(texts.begin(), texts.end());
    for (const std::string& t : texts) r += "|" + t;
    ::chmod(folder.c_str(), 0755);
    return r;
  });
  ::chmod(folder.c_str(), 0755);
  ASSERT_TRUE(out) << "could not run as another user";
  const std::string reason = std::to_string(EACCES) + "]!\n" + std::strerror(EACCES) +
                             "\nÄnderungen gelten nur bis zum Programmende!";
  EXPECT_EQ(*out, "200|Einstellungen können nicht in " + SharedIniPath + " gespeichert werden [" + reason +
                      "|Einstellungen können nicht in " + ProgramIniPath + " gespeichert werden [" + reason);
}

// A first start where the settings folder cannot be made (its parent, the
// home's configuration folder, may not be written to): the user is told why,
// with the reason the folder could not be made, not that a file was not
// found.
TEST_F(SettingsTest, ASettingsFolderThatCannotBeMadeIsToldWithItsReason) {
  const std::string parent = std::filesystem::path(dirs_.Settings()).parent_path().string();
  std::filesystem::remove_all(dirs_.Settings());
  ::chmod(dirs_.Root().c_str(), 0755);
  ::chmod(parent.c_str(), 0555);
  const std::optional<std::string> out = RunWithoutPrivileges([&] {
    MessageRecorder messages;
    Start();
    IniWriteCursorFarbe(4);
    ReportSettingsIssues();
    std::string r = std::filesystem::exists(dirs_.Settings()) ? "made" : "not made";
    for (const BoxRequest& b : messages.boxes) r += "|" + b.text;
    return r;
  });
  ::chmod(parent.c_str(), 0755);
  ASSERT_TRUE(out) << "could not run as another user";
  const std::string reason = " gespeichert werden [" + std::to_string(EACCES) + "]!\n" + std::strerror(EACCES) +
                             "\nÄnderungen gelten nur bis zum Programmende!";
  EXPECT_EQ(*out, "not made|Einstellungen können nicht in " + dirs_.Settings() + "/" + kSharedIniName + reason +
                      "|Einstellungen können nicht in " + dirs_.Settings() + "/" + kProgramIniName + reason);
}

TEST(SettingsKeys, ShippedDefaultSettingsFilesCarryTheKeysDefaults) {
  std::string shared = std::string(TIRK_DATA_DIR) + "/Dazizodu.ini";
  std::string program = std::string(TIRK_DATA_DIR) + "/Tirk3d.ini";
  for (const SettingsKeyDefault& k : kSettingsKeyDefaults) {
    const std::string& file = k.file == SettingsFile::Shared ? shared : program;
    EXPECT_TRUE(ProfileHasKey(file, k.section, k.key)) << k.key;
    EXPECT_EQ(ProfileGetInt(file, k.section, k.key, k.value + 1), k.value) << k.key;
  }
  // Keys whose default comes from another key must not be shipped, or that
  // chain would be cut.
  EXPECT_FALSE(ProfileHasKey(program, "Einstellungen", "MarkierFarbe"));
  EXPECT_FALSE(ProfileHasKey(program, "Einstellungen", "Autosave"));
  EXPECT_FALSE(ProfileHasKey(program, "Einstellungen", "AutosaveLimit"));
  EXPECT_FALSE(ProfileHasKey(shared, "Allgemein", "Tirkzeit"));
  EXPECT_DOUBLE_EQ(IniReadDouble("Einstellungen", "PreviewBibl_OWinkel", 0, program), 60.0);
  EXPECT_DOUBLE_EQ(IniReadDouble("Einstellungen", "PreviewBibl_DrehWinkel", 0, program), 40.0);
}

}  // namespace
