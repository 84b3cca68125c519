#include "app/gui/OptionDialogs.h"

#include "app/gui/DialogInput.h"
#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "kernel/kernel_state.h"
#include "kernel/view_switches.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "model/MatTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "store/KernelText.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <functional>

// The dialogs of the drawing limits, the screen display and the origin,
// driven in process on the document's parameters.

namespace {

wxDialog* ShownDialog(const wxString& title) {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsShown() && d->GetTitle() == title) return d;
  return nullptr;
}

// Runs the step on the modal dialog once it shows.
void WhenShown(const wxString& title, std::function<void(wxDialog&)> step) {
  wxTheApp->CallAfter([title, step] {
    wxDialog* d = ShownDialog(title);
    ASSERT_NE(d, nullptr);
    step(*d);
  });
}

wxWindow* Item(wxWindow& dialog, int id) { return dialog.FindWindow(ToWxId(id)); }

class OptionDialogsTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    ResetViewSwitches();
    ResetOriginDefinedForTest();
    CALLG.view.kind = 0;
  }
  void TearDown() override {
    DocWindowTest::TearDown();
    ResetViewSwitches();
    ResetOriginDefinedForTest();
  }
  static double Par(int32_t id) { return FindParameter(id)->GetDouble(); }
  static int32_t Int(int32_t id) { return FindParameter(id)->GetInt(); }

  WxOptionDialogHost host;
};

}  // namespace

TEST_F(OptionDialogsTest, TheLimitsDialogWritesOnOkOnly) {
  FindParameter(5040)->SetDouble(0);
  FindParameter(5041)->SetDouble(100);
  WhenShown("Zeichnungsgrenzen neu", [](wxDialog& d) {
    // Wide enough for its title in a bold face beside a title bar's three buttons.
    const wxFont bold = d.GetFont().Bold();
    int titleWidth = 0, titleHeight = 0;
    d.GetTextExtent(d.GetTitle(), &titleWidth, &titleHeight, nullptr, nullptr, &bold);
    EXPECT_GE(d.GetSize().x, titleWidth + 3 * 32);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Item(d, 5041))->GetValue().Find("100"), 0);
    Type(Item(d, 5040), "5");
    Type(Item(d, 5041), "40");
    Press(d.FindWindow(wxID_CANCEL));
  });
  EXPECT_FALSE(host.RunLimits());
  EXPECT_EQ(Par(5040), 0);
  EXPECT_EQ(Par(5041), 100);

  WhenShown("Zeichnungsgrenzen neu", [](wxDialog& d) {
    Type(Item(d, 5040), "5");
    Type(Item(d, 5041), "40");
    Press(d.FindWindow(wxID_OK));
  });
  EXPECT_TRUE(host.RunLimits());
  EXPECT_EQ(Par(5040), 5);
  EXPECT_EQ(Par(5041), 40);
}

// The material combo is sorted and finds the stored name whatever its case;
// the library combo is off without library symbols; "Keine" and OK switch
// every listed view off; Cancel after "Alle" and a changed box keeps all.
TEST_F(OptionDialogsTest, TheDisplayDialogSwitchesViewsAndNamesOnOkOnly) {
  MatTable::Reset();
  for (const char16_t* name : {u"ZIEGEL", u"BETON", u"HOLZ"}) MatTable::FindOrAdd(name);
  FindParameter(5656)->SetText("holz");
  FindParameter(5659)->SetText("Alt/Tisch");
  const int32_t hatching = Int(5487);
  SETANSICHTEIN(2, 0);

  WhenShown("Bildschirmanzeigen", [](wxDialog& d) {
    auto* materials = dynamic_cast<wxChoice*>(Item(d, 4636));
    ASSERT_NE(materials, nullptr);
    ASSERT_EQ(materials->GetCount(), 4u);  // the empty name as well
    EXPECT_EQ(materials->GetString(1).Upper(), "BETON");
    EXPECT_EQ(materials->GetString(2).Upper(), "HOLZ");
    EXPECT_EQ(materials->GetString(3).Upper(), "ZIEGEL");
    EXPECT_EQ(materials->GetSelection(), 2);
    auto* libraries = dynamic_cast<wxChoice*>(Item(d, 4635));
    EXPECT_FALSE(libraries->IsEnabled());
    auto* list = dynamic_cast<wxListBox*>(Item(d, 4000));
    ASSERT_EQ(list->GetCount(), 5u);
    EXPECT_EQ(list->GetString(4), "Grundriss");
    EXPECT_TRUE(list->IsSelected(0));
    EXPECT_FALSE(list->IsSelected(1));
    Press(Item(d, 4001));
    EXPECT_TRUE(list->IsSelected(1));
    Click(Item(d, 5487));
    materials->SetSelection(3);
    Press(d.FindWindow(wxID_CANCEL));
  });
  EXPECT_FALSE(host.RunDisplay());
  int32_t flag = 0;
  GETANSICHTEIN(2, flag);
  EXPECT_EQ(flag, 0);
  GETANSICHTEIN(1, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(Int(5487), hatching);
  EXPECT_EQ(FindParameter(5656)->GetText(0), "holz");

  WhenShown("Bildschirmanzeigen", [](wxDialog& d) {
    Press(Item(d, 4002));
    Click(Item(d, 5487));
    dynamic_cast<wxChoice*>(Item(d, 4636))->SetSelection(3);
    Press(d.FindWindow(wxID_OK));
  });
  EXPECT_TRUE(host.RunDisplay());
  for (int32_t n = 1; n <= 5; ++n) {
    GETANSICHTEIN(n, flag);
    EXPECT_EQ(flag, 0) << n;
  }
  EXPECT_NE(Int(5487), hatching);
  EXPECT_EQ(wxString::FromUTF8(FindParameter(5656)->GetText(0)).Upper(), "ZIEGEL");
  EXPECT_EQ(FindParameter(5659)->GetText(0), "Alt/Tisch");  // no selection: kept
  MatTable::Reset();
}

// The library combo lists every loaded symbol definition as
// "Library/Symbol", sorted, with the stored name chosen whatever its case.
class DisplayDialogSymbols : public StoreTest {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    StoreTest::SetUp();
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
  }
  void TearDown() override {
    Settle();
    Biblist::Clear();
    SetCurrentParamTable(previous);
    FreeParamDescs();
    StoreTest::TearDown();
  }
  static void Define(const char16_t* library, const char16_t* symbol) {
    Ao::BibSym s;
    MemPutWString(s.name, library);
    MemPutWString(s.description, symbol);
    s.lower = PktMemNew(0, 0, 0);
    s.upper = PktMemNew(1, 1, 1);
    s.base = PktMemNew(0, 0, 0);
    s.Insert();
  }
  WxOptionDialogHost host;
  ParamTable table;
  ParamTable* previous = nullptr;
};

