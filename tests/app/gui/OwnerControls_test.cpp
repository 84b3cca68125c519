#include "app/gui/OwnerControls.h"

#include "app/gui/CommandBars.h"
#include "app/gui/FixedBars.h"
#include "app/gui/WxIds.h"

#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>

// The self-painting push button and up-down control.

namespace {

wxColour Sys(wxSystemColour which) { return wxSystemSettings::GetColour(which); }

bool Is(const wxImage& image, int x, int y, const wxColour& c) {
  return image.GetRed(x, y) == c.Red() && image.GetGreen(x, y) == c.Green() && image.GetBlue(x, y) == c.Blue();
}

class OwnerControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(300, 200)); }
  void TearDown() override { m_frame->Destroy(); }
  wxFrame* m_frame = nullptr;
};

class Probe : public RgbButton {
 public:
  using RgbButton::RgbButton;
  wxRect content;

 protected:
  void DrawContent(wxDC& dc, const wxRect& r) override {
    content = r;
    RgbButton::DrawContent(dc, r);
  }
};

TEST_F(OwnerControlsTest, APushedDefaultButtonKeepsItsContentWhereItWas) {
  auto* button = new Probe(m_frame, wxID_ANY, "", wxPoint(0, 0), wxSize(40, 24));
  button->SetColour(*wxRED);
  button->SetDefaultButton(true, false);
  wxBitmap bitmap(40, 24, 24);
  wxImage image;
  for (bool pushed : {false, true}) {
    wxMemoryDC dc(bitmap);
    button->DrawItem(dc, wxRect(0, 0, 40, 24), pushed, false);
    dc.SelectObject(wxNullBitmap);
    image = bitmap.ConvertToImage();
    EXPECT_EQ(button->content, wxRect(5, 5, 29, 13));
    EXPECT_TRUE(Is(image, 8, 12, *wxRED));
    // The button-text frame outside.
    EXPECT_TRUE(Is(image, 0, 0, Sys(wxSYS_COLOUR_BTNTEXT)));
    EXPECT_TRUE(Is(image, 39, 23, Sys(wxSYS_COLOUR_BTNTEXT)));
  }
  // Pushed: a shadow frame around a face ring.
  EXPECT_TRUE(Is(image, 1, 1, Sys(wxSYS_COLOUR_BTNSHADOW)));
  EXPECT_TRUE(Is(image, 38, 22, Sys(wxSYS_COLOUR_BTNSHADOW)));
  EXPECT_TRUE(Is(image, 2, 2, Sys(wxSYS_COLOUR_BTNFACE)));
}

TEST_F(OwnerControlsTest, TheColourButtonKeepsLowBytesAndLabelsItsRightPart) {
  auto* button = new RgbButton(m_frame, wxID_ANY, "", wxPoint(0, 0), wxSize(120, 24));
  int r = 0, g = 0, b = 0;
  button->GetColour(r, g, b);
  EXPECT_EQ(wxColour(r, g, b), wxColour(255, 0, 0)) << "red until set";
  button->SetColour(300, -1, 0);
  button->GetColour(r, g, b);
  EXPECT_EQ(wxColour(r, g, b), wxColour(44, 255, 0));
  wxBitmap bitmap(120, 24, 24);
  wxMemoryDC dc(bitmap);
  dc.SetFont(button->GetFont());
  const int label = dc.GetTextExtent("   ... ").GetWidth();
  ASSERT_LT(label, 60);
  button->DrawItem(dc, wxRect(0, 0, 120, 24), false, false);
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  // The face (5 .. 114) holds the colour up to the label, then the groove.
  const int labelLeft = 114 - label;
  EXPECT_TRUE(Is(image, labelLeft - 2, 12, wxColour(44, 255, 0)));
  EXPECT_TRUE(Is(image, labelLeft + 3, 12, Sys(wxSYS_COLOUR_3DDKSHADOW)));
  EXPECT_TRUE(Is(image, labelLeft + 4, 12, Sys(wxSYS_COLOUR_3DHILIGHT)));
  EXPECT_FALSE(Is(image, labelLeft + 1, 12, wxColour(44, 255, 0)));
  button->Destroy();
}

TEST_F(OwnerControlsTest, TheHalvesAndGlyphsFollowTheControlsSize) {
  struct Case {
    wxSize size;
    int style;
    wxRect first, second;
  } cases[] = {
      {{20, 40}, COwnerSpinCtrl::kVertical, {0, 0, 20, 20}, {0, 20, 20, 20}},
      {{20, 41}, COwnerSpinCtrl::kVertical, {0, 0, 20, 20}, {0, 21, 20, 20}},
      {{41, 20}, COwnerSpinCtrl::kHorizontal, {0, 0, 20, 20}, {21, 0, 20, 20}},
  };
  for (const Case& c : cases) {
    auto* spin = new COwnerSpinCtrl(m_frame, wxID_ANY, wxPoint(0, 0), c.size, c.style);
    spin->SetRange(0, 10);
    spin->SetPosition32(5);
    spin->UpdateState();
    EXPECT_EQ(spin->FirstHalf(), c.first);
    EXPECT_EQ(spin->SecondHalf(), c.second);
    const wxImage image = spin->Render();
    // The 16 x 16 glyph of a 20 x 20 half sits at (2, 1): its centre is the
    // arrow's, drawn black.
    EXPECT_TRUE(Is(image, c.first.x + 2 + 8, c.first.y + 1 + 8, *wxBLACK));
    EXPECT_TRUE(Is(image, c.second.x + 2 + 8, c.second.y + 1 + 8, *wxBLACK));
    // The raised frame of the first half.
    EXPECT_TRUE(Is(image, 0, 0, Sys(wxSYS_COLOUR_3DLIGHT)));
    EXPECT_TRUE(Is(image, c.first.GetRight(), c.first.GetBottom(), Sys(wxSYS_COLOUR_3DDKSHADOW)));
    EXPECT_TRUE(Is(image, 1, 1, Sys(wxSYS_COLOUR_BTNHIGHLIGHT)));
    spin->Destroy();
  }
}

