#include "app/gui/FixedBars.h"

#include "app/gui/WxIds.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int kAngleButtonId = 1060;
constexpr int kFeedbackText = 111;
constexpr int kFeedbackNumber = 112;

struct ParamColours {
  wxColour background;
  wxColour text;
  bool defaults = true;
} g_paramColours;

// Places a bar at rc when the pass positions windows.
void Place(wxWindow& bar, const BarLayout& layout, const wxRect& rc) {
  if (layout.position) bar.SetSize(rc);
}

}  // namespace

// ---- the fixed tool bars

void FixToolBar::SizeParent(BarLayout& layout) {
  if (!IsShown() || !(BarStyle() & CBRS_ALIGN_ANY)) return;
  wxRect& rem = layout.remaining;
  const wxSize borders = InsideBorders();
  const int L = rem.GetLeft(), T = rem.GetTop(), R = rem.GetLeft() + rem.GetWidth(), B = rem.GetTop() + rem.GetHeight();
  switch (FromWxId(GetId())) {
    case 104: {
      const int w = ButtonSize().x + borders.x;
      int h = 0;
      if (angle_ && angle_->IsShown()) h = angle_->ButtonSize().y + angle_->InsideBorders().y;
      Place(*this, layout, wxRect(L, T, w, std::max(B - h - T, 0)));
      break;
    }
    case 106: {
      const int w = ButtonSize().x + borders.x, h = ButtonSize().y + borders.y;
      Place(*this, layout, wxRect(L, B - h, w, h));
      rem.SetLeft(L + w);
      rem.SetWidth(std::max(R - (L + w), 0));
      break;
    }
    case 105: {
      layout.bottomWidth = std::min(10 * ButtonSize().x + borders.x, R - L);
      layout.bottomHeight = std::min(ButtonSize().y + borders.y, B - T);
      Place(*this, layout, wxRect(L, B - layout.bottomHeight, layout.bottomWidth, layout.bottomHeight));
      break;
    }
    default:
      break;
  }
}

double CoordinateAngle() { return ParDouble(kParCoordinateAngle); }

void WinkelToolBar::DrawCustomButton(uint32_t id, uint32_t, wxDC& dc, int ox, int oy, int icx, int icy) {
  if (id != kAngleButtonId) return;
  const double a = CoordinateAngle();
  const int cx = ox + icx / 2, cy = oy + icy / 2;
  const int r1 = icx / 2 - 4, r2 = icy / 2 - 6;
  const double pts[7][2] = {{double(-r1), 0}, {double(r1), 0},     {0, double(-r2)},    {0, double(r2)},
                            {double(r1), 0},  {double(r1 - 9), 3}, {double(r1 - 9), -3}};
  wxPoint p[7];
  wxColour colour;
  if (a == 0.0) {
    for (int i = 0; i < 7; ++i) p[i] = wxPoint(static_cast<int>(pts[i][0]) + cx, static_cast<int>(pts[i][1]) + cy);
    colour = ShadowColour();
  } else {
    // y grows downwards on the screen: a positive angle turns counter-clockwise.
    const double c = std::cos(-a), s = std::sin(-a);
    for (int i = 0; i < 7; ++i)
      p[i] = wxPoint(static_cast<int>(pts[i][0] * c - pts[i][1] * s + cx),
                     static_cast<int>(pts[i][0] * s + pts[i][1] * c + cy));
    colour = TextColour();
  }
  dc.SetPen(wxPen(colour, 1));
  dc.SetBrush(wxBrush(colour));
  dc.DrawLine(p[0], p[1]);
  dc.DrawLine(p[2], p[3]);
  dc.DrawPolygon(3, &p[4]);
  dc.SetPen(wxNullPen);
  dc.SetBrush(wxNullBrush);
}

// ---- the feedback area

bool FeedbackDialogBar::Create(wxWindow* parent, int id) {
  if (!wxPanel::Create(parent, ToWxId(id))) return false;
  // Template 102: 260 x 14 dialog units with two texts.
  const wxPoint at111 = ConvertDialogToPixels(wxPoint(4, 2));
  const wxSize size111 = ConvertDialogToPixels(wxSize(162, 8));
  const wxPoint at112 = ConvertDialogToPixels(wxPoint(169, 2));
  const wxSize size112 = ConvertDialogToPixels(wxSize(90, 10));
  new wxStaticText(this, ToWxId(kFeedbackText), "Feedback-Text", at111, size111, wxST_NO_AUTORESIZE);
  new wxStaticText(this, ToWxId(kFeedbackNumber), "Zahlen", at112, size112, wxST_NO_AUTORESIZE);
  SetSize(ConvertDialogToPixels(wxSize(260, 14)));
  return true;
}

wxStaticText* FeedbackDialogBar::Text(int id) const { return dynamic_cast<wxStaticText*>(FindWindow(ToWxId(id))); }

void FeedbackDialogBar::SizeParent(BarLayout& layout) {
  if (!IsShown()) return;
  wxRect& rem = layout.remaining;
  const int L = rem.GetLeft(), B = rem.GetTop() + rem.GetHeight();
  const int f = ConvertDialogToPixels(wxSize(0, 12)).y + VerticalBorders();
  const int m =
      ConvertDialogToPixels(wxSize(0, 36)).y + (layout.paramBorders >= 0 ? layout.paramBorders : VerticalBorders());
  int t = std::max(f + layout.bottomHeight, m);
  // A parameter bar whose controls need more rows than the strip holds at
  // its width makes the strip taller, up to half the height left.
  if (layout.paramHeightFor) {
    const int needed = layout.paramHeightFor(std::max(rem.GetWidth() - layout.bottomWidth, 0));
    t = std::max(t, std::min(needed, rem.GetHeight() / 2));
  }
  layout.paramHeight = t - layout.bottomHeight;
  const wxRect rc(L, B - t, layout.bottomWidth, t - layout.bottomHeight);
  rem.SetHeight(std::max(rem.GetHeight() - t, 0));
  if (!layout.position) return;
  SetSize(rc);
  ArrangeTexts();
}

