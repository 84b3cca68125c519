#include "app/gui/FarbenSheetDlg.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/CPropertySheetPos.h"
#include "app/gui/SheetOverTheFrame.h"
#include "app/gui/WxIds.h"
#include "commands/FarbenCommands.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/propdlg.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

// The colour management's window: the edits of the current colour refuse
// what is no component, the list's entries take the current colour, and the
// sheet reopens on its last page.

namespace {

class FarbenSheetDlgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    FarbenCurrentColour() = {};
    FarbenRememberedPage() = 1;
    dialog = MakeFarbenSheetDlg(nullptr, sheet);
    dialog->Show();
    EXPECT_TRUE(PumpUntil([&] { return dialog->IsShown(); })) << "the window did not show within 30 s";
  }
  void TearDown() override {
    if (dialog) dialog->Destroy();
    Settle();
    FarbenCurrentColour() = {};
    FarbenRememberedPage() = 1;
  }
  template <typename T>
  T* Control(int id) const {
    return dynamic_cast<T*>(dialog->FindWindow(ToWxId(id)));
  }
  static void Press(wxWindow* button) {
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->ProcessWindowEvent(e);
  }
  FarbenSheet sheet;
  wxPropertySheetDialog* dialog = nullptr;
};

TEST_F(FarbenSheetDlgTest, AComponentTakesOnlyNumbersFrom0To255) {
  EXPECT_EQ(dialog->GetBookCtrl()->GetSelection(), 1);  // "Zeichnung" the first time
  auto* red = Control<wxTextCtrl>(4366);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->GetValue(), "255");
  const struct {
    const char* typed;
    const char* shown;
    int red;
  } cases[] = {{"12", "12", 12}, {"300", "12", 12}, {"-1", "12", 12}, {"0", "0", 0}};
  for (const auto& c : cases) {
    red->SetValue(c.typed);  // sends the change as typing does
    EXPECT_EQ(red->GetValue(), c.shown) << c.typed;
    EXPECT_EQ(FarbenCurrentColour().red, c.red) << c.typed;
  }
}

TEST_F(FarbenSheetDlgTest, TheListTakesAndReplacesEntriesThroughTheCurrentColour) {
  auto* list = Control<wxVListBox>(4363);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetItemCount(), 256u);
  sheet.LoadScheme(0);  // black background: entry 2 is red
  list->SetSelection(2);
  Press(Control<wxButton>(4354));
  EXPECT_EQ(Control<wxTextCtrl>(4367)->GetValue(), "0");
  EXPECT_EQ(FarbenCurrentColour().red, 255);
  Control<wxTextCtrl>(4368)->SetValue("64");
  list->SetSelection(9);
  Press(Control<wxButton>(4364));
  EXPECT_EQ(sheet.RowText(9), "  9:  255,   0,  64");
  dialog->GetBookCtrl()->SetSelection(0);
  dialog->Destroy();
  dialog = nullptr;
  Settle();
  EXPECT_EQ(FarbenRememberedPage(), 0);
}

}  // namespace

namespace {

// Over the main frame the sheet opens where the frame puts the dialog of
// its command (under its button of the top bar), as a property sheet of the
// program's own kind, laid out and ready.
TEST_F(FarbenSheetDlgTest, OverTheMainFrameItOpensWhereTheFramePutsItsCommand) {
  ExpectTheSheetWhereTheFramePutsItsCommand(
      1047, [&](CMainFrame* frame) { return dynamic_cast<CPropertySheetPos*>(MakeFarbenSheetDlg(frame, sheet)); });
}

}  // namespace
