#include "app/gui/DlgSelMakro.h"

#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"
#include "app/gui/DialogInput.h"
#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>

#include <filesystem>
#include <fstream>

// "Auswahl Makro" driven in process: a macro chosen in the list shows its
// settings; OK and "Übernahme ..." keep the choice, Cancel keeps nothing.

namespace {

class DlgSelMakroTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    ResetSettingsFilesForTest();
    ResetSettingsForTest();
    InitSettingsFiles();
    BindAppProfile(ProgramIniPath);
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
    const std::string macros = dirs.Root() + "/m", base = dirs.Root() + "/v";
    for (const std::string& f : {macros + "/Dach.M3E", macros + "/Treppe.M3E", base + "/Treppe.i/EG.M3I"}) {
      std::filesystem::create_directories(std::filesystem::path(f).parent_path());
      std::ofstream(f) << "x";
    }
    SetPfad(9, macros);
    SetPfad(28, base);
  }
  void TearDown() override {
    SetCurrentParamTable(previous);
    FreeParamDescs();
    ResetSettingsForTest();
    ResetSettingsFilesForTest();
  }
  static void Choose(wxListBox* list, int n) {
    list->SetSelection(n);
    wxCommandEvent e(wxEVT_LISTBOX, list->GetId());
    e.SetEventObject(list);
    e.SetInt(n);
    list->ProcessWindowEvent(e);
  }
  TempFolders dirs;
  ParamTable table;
  ParamTable* previous = nullptr;
};

TEST_F(DlgSelMakroTest, AChosenMacroShowsItsSettingsAndOnlyOkOrTakeOverKeepIt) {
  for (const int way : {int{wxID_CANCEL}, int{wxID_OK}, Dlg_SelMakro::kTakeOver}) {
    FindParameter(5197)->SetText("");
    auto* d = new Dlg_SelMakro(nullptr);
    auto* macros = dynamic_cast<wxListBox*>(d->FindWindow(ToWxId(4258)));
    auto* settings = dynamic_cast<wxListBox*>(d->FindWindow(ToWxId(4260)));
    ASSERT_NE(macros, nullptr);
    ASSERT_EQ(macros->GetCount(), 2u);
    Choose(macros, 1);
    ASSERT_EQ(settings->GetCount(), 1u);
    EXPECT_EQ(settings->GetString(0), "EG");
    Choose(settings, 0);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(d->FindWindow(ToWxId(4259)))->GetValue(), "EG");
    Press(d->FindWindow(way == Dlg_SelMakro::kTakeOver ? ToWxId(way) : way));
    EXPECT_EQ(FindParameter(5197)->GetText(0), way == wxID_CANCEL ? "" : "Treppe") << way;
    EXPECT_EQ(FindParameter(5198)->GetText(0), way == wxID_CANCEL ? "" : "EG") << way;
    d->Destroy();
    Settle();
  }
  EXPECT_EQ(IniReadString("Makro3D", "Last", ""), "Treppe");
  EXPECT_EQ(IniReadString("Makro3D", "Treppe", ""), "EG");
}

}  // namespace
