#include "app/gui/grid/XGridMxN.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include "params/gui/WxTestSupport.h"

#include <memory>
#include <string>
#include <vector>

// The picture grids: which item a cell holds, the current item, the hatch
// groups and the symbol captions; GTK lays each grid and its frame out
// without complaint.

namespace {

class PictureGrid : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    complaints = std::make_unique<GtkComplaints>();
    frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(400, 300));
    frame->Show();
  }
  void TearDown() override {
    Settle();
    frame->Destroy();
    Settle();
    const std::vector<std::string> said = complaints->End();
    EXPECT_TRUE(said.empty()) << said.size() << " complaints of GTK, the first: " << (said.empty() ? "" : said.front());
  }
  wxFrame* frame = nullptr;
  std::unique_ptr<GtkComplaints> complaints;
};

TEST_F(PictureGrid, CellsHoldTheRunOfItems) {
  auto* grid = new XGridMxN(frame, 3, 2, false);
  grid->InitGrid(0, 0);
  EXPECT_EQ(grid->SetItems(7, 10, false), 3);
  EXPECT_EQ(grid->ItemAt(1, 1), 10);
  EXPECT_EQ(grid->ItemAt(2, 3), 15);
  EXPECT_EQ(grid->ItemAt(3, 1), 16);
  EXPECT_EQ(grid->ItemAt(3, 2), -1);
  EXPECT_EQ(grid->GetCurrentItem(), 10);
  EXPECT_EQ(grid->SelectItem(15), 1);
  EXPECT_EQ(grid->GetCurrentItem(), 15);
  EXPECT_EQ(grid->SelectItem(40), 30) << "outside the run nothing changes";
  EXPECT_EQ(grid->GetCurrentItem(), 15);
  grid->SetItems(4, 12, true);
  EXPECT_EQ(grid->GetCurrentItem(), 15);
  grid->SetItems(2, 0, true);
  EXPECT_EQ(grid->GetCurrentItem(), 0);
}

TEST_F(PictureGrid, HatchGroups) {
  const int highest[3] = {30, 60, 120};
  auto* grid = new XGridSchraffur(frame, 7, 6, false, highest);
  grid->InitGrid(0, 0);
  grid->SelectPatternGroup(1);
  EXPECT_EQ(grid->ItemAt(1, 1), 51);
  EXPECT_EQ(grid->ItemAt(2, 3), 60);
  EXPECT_EQ(grid->ItemAt(2, 4), -1);
  grid->SelectPatternGroup(3);
  grid->SelectPatternGroup(-1);
  EXPECT_EQ(grid->ItemAt(1, 1), 51);
  grid->SelectPatternGroup(0);
  EXPECT_EQ(grid->ItemAt(5, 3), 30);
}

TEST_F(PictureGrid, SymbolCaptionsKeepOnlyTheFirstCapital) {
  // The list of the names, as the library browser's, room enough for its
  // scroll bars.
  auto* names = new wxListBox(frame, wxID_ANY, wxDefaultPosition, wxSize(150, 120));
  names->Append("TISCH");
  names->Append("stuhl");
  auto* grid = new XGridBibSym(frame, 3, 3, true);
  grid->InitGrid(0, 0);
  EXPECT_EQ(grid->GetCellText(1, 1), "") << "no name list";
  grid->SetNameList(names);
  grid->SetItems(2, 0, false);
  EXPECT_EQ(grid->GetCellText(1, 1), "Tisch");
  EXPECT_EQ(grid->GetCellText(1, 2), "stuhl");
  EXPECT_EQ(grid->GetCellText(1, 3), "");
}

}  // namespace
