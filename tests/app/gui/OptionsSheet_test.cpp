#include "app/gui/OptionsSheet.h"

#include "app/ButtonSizes.h"
#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "app/FolderDialog.h"
#include "app/MessageRecorder.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/SettingsLock.h"
#include "app/TempFolders.h"
#include "app/gui/DialogInput.h"
#include "app/gui/DlgPasswd.h"
#include "app/gui/WxIds.h"
#include "app/shell/MouseSettings.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "platform/profile.h"
#include "support/FreshSettingsFiles.h"
#include "resources/StringTable.h"
#include "support/RegisteredDocument.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

// The options sheet driven in process: OK writes what its pages show and
// the program reads it back after a new start; Cancel writes nothing; the
// settings lock keeps only a hash.

namespace {

class OptionsSheetTest : public RegisteredDocument {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    Restart();
    RegisteredDocument::SetUp();
    OptionsRememberedPage() = 0;
  }
  void TearDown() override {
    if (sheet) sheet->Destroy();
    Settle();
    RegisteredDocument::TearDown();
    ResetMouseSettings();
    ResetButtonSizesForTest();
    ResetSettingsForTest();
    ResetSettingsFilesForTest();
  }
  // What the program does with its settings at start-up, from the files on
  // disk.
  void Restart() {
    ReopenSettingsFiles();
    ResetMouseSettings();
    LoadGeneralSettings();
    ReadMouseButtonLists(ProgramIniPath, "Einstellungen");
  }
  void Open() {
    sheet = MakeOptionsSheet(nullptr, nullptr);
    sheet->Show();
    ASSERT_TRUE(PumpUntil([&] { return sheet->IsShown(); }));
  }
  void Close(int id) {
    Press(sheet->FindWindow(id));
    Settle();
    sheet->Destroy();
    sheet = nullptr;
    Settle();
  }
  wxWindow* Item(int id) const { return sheet->FindWindow(ToWxId(id)); }
  void ShowPage(int index) { sheet->GetBookCtrl()->SetSelection(static_cast<size_t>(index)); }

  TempFolders dirs_;
  wxPropertySheetDialog* sheet = nullptr;
};

TEST_F(OptionsSheetTest, TheGeneralPageWritesOnOkAndTheSettingsSurviveARestart) {
  Open();
  EXPECT_EQ(sheet->GetBookCtrl()->GetPageCount(), 6u);
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Item(8126))->GetValue());  // no autosave by default
  Click(Item(8128));
  Type(Item(5678), "25");
  Click(Item(4502));  // the bell off
  Click(Item(4505));  // insertion cursor: circle
  Click(Item(4514));  // several instances
  Close(wxID_OK);

  Restart();
  int32_t mode = 0, interval = 0;
  IniReadAutosave(&mode, &interval);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(interval, 25);
  EXPECT_EQ(GetMessageBeep(), 0);
  EXPECT_EQ(IniReadEinfCursor(), 2);
  EXPECT_EQ(IniReadAllgemeinInt("MaxInstance3D", 1), 10);

  // Shown again, the page reads what was written.
  Open();
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Item(8128))->GetValue());
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Item(5678))->GetValue(), "25");
  EXPECT_FALSE(dynamic_cast<wxCheckBox*>(Item(4502))->GetValue());
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Item(4505))->GetValue());
  Click(Item(4514));  // unchecked again: one instance
  Close(wxID_OK);
  EXPECT_EQ(IniReadAllgemeinInt("MaxInstance3D", 1), 1);
}

TEST_F(OptionsSheetTest, CancelWritesNothingAndTheSheetReopensOnItsLastPage) {
  IniWriteAllgemeinInt("MaxInstance3D", 3);  // set by hand
  Open();
  Click(Item(8127));
  Click(Item(4505));
  Click(Item(4514));
  ShowPage(1);
  Close(wxID_CANCEL);
  Restart();
  int32_t mode = 0, interval = 0;
  IniReadAutosave(&mode, &interval);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(IniReadEinfCursor(), 1);
  EXPECT_EQ(IniReadAllgemeinInt("MaxInstance3D", 1), 3);
  EXPECT_EQ(OptionsRememberedPage(), 1);
  Open();
  EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), 1);
  // A limit set by hand survives OK while the box stays checked.
  ShowPage(0);
  EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Item(4514))->GetValue());
  Close(wxID_OK);
  EXPECT_EQ(IniReadAllgemeinInt("MaxInstance3D", 1), 3);
}