TEST_F(DisplayDialogSymbols, TheLibraryComboListsTheLoadedSymbols) {
  Define(u"Moebel", u"Tisch");
  Define(u"Alt", u"Stuhl");
  Define(u"Moebel", u"Bett");
  FindParameter(5659)->SetText("moebel/tisch");
  WhenShown("Bildschirmanzeigen", [](wxDialog& d) {
    auto* libraries = dynamic_cast<wxChoice*>(Item(d, 4635));
    ASSERT_NE(libraries, nullptr);
    EXPECT_TRUE(libraries->IsEnabled());
    ASSERT_EQ(libraries->GetCount(), 3u);
    EXPECT_EQ(libraries->GetString(0), "Alt/Stuhl");
    EXPECT_EQ(libraries->GetString(1), "Moebel/Bett");
    EXPECT_EQ(libraries->GetString(2), "Moebel/Tisch");
    EXPECT_EQ(libraries->GetSelection(), 2);
    libraries->SetSelection(1);
    Press(d.FindWindow(wxID_OK));
  });
  EXPECT_TRUE(host.RunDisplay());
  EXPECT_EQ(FindParameter(5659)->GetText(0), "Moebel/Bett");
}

// The modeless origin dialog: "Übernehmen" applies the typed relative origin
// and shows the absolute one; "Schließen" ends the command and the dialog,
// dropping what was typed since.
TEST_F(OptionDialogsTest, TheOriginDialogAppliesAndCloses) {
  OptionDialogHost* before = SetOptionDialogHost(&host);
  GraphikInput view;
  RegisterTableCommands(view.Manager(), {1059});
  view.Manager().Execute(view, 1059, 0);
  ASSERT_EQ(view.Manager().Current().id, 1059);
  wxDialog* d = ShownDialog("Nullpunkt festlegen");
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(Item(*d, 5660)->IsEnabled());
  Type(Item(*d, 5074), "12");
  Type(Item(*d, 5075), "-3");
  EXPECT_EQ(Par(5074), 0);  // a copy until applied
  Press(Item(*d, 504));
  EXPECT_EQ(Par(5074), 12);
  EXPECT_EQ(Par(5660), 12);
  EXPECT_EQ(Par(5661), -3);
  EXPECT_TRUE(OriginDefined());
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Item(*d, 5660))->GetValue().Find("12"), 0);

  // A picked point fills both triples in the dialog.
  view.Manager().InputPoint(view, 4.0, 5.0, 0);
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Item(*d, 5661))->GetValue().Find("5"), 0);

  Type(Item(*d, 5074), "99");
  Press(d->FindWindow(wxID_CANCEL));
  ASSERT_TRUE(PumpUntil([&] { return view.Manager().Current().id == 0; }));
  Settle();
  EXPECT_EQ(ShownDialog("Nullpunkt festlegen"), nullptr);
  EXPECT_EQ(Par(5074), 4.0);
  SetOptionDialogHost(before);
}
