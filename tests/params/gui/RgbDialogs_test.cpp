#include "params/gui/RgbDialogs.h"

#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "params/ColourGrid.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "support/Installed.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/spinbutt.h>

// The colour choice on the parameters 5812 to 5814: the up-down controls
// follow the components, the grid picks its colours, OK leaves the choice in
// the parameters.

namespace {

TEST(ColourGrid, CellsHoldTheirColoursAndPointsFindTheirCells) {
  const auto& grid = ColourGrid();
  EXPECT_EQ(grid[0], (GridColour{255, 0, 0}));                  // column 0, row 0
  EXPECT_EQ(grid[11 * 5 + 5], (GridColour{0, 0, 0}));           // the centre
  EXPECT_EQ(grid[11 * 10 + 2], (GridColour{0, 128, 225}));      // blue 225, not 255
  EXPECT_EQ(grid[11 * 10 + 0], (GridColour{0, 0, 255}));
  EXPECT_EQ(grid[11 * 0 + 10], (GridColour{224, 255, 255}));
  int32_t column = -1, row = -1;
  EXPECT_TRUE(ColourGridCellAt(10, 20, 120, 130, 65, 75, column, row));
  EXPECT_EQ(column, 5);
  EXPECT_EQ(row, 5);
  EXPECT_FALSE(ColourGridCellAt(10, 20, 120, 130, 9, 75, column, row));
  EXPECT_FALSE(ColourGridCellAt(10, 20, 120, 130, 65, 130, column, row));
}

class RgbParTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    SetParInt(5812, 10);
    SetParInt(5813, 20);
    SetParInt(5814, 30);
    dialog = Show(new Dlg_RgbPar(nullptr));
    ASSERT_TRUE(PumpUntil([this] { return dialog->Spins().size() == 3; }));
  }
  int Spin(int id) const { return dynamic_cast<wxSpinButton*>(dialog->FindWindow(ToWxId(id)))->GetValue(); }
  wxSize Grid() const { return dialog->FindWindow(ToWxId(4427))->GetClientSize(); }
  void ClickCell(int column, int row) {
    const wxSize g = Grid();
    const int x = (2 * column + 1) * g.x / 22, y = (2 * row + 1) * g.y / 22;
    dialog->GridButtonDown(x, y);
    dialog->GridButtonUp(x, y);
  }
  Dlg_RgbPar* dialog = nullptr;
};

TEST_F(RgbParTest, TheGridPicksAColourIntoTheWorkingCopies) {
  EXPECT_EQ(Spin(4460), 10);
  EXPECT_EQ(Spin(4462), 30);
  EXPECT_EQ(dialog->Spins()[0].maximum, 255);
  // Pressed outside and released inside: nothing.
  const wxSize g = Grid();
  dialog->GridButtonDown(g.x + 5, g.y / 2);
  dialog->GridButtonUp(g.x / 2, g.y / 2);
  EXPECT_EQ(dialog->GetParInt(5812, -1), 10);
  ClickCell(5, 5);
  EXPECT_EQ(dialog->GetParInt(5812, -1), 0);
  EXPECT_EQ(dialog->GetParInt(5814, -1), 0);
  EXPECT_EQ(Spin(4461), 0);
  EXPECT_EQ(ParInt(5812), 10);  // a copy until OK
  ClickCell(0, 0);
  EXPECT_EQ(dialog->GetParInt(5812, -1), 255);
  EXPECT_EQ(Spin(4460), 255);
}

TEST_F(RgbParTest, OkLeavesTheChosenColourInTheParameters) {
  ClickCell(10, 2);
  wxWindow* ok = dialog->FindWindow(wxID_OK);
  wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
  press.SetEventObject(ok);
  ok->ProcessWindowEvent(press);
  ASSERT_TRUE(PumpUntil([] { return ParInt(5813) == 128; }));
  EXPECT_EQ(ParInt(5812), 0);
  EXPECT_EQ(ParInt(5814), 225);
}

// The storey display starts its colour choice from the cut-face colour and
// gives the chosen colour back to it after OK; Cancel leaves it alone.
class StoreyDisplayTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    SetParInt(5304, 1);
    SetParInt(5305, 2);
    SetParInt(5306, 3);
  }
  void Close(Dlg_GeschossDarstellung* dialog, int button) {
    wxWindow* b = dialog->FindWindow(button);
    ASSERT_NE(b, nullptr);
    wxCommandEvent press(wxEVT_BUTTON, button);
    press.SetEventObject(b);
    b->ProcessWindowEvent(press);
    ASSERT_TRUE(PumpUntil([dialog] { return !dialog->IsShown(); })) << "the dialog did not close";
    delete dialog;
  }
};

TEST_F(StoreyDisplayTest, TheCutFaceColourIsChosenThroughTheComponents) {
  auto* dialog = new Dlg_GeschossDarstellung(nullptr);
  dialog->Show();
  ASSERT_TRUE(PumpUntil([dialog] { return dialog->Spins().size() == 3; })) << "no up-down controls";
  EXPECT_EQ(dialog->GetParInt(5812, -1), 1);
  EXPECT_EQ(dialog->GetParInt(5814, -1), 3);
  EXPECT_NE(dialog->FindWindow(ToWxId(5302)), nullptr);
  EXPECT_NE(dialog->FindWindow(ToWxId(5303)), nullptr);
  const wxSize g = dialog->FindWindow(ToWxId(4427))->GetClientSize();
  const int x = (2 * 10 + 1) * g.x / 22, y = (2 * 2 + 1) * g.y / 22;
  dialog->GridButtonDown(x, y);
  dialog->GridButtonUp(x, y);
  Close(dialog, wxID_OK);
  EXPECT_EQ(ParInt(5304), 0);
  EXPECT_EQ(ParInt(5305), 128);
  EXPECT_EQ(ParInt(5306), 225);

  dialog = new Dlg_GeschossDarstellung(nullptr);
  dialog->Show();
  ASSERT_TRUE(PumpUntil([dialog] { return dialog->Spins().size() == 3; })) << "no up-down controls";
  dialog->GridButtonDown(1, 1);
  dialog->GridButtonUp(1, 1);
  Close(dialog, wxID_CANCEL);
  EXPECT_EQ(ParInt(5305), 128) << "Cancel keeps the colour";
}

}  // namespace