TEST_F(OptionsSheetTest, TheMouseButtonListsKeepThePanFunctionAloneAndAreFullAtTen) {
  Open();
  ShowPage(1);
  auto* functions = dynamic_cast<wxListBox*>(Item(4376));
  auto* assigned = dynamic_cast<wxListBox*>(Item(4375));
  ASSERT_NE(functions, nullptr);
  EXPECT_EQ(functions->GetCount(), 20u);
  Click(Item(4374));  // the right button
  Press(Item(4379));  // its defaults
  ASSERT_EQ(assigned->GetCount(), 2u);
  EXPECT_EQ(assigned->GetString(0), "F3 - Fang Punkt");
  EXPECT_EQ(assigned->GetString(1), wxString::FromUTF8("ESC - Eingabe bestätigen"));
  for (int i = 0; i < 12; ++i) {
    functions->SetSelection(functions->FindString("F5 - Fang Objekt"));
    Press(Item(4377));
  }
  EXPECT_EQ(assigned->GetCount(), 10u);  // the eleventh is refused
  Click(Item(4373));                     // the middle button: pan among others
  Press(Item(4379));
  functions->SetSelection(functions->FindString("Dynamisches Zoom verschieben"));
  Press(Item(4377));
  EXPECT_EQ(assigned->GetCount(), 2u);
  Close(wxID_OK);

  int32_t codes[10] = {};
  EXPECT_EQ(GetMouseButtonList(kButtonMiddle, codes), 1);
  EXPECT_EQ(codes[0], kPanCode);
  EXPECT_EQ(GetMouseButtonList(kButtonRight, codes), 10);
  EXPECT_EQ(codes[0], 1013);
  EXPECT_EQ(codes[2], 1033);
}

TEST_F(OptionsSheetTest, TheWheelFunctionsStayAPermutation) {
  Open();
  ShowPage(2);
  auto* alone = dynamic_cast<wxChoice*>(Item(5956));
  ASSERT_NE(alone, nullptr);
  alone->SetSelection(2);  // "Zoomen", which Ctrl had
  wxCommandEvent e(wxEVT_CHOICE, alone->GetId());
  e.SetEventObject(alone);
  e.SetInt(2);
  alone->ProcessWindowEvent(e);
  Settle();
  EXPECT_EQ(dynamic_cast<wxChoice*>(Item(5958))->GetSelection(), 0);
  Close(wxID_OK);
  int32_t none = 0, shift = 0, ctrl = 0;
  ReadWheelModes(&none, &shift, &ctrl);
  EXPECT_EQ(none, 3);
  EXPECT_EQ(shift, 2);
  EXPECT_EQ(ctrl, 1);
}

// The password dialog alone: typed twice to lock, once to unlock, always in
// upper case; what is wrong is told and the dialog stays.
TEST_F(OptionsSheetTest, ThePasswordDialogComparesInUpperCase) {
  MessageRecorder boxes;
  {
    auto* set = new DlgPasswd(nullptr, false);
    set->Show();
    auto* ok = set->FindWindow(wxID_OK);
    auto* first = dynamic_cast<wxTextCtrl*>(set->FindWindow(ToWxId(4395)));
    auto* second = dynamic_cast<wxTextCtrl*>(set->FindWindow(ToWxId(4396)));
    first->SetValue("geheim");
    EXPECT_FALSE(ok->IsEnabled());
    second->SetValue("gehei");
    EXPECT_FALSE(ok->IsEnabled());  // lengths differ
    second->SetValue("geheix");
    EXPECT_TRUE(ok->IsEnabled());
    Press(ok);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, tirk::res::Text(13403));
    EXPECT_TRUE(set->IsShown());
    second->SetValue("GeHeim");
    Press(ok);
    EXPECT_EQ(set->Password(), u"GEHEIM");
    set->Destroy();
  }
  ASSERT_TRUE(SettingsLockStore(u"GEHEIM"));
  {
    auto* unlock = new DlgPasswd(nullptr, true);
    unlock->Show();
    EXPECT_FALSE(unlock->FindWindow(ToWxId(4396))->IsShown());
    auto* first = dynamic_cast<wxTextCtrl*>(unlock->FindWindow(ToWxId(4395)));
    first->SetValue("falsch");
    Press(unlock->FindWindow(wxID_OK));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, tirk::res::Text(13404));
    first->SetValue("gEhEiM");
    Press(unlock->FindWindow(wxID_OK));
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_TRUE(unlock->Password().empty());
    unlock->Destroy();
  }
  Settle();
}