TEST_F(OwnerControlsTest, TheRangeEndsRefuseChangesAndDisableTheirHalf) {
  auto* spin = new COwnerSpinCtrl(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(20, 40));
  int32_t result = -1;
  spin->SetRange(0, 10);
  spin->SetPosition32(9);
  spin->UpdateState();
  EXPECT_EQ(spin->DisabledHalf(), -1);
  EXPECT_FALSE(spin->OnDeltaPos(5, result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(spin->Position32(), 10);
  EXPECT_EQ(spin->LimitState(), 1);
  EXPECT_FALSE(spin->PressPending());
  EXPECT_EQ(spin->DisabledHalf(), 0);
  EXPECT_TRUE(spin->OnDeltaPos(1, result));
  EXPECT_EQ(result, 1);
  // Disabled: the up arrow's black becomes shadow with a highlight beside it.
  const wxImage image = spin->Render();
  EXPECT_TRUE(Is(image, 10, 9, Sys(wxSYS_COLOUR_BTNSHADOW)));
  EXPECT_TRUE(Is(image, 10, 29, *wxBLACK));
  // A step down leaves the end and presses the half under the mouse.
  EXPECT_FALSE(spin->OnDeltaPos(-1, result));
  EXPECT_EQ(spin->LimitState(), 0);
  EXPECT_TRUE(spin->PressPending());
  const wxImage pressed = spin->Render(wxPoint(10, 30));
  EXPECT_TRUE(Is(pressed, 0, 20, Sys(wxSYS_COLOUR_BTNSHADOW)));
  EXPECT_TRUE(Is(pressed, 1, 21, Sys(wxSYS_COLOUR_3DDKSHADOW)));
  EXPECT_FALSE(spin->PressPending());

  // Range 10 .. 0 stays reversed: its upper end disables the bottom half.
  auto* reversed = new COwnerSpinCtrl(m_frame, wxID_ANY, wxPoint(60, 0), wxSize(20, 40));
  reversed->SetRange(10, 0);
  reversed->SetPosition32(10);
  reversed->UpdateState();
  EXPECT_TRUE(reversed->RangeReversed());
  EXPECT_EQ(reversed->LimitState(), 1);
  EXPECT_EQ(reversed->DisabledHalf(), 1);

  // Range 5 .. 5: the lower end, the top half disabled, every change refused.
  auto* flat = new COwnerSpinCtrl(m_frame, wxID_ANY, wxPoint(30, 0), wxSize(20, 40));
  flat->SetRange(5, 5);
  flat->SetPosition32(5);
  flat->UpdateState();
  EXPECT_EQ(flat->LimitState(), 2);
  EXPECT_TRUE(flat->RangeReversed());
  EXPECT_EQ(flat->DisabledHalf(), 0);
  for (int32_t d : {-1, 1, 100}) EXPECT_TRUE(flat->OnDeltaPos(d, result)) << d;

  // Without limit tracking every change passes and shows pressed.
  EXPECT_TRUE(flat->SetLimitTracking(false));
  EXPECT_FALSE(flat->OnDeltaPos(1, result));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(flat->PressPending());
  EXPECT_EQ(flat->DisabledHalf(), -1);
}

TEST_F(OwnerControlsTest, APlacementIsTakenAtTheStateUpdate) {
  auto* spin = new COwnerSpinCtrl(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(20, 40), COwnerSpinCtrl::kHorizontal);
  spin->SetArrowKinds(COwnerSpinCtrl::kUpLeft, COwnerSpinCtrl::kDownRight);
  spin->SetPlacement(50, 60, 40, 16);
  spin->SetLimitTracking(false);
  EXPECT_EQ(spin->GetRect(), wxRect(50, 60, 40, 16));
  EXPECT_EQ(spin->FirstHalf(), wxRect(0, 0, 20, 16));
  // Tracking off: further updates change nothing.
  spin->SetPlacement(0, 0, 10, 10);
  EXPECT_EQ(spin->GetRect(), wxRect(50, 60, 40, 16));
}

TEST_F(OwnerControlsTest, TheSceneMovesPadStepsTheCameraThroughItsCommands) {
  RegisterCommandBarTemplates();
  auto* bar = new StatusDialogBar;
  ASSERT_TRUE(bar->Create(m_frame, 1216, FindParamBarTemplate(1216)));
  std::vector<int> posted;
  m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { posted.push_back(FromWxId(e.GetId())); });
  auto* top = dynamic_cast<COwnerSpinCtrl*>(bar->FindWindow(ToWxId(4461)));
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bar->FindWindow(ToWxId(2175)), nullptr);
  // The top row: up-left and up, 36 x 16 pixels.
  EXPECT_EQ(top->GetSize(), wxSize(36, 16));
  wxSpinEvent up(wxEVT_SPIN_UP, top->GetId());
  up.SetEventObject(top);
  top->ProcessWindowEvent(up);
  wxYield();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_GE(posted[0], 2151);
  EXPECT_LE(posted[0], 2174);
  // The movement kind is chosen in the bar itself.
  for (int id : {8131, 8132, 8133}) EXPECT_NE(bar->FindWindow(ToWxId(id)), nullptr) << id;
}

}  // namespace
