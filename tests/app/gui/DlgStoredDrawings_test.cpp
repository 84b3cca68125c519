#include "app/gui/grid/DlgStoredDrawings.h"

#include "app/gui/DialogInput.h"
#include "app/gui/WxIds.h"
#include "params/gui/WxTestSupport.h"
#include "support/StoredDrawingFakes.h"

#include <gtest/gtest.h>

// The stored 2D drawings' dialogs driven in process: the buttons follow the
// selection; OK applies what the rows show, Cancel leaves the list alone.

namespace {

struct FakeList : FakeStoredDrawingList {
  FakeList() : FakeStoredDrawingList({{1, "/p/a.2d", 1}, {2, "/p/b.2d", 0}, {3, "/p/c.2d", 0}}) {}
};

class DlgStoredDrawingsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  bool Enabled(wxDialog& d, int id) { return d.FindWindow(ToWxId(id))->IsEnabled(); }
};

TEST_F(DlgStoredDrawingsTest, TheManagementButtonsFollowTheSelectionAndOkApplies) {
  for (const bool ok : {false, true}) {
    FakeList list;
    auto* d = new Dlg_SICH_ZNEU_Auswahl(nullptr, 1634, list);
    XGridZNeu* grid = d->Grid();
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->GetCellText(1, 1), "");  // management starts with nothing selected
    EXPECT_EQ(grid->GetCellText(2, 2), "/p/b.2d");
    EXPECT_FALSE(Enabled(*d, 4457));
    EXPECT_FALSE(Enabled(*d, 4459));
    grid->ToggleRow(2);
    EXPECT_TRUE(Enabled(*d, 4457));
    EXPECT_TRUE(Enabled(*d, 4458));
    EXPECT_TRUE(Enabled(*d, 4459));
    Press(d->FindWindow(ToWxId(4455)));  // all
    EXPECT_FALSE(Enabled(*d, 4459));
    grid->ToggleRow(1);
    grid->ToggleRow(3);
    Press(d->FindWindow(ToWxId(4457)));  // b.2d goes
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_FALSE(Enabled(*d, 4457));
    Press(d->FindWindow(ok ? wxID_OK : wxID_CANCEL));
    EXPECT_EQ(list.writes, ok ? 1 : 0);
    EXPECT_EQ(list.drawings.size(), ok ? 2u : 3u);
    d->Destroy();
    Settle();
  }
}

TEST_F(DlgStoredDrawingsTest, TheRenewalChoiceHasNoManagementButtons) {
  FakeList list;
  auto* d = new Dlg_SICH_ZNEU_Auswahl(nullptr, 1633, list);
  EXPECT_EQ(d->GetTitle(), "2D-Zeichnungen Neu");
  EXPECT_EQ(d->FindWindow(ToWxId(4457)), nullptr);
  EXPECT_EQ(d->Grid()->GetCellText(1, 1), "1");  // marked: selected
  d->Grid()->ToggleRow(3);
  Press(d->FindWindow(wxID_OK));
  EXPECT_EQ(list.drawings[2].state, 1);
  EXPECT_EQ(list.drawings[0].state, 1);
  d->Destroy();
  Settle();
}

}  // namespace
