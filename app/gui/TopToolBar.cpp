#include "app/gui/TopToolBar.h"

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "app/gui/CTirkToolBar.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "params/gui/ParamDialogBar.h"
#include "params/gui/WxPicker.h"
#include "resources/StringTable.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>

namespace {

using K = TopItemKind;
constexpr uint32_t kSep = kSeparatorId;

constexpr std::array<TopItem, 3> kMinimal{{{57600, K::Button, 0}, {57601, K::Button, 1}, {57603, K::Button, 2}}};

constexpr std::array<TopItem, 35> kFull{{
    {57600, K::Button, 0},    {57601, K::Button, 1},   {57603, K::Button, 2},    {kSep, K::Separator, 6},
    {1020, K::Button, 3},     {1021, K::Button, 4},    {kSep, K::Separator, 6},  {5010, K::Field, 0},
    {1015, K::Check, 9},      {1016, K::Check, 10},    {1017, K::Check, 11},     {5032, K::Check, 17},
    {5309, K::Check, 18},     {kSep, K::Separator, 6}, {1046, K::Button, 5},     {5007, K::Field, 0},
    {kSep, K::Separator, 12}, {1047, K::Button, 6},    {5008, K::Field, 0},      {kSep, K::Separator, 12},
    {1048, K::Button, 7},     {5009, K::Field, 0},     {5640, K::Field, 0},      {kSep, K::Separator, 12},
    {5004, K::Field, 0},      {5030, K::Check, 8},     {kSep, K::Separator, 12}, {1040, K::Button, 16},
    {kSep, K::Separator, 12}, {1031, K::Check, 12},    {1044, K::Button, 13},    {kSep, K::Separator, 12},
    {1043, K::Button, 14},    {kSep, K::Separator, 6}, {408, K::Button, 15},
}};

constexpr std::array<TopItem, 26> kRender{{
    {57600, K::Button, 0},    {57601, K::Button, 1},   {57603, K::Button, 2},    {kSep, K::Separator, 6},
    {1020, K::Button, 3},     {1021, K::Button, 4},    {kSep, K::Separator, 6},  {5010, K::Field, 0},
    {1015, K::Check, 5},      {1016, K::Check, 6},     {1017, K::Check, 7},      {5032, K::Check, 8},
    {6020, K::Check, 15},     {kSep, K::Separator, 6}, {1046, K::Button, 9},     {5007, K::Field, 0},
    {kSep, K::Separator, 12}, {5004, K::Field, 0},     {5030, K::Check, 10},     {kSep, K::Separator, 12},
    {1031, K::Check, 11},     {1044, K::Button, 12},   {kSep, K::Separator, 12}, {1043, K::Button, 13},
    {kSep, K::Separator, 6},  {408, K::Button, 14},
}};

constexpr std::array<TopItem, 34> kLayerFactor{{
    {57600, K::Button, 0},   {57601, K::Button, 1},    {57603, K::Button, 2},    {kSep, K::Separator, 6},
    {1020, K::Button, 3},    {1021, K::Button, 4},     {kSep, K::Separator, 6},  {5010, K::Field, 0},
    {1015, K::Check, 9},     {1016, K::Check, 10},     {1017, K::Check, 11},     {kSep, K::Separator, 6},
    {1046, K::Button, 5},    {5007, K::Field, 0},      {5825, K::Field, 0},      {kSep, K::Separator, 12},
    {1047, K::Button, 6},    {5008, K::Field, 0},      {kSep, K::Separator, 12}, {1048, K::Button, 7},
    {5009, K::Field, 0},     {5640, K::Field, 0},      {kSep, K::Separator, 12}, {5004, K::Field, 0},
    {5030, K::Check, 8},     {kSep, K::Separator, 12}, {1040, K::Button, 16},    {kSep, K::Separator, 12},
    {1031, K::Check, 12},    {1044, K::Button, 13},    {kSep, K::Separator, 12}, {1043, K::Button, 14},
    {kSep, K::Separator, 6}, {408, K::Button, 15},
}};

constexpr int kLabelZs = 12045;  // "Zs:"
constexpr int kLabelCs = 12046;  // "Cs:"
constexpr int kLabelF = 12075;   // "f:"
constexpr int kLabelScale = -1;  // " 1:" has no string-table id
using F = TopFieldKind;

constexpr std::array<TopField, 6> kFullFields{{{7, F::Combo, kLabelZs, 30, false, 120},
                                               {15, F::Picker, 0, 0, false, 0},
                                               {18, F::Picker, 0, 48, false, 0},
                                               {21, F::Picker, 0, 48, false, 0},
                                               {22, F::Edit, kLabelScale, 32, true, 0},
                                               {24, F::Edit, kLabelCs, 48, false, 0}}};
constexpr std::array<TopField, 3> kRenderFields{
    {{7, F::Combo, kLabelZs, 30, false, 120}, {15, F::Picker, 0, 0, false, 0}, {17, F::Edit, kLabelCs, 48, false, 0}}};
constexpr std::array<TopField, 7> kLayerFactorFields{{{7, F::Combo, kLabelZs, 30, false, 120},
                                                      {13, F::Picker, 0, 0, false, 0},
                                                      {14, F::Edit, kLabelF, 32, true, 0},
                                                      {17, F::Picker, 0, 48, false, 0},
                                                      {20, F::Picker, 0, 48, false, 0},
                                                      {21, F::Edit, kLabelScale, 32, true, 0},
                                                      {23, F::Edit, kLabelCs, 48, false, 0}}};

constexpr int kControlHeight = 13;  // dialog units

// The button strip lies under the embedded controls and fills the bar.
class TopStrip : public CTirkToolBar {};

TopStrip* StripOf(ParamToolBar* bar) {
  if (!bar) return nullptr;
  for (wxWindow* child : bar->GetChildren())
    if (auto* strip = dynamic_cast<TopStrip*>(child)) return strip;
  return nullptr;
}

// The separator item becomes wide enough for the label and the control.
bool WidenSeparator(CTirkToolBar& strip, int index, int width) {
  if (index < 0 || index >= strip.ItemCount()) return false;
  const TBItem item = strip.Item(index);
  if (item.style != TBBS_SEPARATOR) return false;
  strip.SetButtonInfo(index, item.id, item.style, width);
  return true;
}

wxSize TextExtent(wxWindow& bar, const char* label, const wxFont& font) {
  if (!label) return {0, 0};
  wxClientDC dc(&bar);
  dc.SetFont(font);
  return dc.GetTextExtent(FromUtf8(label));
}

wxRect ItemRect(CTirkToolBar& strip, int index) {
  wxRect r;
  strip.GetItemRect(index, &r);
  return r;
}

// A blank face over the separator and the label at its left.
void AddCoverAndLabel(ParamToolBar& bar, const wxRect& r, const char* label, const wxSize& extent, int x,
                      const wxFont& font) {
  auto* cover = new wxStaticText(&bar, wxID_ANY, wxString(), r.GetPosition(), r.GetSize());
  cover->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  if (!label) return;
  auto* text = new wxStaticText(&bar, wxID_ANY, FromUtf8(label),
                                wxPoint(x, r.GetTop() + (r.GetHeight() - extent.y) / 2), extent);
  text->SetFont(font);
}

template <typename Make>
wxWindow* AddField(int index, ParamToolBar& bar, const char* label, int width, const wxFont& font, bool indent,
                   bool combo, Make make) {
  CTirkToolBar* strip = StripOf(&bar);
  if (!strip || index < 0 || index >= strip->ItemCount() || strip->Item(index).style != TBBS_SEPARATOR) return nullptr;
  const wxSize extent = TextExtent(bar, label, font);
  const wxSize control = bar.ConvertDialogToPixels(wxSize(width, kControlHeight));
  const int indentPx = !combo && indent ? 4 : 0;
  const int gap = label ? (combo ? 8 : 2) : 0;
  WidenSeparator(*strip, index, extent.x + indentPx + gap + control.x);
  const wxRect r = ItemRect(*strip, index);
  AddCoverAndLabel(bar, r, label, extent, combo ? r.GetLeft() + gap / 2 : r.GetLeft() + indentPx, font);
  const wxPoint at(r.GetRight() + 1 - control.x, r.GetTop() + (r.GetHeight() - control.y) / 2);
  wxWindow* w = make(ToWxId(static_cast<int>(strip->Item(index).id)), at, control);
  if (w) w->SetFont(font);
  return w;
}

std::string LabelText(int labelId) {
  if (labelId == kLabelScale) return " 1:";
  if (labelId == 0) return {};
  return std::string(tirk::res::Text(labelId));
}

}  // namespace