// The lock box of the general page: the password dialog decides, and only
// OK of the sheet stores the lock, as a hash.
TEST_F(OptionsSheetTest, TheLockIsStoredAsAHashOnlyWhenTheSheetEndsWithOk) {
  Open();
  auto answer = [](const char* text) {
    wxTheApp->CallAfter([text] {
      for (wxWindow* w : wxTopLevelWindows) {
        auto* d = dynamic_cast<DlgPasswd*>(w);
        if (!d || !d->IsShown()) continue;
        dynamic_cast<wxTextCtrl*>(d->FindWindow(ToWxId(4395)))->SetValue(wxString::FromUTF8(text));
        if (auto* second = dynamic_cast<wxTextCtrl*>(d->FindWindow(ToWxId(4396))); second && second->IsShown())
          second->SetValue(wxString::FromUTF8(text));
        Press(d->FindWindow(wxID_OK));
      }
    });
  };
  answer("Tür7");
  Click(Item(4394));
  EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Item(4394))->GetValue());
  EXPECT_EQ(IniIsSettingsLocked(), 0);  // not before OK
  Close(wxID_OK);
  EXPECT_EQ(IniIsSettingsLocked(), 1);
  EXPECT_TRUE(SettingsLockMatches(u"TÜR7"));
  tirk::platform::ProfileFlush();
  std::ifstream in(SharedIniPath, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file.find("TÜR7"), std::string::npos);
  EXPECT_EQ(file.find("Tür7"), std::string::npos);

  // Unlocking with the wrong password leaves the lock.
  Restart();
  Open();
  EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Item(4394))->GetValue());
  MessageRecorder boxes;
  wxTheApp->CallAfter([] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<DlgPasswd*>(w); d && d->IsShown()) {
        dynamic_cast<wxTextCtrl*>(d->FindWindow(ToWxId(4395)))->SetValue("x");
        Press(d->FindWindow(wxID_OK));  // refused
        Press(d->FindWindow(wxID_CANCEL));
      }
  });
  Click(Item(4394));
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Item(4394))->GetValue());
  answer("tür7");
  Click(Item(4394));
  EXPECT_FALSE(dynamic_cast<wxCheckBox*>(Item(4394))->GetValue());
  Close(wxID_OK);
  EXPECT_EQ(IniIsSettingsLocked(), 0);
}

// The folders and prototype pages: the chooser's answer is shown at once and
// written on OK only for the entries that changed; Cancel writes nothing.
std::string g_chosen;
int ChooseFolder(FolderDialogRequest& request) {
  request.folder = g_chosen;
  return 1;
}
int32_t ChooseFile(FileDialogRequest& request) {
  const std::size_t slash = g_chosen.find_last_of('/');
  request.folder = g_chosen.substr(0, slash);
  request.fileName = g_chosen.substr(slash + 1);
  return 1;
}

TEST_F(OptionsSheetTest, FoldersAndPrototypeFilesAreWrittenOnOkOnlyWhereChanged) {
  InitPfade();
  const std::string mixed = dirs_.Root() + "/Zeichnungen/Neu";
  std::filesystem::create_directories(mixed);
  g_chosen = mixed;
  const FolderDialogFn oldFolder = SetFolderDialog(&ChooseFolder);
  const FileDialogFn oldFile = SetFileDialog(&ChooseFile);
  Open();
  ShowPage(3);
  auto* list = dynamic_cast<wxListBox*>(sheet->GetBookCtrl()->GetPage(3)->FindWindow(ToWxId(4251)));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 22u);
  list->SetSelection(1);  // 3D drawings
  Press(sheet->GetBookCtrl()->GetPage(3)->FindWindow(ToWxId(4035)));
  EXPECT_EQ(list->GetString(1), wxString::FromUTF8("3D-Zeichnungen:\t" + mixed));  // the case kept
  list->SetSelection(10);  // temporary files: a folder that is gone
  g_chosen = dirs_.Root() + "/weg";
  Press(sheet->GetBookCtrl()->GetPage(3)->FindWindow(ToWxId(4035)));
  EXPECT_TRUE(list->GetString(10).Contains("??? "));

  ShowPage(4);
  auto* files = dynamic_cast<wxListBox*>(sheet->GetBookCtrl()->GetPage(4)->FindWindow(ToWxId(4251)));
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->GetCount(), 5u);
  g_chosen = dirs_.Root() + "/Vorlagen/Linien.LTP";
  files->SetSelection(1);
  Press(sheet->GetBookCtrl()->GetPage(4)->FindWindow(ToWxId(4035)));
  Close(wxID_OK);

  EXPECT_EQ(GetPfadConfig(17), mixed);
  EXPECT_EQ(IniGetLtpFile(), g_chosen);
  tirk::platform::ProfileFlush();
  EXPECT_EQ(tirk::platform::ProfileGetString(PfadIniPath(), "Pfade", "Z3D", ""), mixed);
  EXPECT_EQ(tirk::platform::ProfileGetString(PfadIniPath(), "Pfade", "Z2D", "absent"), "absent");
  EXPECT_EQ(tirk::platform::ProfileGetString(ProgramIniPath, "Einstellungen", "Prototyp", "absent"), "absent");

  // Cancel after a change writes nothing.
  Open();
  ShowPage(4);
  files = dynamic_cast<wxListBox*>(sheet->GetBookCtrl()->GetPage(4)->FindWindow(ToWxId(4251)));
  g_chosen = dirs_.Root() + "/Vorlagen/Anders.3d";
  files->SetSelection(0);
  Press(sheet->GetBookCtrl()->GetPage(4)->FindWindow(ToWxId(4035)));
  Close(wxID_CANCEL);
  EXPECT_EQ(tirk::platform::ProfileGetString(ProgramIniPath, "Einstellungen", "Prototyp", "absent"), "absent");
  SetFolderDialog(oldFolder);
  SetFileDialog(oldFile);
}

