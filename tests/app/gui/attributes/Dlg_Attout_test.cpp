// The column chooser's window: the lists of the shown group, the buttons
// that open with them, and the choice it hands back.
#include "app/gui/attributes/Dlg_Attout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/statbox.h>

#include "app/gui/WxIds.h"
#include "params/gui/WxTestSupport.h"

namespace {

std::vector<std::string> Entries(wxListBox* list) {
  std::vector<std::string> v;
  for (unsigned i = 0; i < list->GetCount(); ++i) v.push_back(list->GetString(i).utf8_string());
  return v;
}

class AttoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void TearDown() override {
    if (dialog) dialog->Destroy();
    Settle();
  }
  wxWindow* Item(int id) const { return dialog->FindWindow(ToWxId(id)); }
  wxListBox* List(int id) const { return dynamic_cast<wxListBox*>(Item(id)); }
  Dlg_Attout* dialog = nullptr;
};

TEST_F(AttoutTest, GroupsAreChosenOneByOneAndOkWaitsForTheLast) {
  dialog = new Dlg_Attout(nullptr, {{u"Fenster", {u"TYP", u"Breite", u"Glas"}}, {u"Bib-Symbol", {u"TYP"}}}, 1024);
  dialog->Show();
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsShown(); }));
  EXPECT_EQ(Item(4358)->GetLabel().utf8_string(), "Attribute:Fenster");
  EXPECT_EQ(Entries(List(4357)), (std::vector<std::string>{"Breite", "Glas", "TYP"}));
  EXPECT_FALSE(dialog->FindWindow(wxID_OK)->IsEnabled()) << "not on the last group";
  EXPECT_FALSE(Item(4034)->IsEnabled()) << "nothing chosen to delete";
  List(4357)->SetSelection(2);
  dialog->OnChoose();
  List(4357)->SetSelection(0);
  dialog->OnChoose();
  EXPECT_EQ(Entries(List(4359)), (std::vector<std::string>{"TYP", "Breite"}));
  EXPECT_TRUE(Item(4034)->IsEnabled());
  dialog->OnUp();
  EXPECT_EQ(Entries(List(4359)), (std::vector<std::string>{"Breite", "TYP"})) << "the selected last one moved up";
  dialog->OnNextGroup();
  EXPECT_EQ(Item(4358)->GetLabel().utf8_string(), "Attribute:Bib-Symbol");
  EXPECT_TRUE(dialog->FindWindow(wxID_OK)->IsEnabled());
  EXPECT_FALSE(Item(4291)->IsEnabled());
  dialog->OnChooseAll();
  const std::vector<StkGroupColumns> result = dialog->Choice().Result();
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0].columns, (std::vector<std::u16string>{u"Breite", u"TYP"}));
  EXPECT_EQ(result[1].columns, (std::vector<std::u16string>{u"TYP"}));
}

}  // namespace
