// The new-type dialog: names, prompts and values of the table's records
// edited a page at a time and written as the definition file of a type,
// its refusals, and the attribute-type dialog taking the new type up.
#include "app/gui/attributes/Dlg_ATTR_VDEF_NEU.h"
#include "app/gui/attributes/Dlg_ATTR_VDEF.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "model/attributes/BlockAttrFile.h"
#include "model/attributes/BlockAttrTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "platform/codepage.h"
#include "support/TempFile.h"

namespace {

namespace fs = std::filesystem;

class NewTypeDialogTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    dir = tmp.Path();
    ASSERT_FALSE(dir.empty());
    savedSlot = GetPfad(33);
    SetPfad(33, dir.string());
    BlockAttrSetCount(0);
    Record(0, u"RAUM", u"Raum", u"1");
    ClearPendingError();
  }
  void TearDown() override {
    if (types) types->Destroy();
    DocWindowTest::TearDown();
    SetPfad(33, savedSlot);
    BlockAttrSetCount(0);
  }
  static void Record(int index, const char16_t* name, const char16_t* prompt, const char16_t* value) {
    BlockAttrDef d;
    d.Clear();
    d.SetName(name);
    d.SetPrompt(prompt);
    d.SetValue(value);
    BlockAttrSet(index, d);
  }
  void Open(const std::u16string& typeName = u"Neu") {
    dialog = Show(new Dlg_ATTR_VDEF_NEU(nullptr, dir.string(), typeName, 0));
  }
  wxTextCtrl* Edit(int id) const { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ToWxId(id))); }
  std::string Text(int id) const { return Edit(id)->GetValue().utf8_string(); }

  TempDir tmp{"avdneu"};
  fs::path dir;
  std::string savedSlot;
  Dlg_ATTR_VDEF_NEU* dialog = nullptr;
  Dlg_ATTR_VDEF* types = nullptr;
  KeptBoxes boxes;
};

TEST_F(NewTypeDialogTest, ANameLeftIsUpperCasedAndFillsAnEmptyPrompt) {
  Open();
  EXPECT_EQ(Text(4300), "RAUM") << "the new type starts from the table";
  EXPECT_EQ(Text(4320), "1");
  Edit(4301)->ChangeValue(wxString::FromUTF8("  tür "));
  dialog->OnNameLeft(1);
  EXPECT_EQ(Text(4301), "TÜR");
  EXPECT_EQ(Text(4311), "tür");
  Edit(4312)->ChangeValue("Breite");
  Edit(4302)->ChangeValue("breite");
  dialog->OnNameLeft(2);
  EXPECT_EQ(Text(4312), "Breite") << "a prompt typed before is kept";
  Edit(4322)->ChangeValue("  0,8  ");
  dialog->OnTextLeft(4322);
  EXPECT_EQ(Text(4322), "0,8");
}

TEST_F(NewTypeDialogTest, OkWritesTheTypeAndTheTypeDialogShowsIt) {
  Open(u"  Fenster ");
  Edit(4301)->ChangeValue("BREITE");
  Edit(4311)->ChangeValue("Breite in m");
  Edit(4321)->ChangeValue("1,01");
  // A row on the second page; the pages end at 9.
  dialog->OnNextPage();
  EXPECT_EQ(dialog->Page(), 1);
  Edit(4300)->ChangeValue("HOEHE");
  Edit(4310)->ChangeValue(wxString::FromUTF8("Höhe"));
  for (int i = 0; i < 9; ++i) dialog->OnNextPage();
  EXPECT_EQ(dialog->Page(), 9);
  EXPECT_FALSE(dialog->FindWindow(ToWxId(4291))->IsEnabled());
  dialog->OnOkButton();
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
  EXPECT_EQ(dialog->TypeName(), u"Fenster");
  EXPECT_EQ(BlockAttrCount(), 0) << "the written table is empty";
  const std::string path = BlockAttrFilePath(dir.string(), u"Fenster");
  ASSERT_TRUE(fs::exists(path));
  ASSERT_EQ(ReadBlockAttrFile(tirk::platform::Utf8ToUtf16(path)), 1);
  ASSERT_EQ(BlockAttrCount(), 3);
  BlockAttrDef d;
  BlockAttrGet(1, d);
  EXPECT_EQ(std::u16string(d.name), u"BREITE");
  EXPECT_EQ(std::u16string(d.value), u"1,01");
  BlockAttrGet(2, d);
  EXPECT_EQ(std::u16string(d.prompt), u"Höhe");

  // The type dialog takes the new type up: listed, chosen and loaded.
  types = new Dlg_ATTR_VDEF(nullptr);
  types->Show();
  types->TakeNewType(dir.string(), u"Fenster");
  auto* list = dynamic_cast<wxListBox*>(types->FindWindow(ToWxId(4352)));
  ASSERT_EQ(list->GetCount(), 1u);
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_EQ(types->TypeName(), u"Fenster");
  EXPECT_EQ(types->FindWindow(ToWxId(4310))->GetLabel().utf8_string(), "Raum");
}

TEST_F(NewTypeDialogTest, BadNamesTwinAttributesAndAKeptFileStayOpen) {
  for (const char16_t* name : {u"   ", u"../weg", u"a/b"}) {
    Open(name);
    dialog->OnOkButton();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Ungültiger Name !");
    EXPECT_TRUE(dialog->IsShown());
    boxes.texts.clear();
    dialog->Destroy();
    dialog = nullptr;
  }
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_FALSE(fs::exists(dir.parent_path() / "weg.AVD"));

  Open(u"Doppelt");
  Edit(4301)->ChangeValue("raum");
  Edit(4311)->ChangeValue("Noch ein Raum");
  dialog->OnOkButton();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Identische Attributbezeichnungen"), std::string::npos) << boxes.texts[0];
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_TRUE(fs::is_empty(dir));

  // An existing file: No keeps it and the dialog.
  boxes.texts.clear();
  std::ofstream(dir / "Doppelt.AVD") << "alt";
  Edit(4301)->ChangeValue("");
  Edit(4311)->ChangeValue("");
  boxes.answer = kBoxNo;
  dialog->OnOkButton();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(dialog->IsShown());
  std::ifstream in(dir / "Doppelt.AVD");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alt");
}

TEST_F(NewTypeDialogTest, CancelPutsTheTableBack) {
  Open();
  Edit(4300)->ChangeValue("ANDERS");
  dialog->OnNextPage();
  dialog->OnCancelButton();
  EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
  ASSERT_EQ(BlockAttrCount(), 1);
  BlockAttrDef d;
  BlockAttrGet(0, d);
  EXPECT_EQ(std::u16string(d.name), u"RAUM");
}

}  // namespace
