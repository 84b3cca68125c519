// The attribute-type dialog: the types of the folder, a type loaded into
// the block attribute table, its values entered, and OK and Cancel.
#include "app/gui/attributes/Dlg_ATTR_VDEF.h"
#include "app/gui/attributes/Dlg_ATTR_VDEF_NEU.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "app/FolderDialog.h"
#include "app/MessageRecorder.h"
#include "app/PathTable.h"
#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "model/attributes/BlockAttrTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "resources/StringTable.h"
#include "support/TempFile.h"

namespace {

namespace fs = std::filesystem;

class TypeDialogTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    dir = tmp.Path();
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir / "Fenster.AVD", std::ios::binary) << "Fenster\r\nN:BREITE\r\nA:Breite in m\r\nW:1,01\r\nF:\r\n";
    std::ofstream(dir / "Tuer.avd", std::ios::binary) << "Tuer\r\nN:NR\r\nA:Nummer\r\nW:\r\nF:\r\n";
    std::ofstream(dir / "anders.txt") << "x";
    savedSlot = GetPfad(33);
    SetPfad(33, dir.string());
    BlockAttrSetCount(0);
    BlockAttrDef d;
    d.Clear();
    d.SetName(u"ALT");
    d.SetPrompt(u"Alt");
    BlockAttrSet(0, d);
  }
  void TearDown() override {
    DocWindowTest::TearDown();
    SetPfad(33, savedSlot);
    BlockAttrSetCount(0);
  }
  void Open() { dialog = Show(new Dlg_ATTR_VDEF(nullptr)); }
  wxListBox* Types() const { return dynamic_cast<wxListBox*>(dialog->FindWindow(ToWxId(4352))); }
  wxTextCtrl* Value(int r) const { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ToWxId(4320 + r))); }
  std::string Prompt(int r) const { return dialog->FindWindow(ToWxId(4310 + r))->GetLabel().utf8_string(); }

  TempDir tmp{"avd"};
  fs::path dir;
  std::string savedSlot;
  Dlg_ATTR_VDEF* dialog = nullptr;
};

TEST_F(TypeDialogTest, AChosenTypeIsLoadedAndOkKeepsItsValues) {
  Open();
  ASSERT_EQ(Types()->GetCount(), 2u);
  EXPECT_EQ(Types()->GetString(0).utf8_string(), "Fenster");
  EXPECT_EQ(Types()->GetString(1).utf8_string(), "Tuer");
  EXPECT_EQ(Prompt(0), "Alt") << "the table as the dialog found it";
  Types()->SetSelection(0);
  dialog->OnTypeSelected();
  EXPECT_EQ(Prompt(0), "Breite in m");
  EXPECT_EQ(Value(0)->GetValue().utf8_string(), "1,01");
  EXPECT_FALSE(Value(1)->IsShown());
  Value(0)->ChangeValue("  1,25 ");
  dialog->OnOkButton();
  EXPECT_EQ(FindParameter(5600)->GetText(0), "Fenster");
  BlockAttrDef d;
  ASSERT_EQ(BlockAttrGet(0, d), 1);
  EXPECT_EQ(std::u16string(d.value), u"1,25");
  EXPECT_EQ(BlockAttrCount(), 1);
}