// A paths file made read-only (an installation's fixed folders) stays as it
// is, and OK says that the choice is not saved, naming the file.
TEST_F(OptionsSheetTest, FoldersThatCannotBeSavedAreToldAndThePathsFileStays) {
  const std::string ini = dirs_.Start() + "/TIRKPFAD.INI";
  const std::string before = "[Pfade]\nZ3D=" + dirs_.Start() + "\n";
  TempFolders::Write(ini, before);
  ::chmod(ini.c_str(), 0444);
  InitPfade();
  ASSERT_EQ(PfadIniPath(), ini);
  g_chosen = dirs_.Root() + "/Zeichnungen";
  std::filesystem::create_directories(g_chosen);
  const FolderDialogFn oldFolder = SetFolderDialog(&ChooseFolder);
  MessageRecorder messages;
  Open();
  ShowPage(3);
  auto* list = dynamic_cast<wxListBox*>(sheet->GetBookCtrl()->GetPage(3)->FindWindow(ToWxId(4251)));
  ASSERT_NE(list, nullptr);
  list->SetSelection(1);  // 3D drawings
  Press(sheet->GetBookCtrl()->GetPage(3)->FindWindow(ToWxId(4035)));
  list->SetSelection(0);  // 2D drawings
  Press(sheet->GetBookCtrl()->GetPage(3)->FindWindow(ToWxId(4035)));
  Close(wxID_OK);
  SetFolderDialog(oldFolder);
  tirk::platform::ProfileFlush();
  ReportSettingsIssues();  // what the program's idle time tells
  ::chmod(ini.c_str(), 0644);

  ASSERT_EQ(messages.boxes.size(), 1u);  // one message for both choices
  EXPECT_EQ(messages.boxes[0].text, "Fehler beim Schreiben auf Datei " + ini + " [" + std::to_string(EACCES) + "] !");
  EXPECT_EQ(TempFolders::Read(ini), before);
  EXPECT_TRUE(std::filesystem::exists(ini));
}

TEST_F(OptionsSheetTest, TheMenuSizeFieldsRefuseWhatIsOutOfRange) {
  Open();
  ShowPage(5);
  wxWindow* page = sheet->GetBookCtrl()->GetPage(5);
  auto field = [&](int id) { return dynamic_cast<wxTextCtrl*>(page->FindWindow(ToWxId(id))); };
  ASSERT_NE(field(416), nullptr);
  const wxString shown = field(416)->GetValue();
  EXPECT_FALSE(field(416)->IsEnabled());  // not the free mode
  Type(field(416), "20");
  EXPECT_EQ(field(416)->GetValue(), shown);
  Type(field(4634), "600");
  EXPECT_EQ(field(4634)->GetValue(), "512");
  Click(page->FindWindow(ToWxId(415)));
  EXPECT_TRUE(field(416)->IsEnabled());
  Type(field(416), "60");
  Close(wxID_OK);
  EXPECT_EQ(IniReadLayerAuswahlBreite(), 512);
  EXPECT_EQ(GetButtonSizeMode(), kSizeUser);
  EXPECT_EQ(GetButtonSize(kBarLeft)->cx, 60);
}

}  // namespace
