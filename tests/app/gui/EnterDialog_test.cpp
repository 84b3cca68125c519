#include "app/gui/EnterDialog.h"

#include "app/gui/CPropertySheetPos.h"

#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <wx/button.h>
#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

// The dialog base: a dialog with a placement key reopens where the user
// left it (and, resizable, as large), for as long as the program runs; a
// resizable one cannot become smaller than its first size and hears of
// each size change.

namespace {

class Probe : public EnterDialog {
 public:
  Probe(int key, bool resizable)
      : EnterDialog(nullptr, 0, "Probe", false, wxDEFAULT_DIALOG_STYLE | (resizable ? wxRESIZE_BORDER : 0)) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(new wxButton(this, wxID_CANCEL, "&Abbrechen"), 0, wxALL, 20);
    SetSizerAndFit(rows);
    SetPlacementKey(key, resizable);
  }
  void OnLayoutSizeChanged(int dw, int dh) override { changes.push_back({dw, dh}); }
  std::vector<wxSize> changes;
};

void Cancel(wxDialog* d) {
  wxWindow* b = d->FindWindow(wxID_CANCEL);
  wxCommandEvent e(wxEVT_BUTTON, wxID_CANCEL);
  e.SetEventObject(b);
  b->ProcessWindowEvent(e);
}

class EnterDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override { ClearDialogPlacements(); }
};

TEST_F(EnterDialogTest, ADialogReopensWhereItWasLeft) {
  auto* first = new Probe(7, false);
  first->Move(100, 100);
  first->Show();
  EXPECT_FALSE(first->RestorePlacement());  // the first showing
  EXPECT_EQ(first->GetPosition(), wxPoint(100, 100));
  first->Move(300, 200);  // the user moves it
  Settle();
  Cancel(first);
  first->Destroy();

  auto* again = new Probe(7, false);
  again->Move(100, 100);  // where its own code puts it
  again->Show();
  EXPECT_TRUE(again->RestorePlacement());
  EXPECT_EQ(again->GetPosition(), wxPoint(300, 200));
  again->Destroy();

  auto* other = new Probe(8, false);  // another key knows nothing
  other->Move(100, 100);
  other->Show();
  EXPECT_FALSE(other->RestorePlacement());
  EXPECT_EQ(other->GetPosition(), wxPoint(100, 100));
  other->Destroy();
  Settle();
}

TEST_F(EnterDialogTest, AResizableDialogKeepsItsMinimumAndItsLastSize) {
  auto* first = new Probe(9, true);
  first->Show();
  const wxSize initial = first->GetSize();
  first->InitPlacement();
  EXPECT_EQ(first->LayoutState(), 2);
  EXPECT_EQ(first->GetMinSize(), initial);
  first->SetSize(initial + wxSize(50, 30));
  first->UpdateLayout();  // (the size event may have run it already)
  EXPECT_NE(std::find(first->changes.begin(), first->changes.end(), wxSize(50, 30)), first->changes.end());
  Cancel(first);
  first->Destroy();

  auto* again = new Probe(9, true);
  again->Show();
  again->InitPlacement();  // restores the last size and reports the change
  EXPECT_EQ(again->GetSize(), initial + wxSize(50, 30));
  EXPECT_NE(std::find(again->changes.begin(), again->changes.end(), wxSize(50, 30)), again->changes.end());
  again->Destroy();
  Settle();
}

// Property sheets keep their placements the same way: full restore puts the
// sheet back where and as large as it was left, without it only the size
// comes back; the first size is the minimum.
class SheetProbe : public CPropertySheetPos {
 public:
  SheetProbe(int key, bool resizable, bool full) {
    SetPlacementKey(key, resizable, full);
    Create(nullptr, wxID_ANY, "Blatt", wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | (resizable ? wxRESIZE_BORDER : 0));
    BindPlacement();
    CreateButtons(wxOK | wxCANCEL);
    auto* page = new wxPanel(GetBookCtrl());
    page->SetMinSize(wxSize(200, 120));
    GetBookCtrl()->AddPage(page, "Seite");
    LayoutDialog();
  }
};

TEST_F(EnterDialogTest, ASheetComesBackAsItsKeySays) {
  struct Case {
    bool resizable, full;
    bool movedBack, grownBack;
  };
  int key = 100;
  for (const Case c : {Case{true, true, true, true}, Case{true, false, false, true}, Case{false, false, false, false}}) {
    ++key;
    auto* first = new SheetProbe(key, c.resizable, c.full);
    first->Move(100, 100);
    first->Show();
    const wxSize initial = first->GetSize();
    first->InitPlacement();
    EXPECT_EQ(first->LayoutState(), 2);
    if (c.resizable) {
      EXPECT_EQ(first->GetMinSize(), initial);
    }
    first->SetSize(wxRect(wxPoint(260, 180), initial + wxSize(40, 30)));  // the user moves and grows it
    Settle();
    Cancel(first);
    first->Destroy();

    auto* again = new SheetProbe(key, c.resizable, c.full);
    again->Move(100, 100);
    again->Show();
    again->InitPlacement();
    EXPECT_EQ(again->GetPosition() == wxPoint(260, 180), c.movedBack) << key;
    EXPECT_EQ(again->GetSize() == initial + wxSize(40, 30), c.grownBack) << key;
    again->Destroy();
    Settle();
  }
}

}  // namespace