void FeedbackDialogBar::ArrangeTexts() {
  wxStaticText* number = Text(kFeedbackNumber);
  wxStaticText* text = Text(kFeedbackText);
  if (!number || !text) return;
  const wxSize area = GetClientSize();
  // The typed number takes no more than its digits need (at most its
  // template width): a prompt such as "Verschieben: Markieren = <ESC>,
  // Definition Ende = <F1>" keeps its keys at its end.
  const int most = ConvertDialogToPixels(wxSize(90, 0)).x;
  const wxString digits = number->GetLabel();
  const int width = digits.empty() ? 0 : std::min(number->GetTextExtent(digits).x + 4, most);
  const wxRect nr = number->GetRect();
  const int numberLeft = area.x - 3 - width;
  number->SetSize(numberLeft, area.y / 2 - nr.GetHeight() / 2, width, nr.GetHeight());
  const wxRect tr = text->GetRect();
  text->SetSize(tr.GetLeft(), area.y / 2 - tr.GetHeight() / 2, std::max(numberLeft - 2 - tr.GetLeft(), 0),
                tr.GetHeight());
  number->Refresh();
  text->Refresh();
}

// ---- the parameter bar

void SetParamBarColours(const wxColour& background, const wxColour& text) {
  g_paramColours = {background, text, false};
}

bool ParamBarDefaultColours() { return g_paramColours.defaults; }
wxColour ParamBarBackground() { return g_paramColours.background; }

bool StatusDialogBar::Create(wxWindow* parent, int barId, const Template& make) {
  if (!ParamDialogBar::Create(parent, barId, make)) return false;
  FitChoices();
  // GTK tells a choice's true size once it is on the screen.
  CallAfter([this] { FitChoices(); });
  ApplyColours();
  return true;
}

void StatusDialogBar::FitChoices() {
  bool grown = false;
  for (wxWindow* child : GetChildren()) {
    auto* choice = dynamic_cast<wxChoice*>(child);
    if (!choice) continue;
    choice->InvalidateBestSize();
    const wxSize best = choice->GetBestSize(), laid = choice->GetMinSize();
    if (best.x <= laid.x) continue;
    choice->SetMinSize(wxSize(best.x, laid.y));
    grown = true;
  }
  if (!grown || !GetSizer()) return;
  Layout();
  // The rows may break elsewhere now: the frame lays the strip out again.
  if (GetParent()) GetParent()->SendSizeEvent(wxSEND_EVENT_POST);
}

void StatusDialogBar::ApplyColours() {
  if (g_paramColours.defaults) return;
  SetBackgroundColour(g_paramColours.background);
  for (wxWindow* child : GetChildren()) {
    if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child) ||
        dynamic_cast<wxAnyButton*>(child)) {
      child->SetBackgroundColour(g_paramColours.background);
      child->SetForegroundColour(g_paramColours.text);
    }
  }
  Refresh();
}

namespace {

// The minimum height of a sizer laid out at the width: a column adds up its
// items, any other sizer learns the width first (a wrapping row breaks into
// as many rows as the width asks for).
int MinHeightAt(wxSizer& sizer, int width) {
  if (auto* box = dynamic_cast<wxBoxSizer*>(&sizer); box && box->GetOrientation() == wxVERTICAL) {
    int height = 0;
    for (wxSizerItem* item : sizer.GetChildren()) {
      if (!item->IsShown()) continue;
      const int flags = item->GetFlag(), border = item->GetBorder();
      const int bx = (flags & wxLEFT ? border : 0) + (flags & wxRIGHT ? border : 0);
      const int by = (flags & wxTOP ? border : 0) + (flags & wxBOTTOM ? border : 0);
      height += (item->IsSizer() ? MinHeightAt(*item->GetSizer(), width - bx) : item->GetMinSize().y) + by;
    }
    return height;
  }
  sizer.InformFirstDirection(wxHORIZONTAL, width, -1);
  return sizer.CalcMin().y;
}

}  // namespace

int StatusDialogBar::NeededHeight(int width) {
  wxSizer* sizer = GetSizer();
  if (!sizer || width <= 0) return 0;
  return MinHeightAt(*sizer, width) + VerticalBorders();
}

void StatusDialogBar::SizeParent(BarLayout& layout) {
  if (!IsShown()) return;
  const wxRect& rem = layout.remaining;
  const int B = rem.GetTop() + rem.GetHeight();
  const int L = rem.GetLeft() + layout.bottomWidth, R = rem.GetLeft() + rem.GetWidth();
  Place(*this, layout, wxRect(L, B, std::max(R - L, 0), layout.bottomHeight + layout.paramHeight));
}

namespace {
std::map<int, ParamDialogBar::Template>& Templates() {
  static std::map<int, ParamDialogBar::Template> templates;
  return templates;
}
}  // namespace

void RegisterParamBarTemplate(int id, ParamDialogBar::Template make) { Templates()[id] = std::move(make); }

ParamDialogBar::Template FindParamBarTemplate(int id) {
  const auto it = Templates().find(id);
  return it == Templates().end() ? ParamDialogBar::Template() : it->second;
}