std::span<const TopItem> TopVariantItems(int32_t id) {
  switch (id) {
    case 100:
      return kMinimal;
    case 5:
      return kRender;
    case 142:
      return kLayerFactor;
    default:
      return kFull;
  }
}

std::span<const TopField> TopVariantFields(int32_t id) {
  switch (id) {
    case 100:
      return {};
    case 5:
      return kRenderFields;
    case 142:
      return kLayerFactorFields;
    default:
      return kFullFields;
  }
}

int32_t TopVariantStrip(int32_t id) { return id == 5 || id == 142 ? id : 128; }

std::vector<uint32_t> TopStripCommands(int32_t stripId) {
  std::vector<uint32_t> ids;
  const std::span<const TopItem> items = TopVariantItems(stripId == 5 ? 5 : 128);
  for (const TopItem& item : items) {
    if (item.kind != K::Button && item.kind != K::Check) continue;
    const auto at = static_cast<size_t>(item.value);
    if (ids.size() <= at) ids.resize(at + 1, 0);
    ids[at] = item.id;
  }
  return ids;
}

int32_t FlatToolBarStyle() { return GetFlatToolBarSwitch() != 0 ? 1 : 0; }

void FitToolBarBitmap(int32_t stripId, CTirkToolBar& bar) {
  BarSize image;
  const int32_t strip = ChooseTopBitmap(stripId, &image);
  const BarSize t = *GetButtonSize(kBarTop);
  // The pictures are drawn at the size of the cell the button leaves them.
  if (t.cx == image.cx + kTopButtonMargin.cx && t.cy == image.cy + kTopButtonMargin.cy)
    bar.SetSizes(t.cx, t.cy, image.cx, image.cy);
  else
    bar.SetSizes(t.cx, t.cy, t.cx - kTopButtonMargin.cx, t.cy - kTopButtonMargin.cy);
  bar.LoadBitmap(strip);
}

