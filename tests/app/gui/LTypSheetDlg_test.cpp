#include "app/gui/LTypSheetDlg.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/CPropertySheetPos.h"
#include "app/gui/SheetOverTheFrame.h"
#include "app/gui/WxIds.h"

#include "params/gui/WxTestSupport.h"
#include "styles/LTypDrawingFixture.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/vlbox.h>

// The line-type management's window over a drawing: its buttons act on the
// working copy, OK makes one undoable change of the table, Cancel none.

namespace {

class LTypSheetDlgTest : public LTypDrawingTest {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    LTypDrawingTest::SetUp();
    for (const char16_t* name : {u"P33", u"P34", u"P35"}) GetLTypTable().Add(Named(name, {0.5, 0.25}));
    AddLine(0, 34);  // P34 is used: not deletable
    sheet.Open();
    dialog = new LTypSheetDlg(nullptr, sheet);
    dialog->Show();
    EXPECT_TRUE(PumpUntil([&] { return dialog->IsShown(); })) << "the window did not show within 30 s";
  }
  void TearDown() override {
    if (dialog) dialog->Destroy();
    Settle();
    sheet.Close();
    LTypDrawingTest::TearDown();
  }
  static void Press(wxWindow* button) {
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->ProcessWindowEvent(e);
  }
  void Close(int id) {
    Press(dialog->FindWindow(id));
    dialog->Destroy();
    dialog = nullptr;
    Settle();
  }
  wxVListBox* Grid(int page) const {
    return dynamic_cast<wxVListBox*>(dialog->GetBookCtrl()->GetPage(static_cast<size_t>(page))->FindWindow(ToWxId(4267)));
  }
  LTypSheet sheet;
  LTypSheetDlg* dialog = nullptr;
};

TEST_F(LTypSheetDlgTest, DeletingAndCancellingLeavesTheTable) {
  ASSERT_EQ(sheet.RowCount(LTypPage::Delete), 2);  // P33 and P35
  EXPECT_TRUE(dialog->PageButton(LTypPage::Delete)->IsEnabled());
  dialog->SelectRow(LTypPage::Delete, 1, true);
  Press(dialog->PageButton(LTypPage::Delete));
  EXPECT_EQ(sheet.work.count, 34);
  EXPECT_EQ(sheet.RowCount(LTypPage::Delete), 1);
  EXPECT_EQ(sheet.RowCount(LTypPage::Save), 34);  // the sibling pages follow
  Close(wxID_CANCEL);
  EXPECT_EQ(GetLTypTable().count, 35);
  EXPECT_EQ(GetLTypTable().At(34)->Name(), u"P35");
}

TEST_F(LTypSheetDlgTest, OkMakesOneUndoableChangeAndTheSheetReopensOnItsPage) {
  dialog->GetBookCtrl()->SetSelection(3);
  dialog->SelectRow(LTypPage::Delete, 0, true);
  Press(dialog->PageButton(LTypPage::Delete));
  // The last deletable row went: the button has nothing left to do.
  dialog->SelectRow(LTypPage::Delete, 0, true);
  Press(dialog->PageButton(LTypPage::Delete));
  EXPECT_FALSE(dialog->PageButton(LTypPage::Delete)->IsEnabled());
  Close(wxID_OK);
  ASSERT_EQ(GetLTypTable().count, 33);
  EXPECT_EQ(GetLTypTable().At(32)->Name(), u"P34");
  EXPECT_EQ(LineTypesOfLines(), (std::vector<int32_t>{33}));  // renumbered
  int32_t result = -1;
  UNDOAUSF(result);
  EXPECT_EQ(GetLTypTable().count, 35);
  EXPECT_EQ(LineTypesOfLines(), (std::vector<int32_t>{34}));
  EXPECT_EQ(LTypRememberedPage(), 3);
  LTypSheetDlg again(nullptr, sheet);
  EXPECT_EQ(again.GetBookCtrl()->GetSelection(), 3);
  LTypRememberedPage() = 0;
}

TEST_F(LTypSheetDlgTest, GridsOpenAtTheirFirstRowAndKeepTheirPlaceWhenTheyFollowAChange) {
  for (int page = 1; page < 4; ++page) {
    ASSERT_TRUE(Grid(page)) << page;
    EXPECT_EQ(Grid(page)->GetVisibleRowsBegin(), 0u) << page;
  }
  dialog->GetBookCtrl()->SetSelection(2);
  Settle();
  Grid(2)->ScrollToRow(10);
  const size_t top = Grid(2)->GetVisibleRowsBegin();
  ASSERT_GT(top, 0u);
  dialog->SelectRow(LTypPage::Delete, 0, true);
  Press(dialog->PageButton(LTypPage::Delete));
  EXPECT_EQ(sheet.RowCount(LTypPage::Save), 34);
  EXPECT_EQ(Grid(2)->GetVisibleRowsBegin(), top);
}

}  // namespace

namespace {

// Over the main frame the sheet opens where the frame puts the dialog of
// its command, as a property sheet of the program's own kind.
TEST_F(LTypSheetDlgTest, OverTheMainFrameItOpensWhereTheFramePutsItsCommand) {
  ExpectTheSheetWhereTheFramePutsItsCommand(1048, [&](CMainFrame* frame) { return new LTypSheetDlg(frame, sheet); });
}

}  // namespace