TEST_F(TypeDialogTest, PagesTurnTenRecordsAtATimeAndTakeTheTypedValuesAlong) {
  for (int i = 0; i < 12; ++i) {
    BlockAttrDef d;
    d.Clear();
    d.SetName(u"N");
    d.SetPrompt(u"P" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    BlockAttrSet(i, d);
  }
  Open();
  wxWindow* prev = dialog->FindWindow(ToWxId(4292));
  wxWindow* next = dialog->FindWindow(ToWxId(4291));
  EXPECT_FALSE(prev->IsEnabled());
  EXPECT_TRUE(next->IsEnabled());
  EXPECT_EQ(Prompt(9), "Pj");
  Value(0)->ChangeValue(" erste ");
  dialog->OnNextPage();
  EXPECT_EQ(dialog->Page(), 1);
  EXPECT_EQ(Prompt(0), "Pk");
  EXPECT_EQ(Prompt(1), "Pl");
  EXPECT_FALSE(Value(2)->IsShown());
  EXPECT_TRUE(prev->IsEnabled());
  EXPECT_FALSE(next->IsEnabled());
  BlockAttrDef d;
  ASSERT_EQ(BlockAttrGet(0, d), 1);
  EXPECT_EQ(std::u16string(d.value), u"erste");
  dialog->OnPrevPage();
  dialog->OnPrevPage();
  EXPECT_EQ(dialog->Page(), 0);
  EXPECT_EQ(Value(0)->GetValue().utf8_string(), "erste");
}

// The folder chooser's request and answer, for the type dialog and the
// new-type dialog alike.
struct ChooserAnswer {
  static int Run(FolderDialogRequest& request) {
    asked = request;
    if (!folder.empty()) request.folder = folder;
    return folder.empty() ? 0 : 1;
  }
  static inline FolderDialogRequest asked;
  static inline std::string folder;
};

TEST_F(TypeDialogTest, AChosenFolderShowsItsTypesAndACancelledOneChangesNothing) {
  const fs::path other = dir / "andere";
  fs::create_directories(other);
  std::ofstream(other / "Stuetze.AVD", std::ios::binary) << "Stuetze\r\nN:H\r\nA:Hoehe\r\nW:\r\nF:\r\n";
  const FolderDialogFn saved = SetFolderDialog(&ChooserAnswer::Run);
  Open();
  ChooserAnswer::folder.clear();
  dialog->OnFolder();
  EXPECT_EQ(ChooserAnswer::asked.title, tirk::res::Text(13055));
  EXPECT_EQ(ChooserAnswer::asked.filter, tirk::res::Text(13029));
  EXPECT_EQ(ChooserAnswer::asked.folder, dir.string());
  EXPECT_EQ(dialog->Folder(), dir.string());
  EXPECT_EQ(Types()->GetCount(), 2u);
  ChooserAnswer::folder = other.string();
  dialog->OnFolder();
  EXPECT_EQ(dialog->Folder(), other.string());
  ASSERT_EQ(Types()->GetCount(), 1u);
  EXPECT_EQ(Types()->GetString(0).utf8_string(), "Stuetze");
  EXPECT_EQ(dialog->FindWindow(ToWxId(4350))->GetLabel().utf8_string(), other.string());

  Dlg_ATTR_VDEF_NEU* newType = new Dlg_ATTR_VDEF_NEU(nullptr, dir.string(), u"Neu", 0);
  ChooserAnswer::folder.clear();
  newType->OnFolder();
  EXPECT_EQ(ChooserAnswer::asked.title, tirk::res::Text(13055));
  EXPECT_EQ(newType->Folder(), dir.string());
  ChooserAnswer::folder = other.string();
  newType->OnFolder();
  EXPECT_EQ(newType->Folder(), other.string());
  newType->Destroy();
  SetFolderDialog(saved);
}

TEST_F(TypeDialogTest, CancelPutsTheTableBack) {
  Open();
  Types()->SetSelection(1);
  dialog->OnTypeSelected();
  EXPECT_EQ(Prompt(0), "Nummer");
  dialog->OnCancelButton();
  BlockAttrDef d;
  ASSERT_EQ(BlockAttrGet(0, d), 1);
  EXPECT_EQ(std::u16string(d.name), u"ALT");
  EXPECT_EQ(FindParameter(5600)->GetText(0), "");
}

// Deleting a type asks first: No keeps its file, Yes removes it and the
// list follows.
TEST_F(TypeDialogTest, ATypeIsDeletedOnlyWhenTheAnswerIsYes) {
  Open();
  MessageRecorder boxes;
  Types()->SetSelection(1);
  boxes.answer = kBoxNo;
  dialog->OnDeleteType();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("Tuer"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "Tuer.avd"));
  EXPECT_EQ(Types()->GetCount(), 2u);
  boxes.answer = kBoxYes;
  dialog->OnDeleteType();
  EXPECT_FALSE(fs::exists(dir / "Tuer.avd"));
  ASSERT_EQ(Types()->GetCount(), 1u);
  EXPECT_EQ(Types()->GetString(0).utf8_string(), "Fenster");
}

}  // namespace