wxWindow* AddEditField(int index, ParamToolBar& bar, const char* label, int width, const wxFont& font, bool indent) {
  return AddField(index, bar, label, width, font, indent, false, [&](int id, wxPoint at, wxSize size) -> wxWindow* {
    return new wxTextCtrl(&bar, id, wxString(), at, size, wxTE_PROCESS_ENTER);
  });
}

wxWindow* AddComboField(int index, ParamToolBar& bar, const char* label, int width, int dropHeight, const wxFont& font,
                        long comboStyle) {
  (void)dropHeight;  // the dropped list takes the height its entries need
  return AddField(index, bar, label, width, font, false, true, [&](int id, wxPoint at, wxSize size) -> wxWindow* {
    if (comboStyle != 0) return new wxComboBox(&bar, id, wxString(), at, size);
    return new wxChoice(&bar, id, at, size);
  });
}

wxWindow* AddButtonField(int index, ParamToolBar& bar, const char* label, int width, const wxFont& font, bool indent) {
  return AddField(index, bar, label, width, font, indent, false, [&](int id, wxPoint at, wxSize size) -> wxWindow* {
    return new WxPickerButton(&bar, id, "Test", at, size);
  });
}

CTirkToolBar* TopToolBarStrip(ParamToolBar* bar) { return StripOf(bar); }

ParamToolBar* BuildTopToolBar(wxWindow* frame, int32_t id) {
  const int32_t variant = id == 100 || id == 5 || id == 142 ? id : 128;
  auto* bar = new ParamToolBar;
  const std::span<const TopItem> items = TopVariantItems(variant);
  const std::span<const TopField> fields = TopVariantFields(variant);
  const bool ok = bar->Create(frame, variant, [&](ParamDialogBar& panel) {
    auto& tb = static_cast<ParamToolBar&>(panel);
    auto* strip = new TopStrip;
    strip->Create(&tb, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS, wxID_ANY);
    strip->SetFlat(FlatToolBarStyle() != 0);
    FitToolBarBitmap(TopVariantStrip(variant), *strip);
    strip->SetButtons(nullptr, static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
      const TopItem& item = items[i];
      const uint32_t style = item.kind == K::Check    ? TBBS_CHECKBOX
                             : item.kind == K::Button ? TBBS_BUTTON
                                                      : TBBS_SEPARATOR;
      strip->SetButtonInfo(static_cast<int>(i), item.id, style, item.kind == K::Field ? 1 : item.value);
    }
    const wxFont font = variant == 100 ? tb.GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    for (const TopField& f : fields) {
      const std::string label = LabelText(f.labelId);
      const char* text = label.empty() ? nullptr : label.c_str();
      const int width = f.width != 0 ? f.width : IniReadLayerAuswahlBreite();
      switch (f.kind) {
        case F::Edit:
          AddEditField(f.index, tb, text, width, font, f.indent);
          break;
        case F::Combo:
          AddComboField(f.index, tb, text, width, f.dropHeight, font, 0);
          break;
        case F::Picker:
          AddButtonField(f.index, tb, text, width, font, f.indent);
          break;
      }
    }
    const wxSize size = strip->CalcFixedLayout(false, true);
    strip->SetSize(size);
    tb.SetMinSize(wxSize(-1, size.y));
  });
  if (!ok) {
    delete bar;
    ShowWarning(nullptr, "Failed to create top toolbar\n");
    return nullptr;
  }
  return bar;
}
