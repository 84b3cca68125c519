#include "app/gui/formattedtext/TirkEditDialogs.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ErrorReport.h"
#include "app/NumberFormat.h"
#include "app/TextConv.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/formattedtext/TirkEditView.h"
#include "commands/formattedtext/EditorParameters.h"
#include "geom/Punkt3D.h"
#include "graphics/CadFont.h"
#include "graphics/formattedtext/TextEngine.h"
#include "params/gui/WxPicker.h"
#include "resources/StringTable.h"

namespace {

constexpr int kFont = 24024, kStyle = 24041, kSize = 24025, kUnderline = 24028,
              kStrikeout = 24029, kCaps = 24073, kRaised = 24036, kLowered = 24037;
constexpr int kAlign = 24051, kLeft = 24044, kRight = 24045, kFirst = 24046, kBefore = 24047, kAfter = 24048,
              kRule = 24049, kMeasure = 24050, kWidth = 24052;
constexpr int kTabField = 24053, kTabLeft = 24054, kTabSet = 24057, kTabRemove = 24058, kTabRemoveAll = 24059;
constexpr int kZoomList = 24038;
constexpr int32_t kNoColour = -100;
constexpr int kNumberPrompt = 61713;

std::u16string U16(const wxString& s) {
  std::u16string out;
  for (wxUniChar c : s) out.push_back(static_cast<char16_t>(c.GetValue()));
  return out;
}

wxString NumberText(double v) { return FromUtf8(FormatNumber(v, 3)); }

// The class library's double exchange: up to 15 significant digits shown;
// a text that is not a number is refused with its prompt.
bool ReadDouble(wxTextCtrl* field, double& value) {
  std::u16string text = U16(field->GetValue());
  double v = 0;
  if (!ParseDoubleText(text, v)) {
    ShowWarning(nullptr, tirk::res::HasText(kNumberPrompt) ? tirk::res::Text(kNumberPrompt) : "Geben Sie eine Zahl ein.");
    field->SetFocus();
    return false;
  }
  value = v;
  return true;
}

void ShowDouble(wxTextCtrl* field, double value) { field->ChangeValue(wxString::Format("%.15g", value)); }

wxSizer* Labelled(wxWindow* parent, const wxString& label, wxWindow* control) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
  return row;
}

wxSizer* OkCancel(wxWindow* parent) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(parent, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(parent, wxID_CANCEL, "Abbrechen"));
  return buttons;
}

}  // namespace

// -------------------------------------------------------------- Zeichen

TirkEditZeichenDlg::TirkEditZeichenDlg(const RichCharFormat& format, wxWindow* parent)
    : ParamDialog(parent, 0, "Zeichen", true), m_cf(format) {
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  m_font = new wxChoice(this, kFont);
  grid->Add(new wxStaticText(this, wxID_ANY, "Sch&riftart:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_font, 1, wxEXPAND);
  m_style = new wxChoice(this, kStyle);
  grid->Add(new wxStaticText(this, wxID_ANY, "Schriftsch&nitt:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_style, 1, wxEXPAND);
  m_sizeList = new TirkEditSizeList();
  m_sizeList->Create(this, TirkEditOwner(), wxRect(), kSize);
  grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8("S&chriftgröße:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_sizeList, 1, wxEXPAND);
  // The colour field is the colour parameter's input.
  const int32_t colourId = TextEngine().engineParameterIds[TextEngineState::kColour];
  grid->Add(new wxStaticText(this, wxID_ANY, "&Farbe:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new WxPickerButton(this, ToWxId(colourId)), 1, wxEXPAND);
  grid->AddGrowableCol(1);
  auto* effects = new wxBoxSizer(wxVERTICAL);
  for (const auto& [id, text] : {std::pair{kUnderline, "&Unterstrichen"}, {kStrikeout, "&Durchgestrichen"},
                                 {kCaps, "&Großbuchstaben"}, {kRaised, "&Hochgestellt"}, {kLowered, "&Tiefgestellt"}})
    effects->Add(new wxCheckBox(this, id, FromUtf8(text), wxDefaultPosition, wxDefaultSize,
                                wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER),
                 0, wxBOTTOM, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxEXPAND | wxALL, 10);
  top->Add(effects, 0, wxLEFT | wxRIGHT, 10);
  top->Add(OkCancel(this), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_INIT_DIALOG, &TirkEditZeichenDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, &TirkEditZeichenDlg::OnOk, this, wxID_OK);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnRaised(kRaised); }, kRaised);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnRaised(kLowered); }, kLowered);
}

wxCheckBox* TirkEditZeichenDlg::Check(int id) const { return dynamic_cast<wxCheckBox*>(FindWindow(id)); }

void TirkEditZeichenDlg::OnInitDialog(wxInitDialogEvent&) {
  // The colour field first becomes the input of the colour's working copy.
  BindParameters();
  AppendTrueTypeFontNames(*m_font);
  if ((m_cf.mask & RichCharFormat::kMaskStyle) && m_cf.style >= 0 && m_cf.style < static_cast<int>(m_font->GetCount()))
    m_font->SetSelection(m_cf.style);
  for (int n = 1; n <= 4; ++n) m_style->Append(FromUtf8(GetFontStyleName(n)));
  const uint32_t both = RichCharFormat::kMaskBold | RichCharFormat::kMaskItalic;
  if ((m_cf.mask & both) == both) {
    const bool bold = m_cf.effects & RichCharFormat::kBold, italic = m_cf.effects & RichCharFormat::kItalic;
    m_style->SetSelection(bold && italic ? 3 : italic ? 1 : bold ? 2 : 0);
  } else {
    m_style->SetSelection(wxNOT_FOUND);
  }
  if (m_cf.mask & RichCharFormat::kMaskSize) m_sizeList->ShowSizeQuiet(m_cf.height);
  const int32_t colourId = TextEngine().engineParameterIds[TextEngineState::kColour];
  SetParInt(colourId, (m_cf.mask & RichCharFormat::kMaskColour) ? ColorToPaletteIndex(m_cf.textColour) : kNoColour);
  const auto show = [&](int id, uint32_t mask, uint32_t effect) {
    wxCheckBox* box = Check(id);
    if (!box) return;
    if ((m_cf.mask & mask) != mask)
      box->Set3StateValue(wxCHK_UNDETERMINED);
    else
      box->Set3StateValue((m_cf.effects & effect) ? wxCHK_CHECKED : wxCHK_UNCHECKED);
  };
  show(kUnderline, RichCharFormat::kMaskUnderline, RichCharFormat::kUnderline);
  show(kStrikeout, RichCharFormat::kMaskStrikeout, RichCharFormat::kStrikeout);
  show(kCaps, RichCharFormat::kMaskAllCaps, RichCharFormat::kAllCaps);
  show(kRaised, RichCharFormat::kMaskSuperscript, RichCharFormat::kSuperscript);
  show(kLowered, RichCharFormat::kMaskSuperscript, RichCharFormat::kSubscript);
}

void TirkEditZeichenDlg::OnRaised(int clicked) {
  wxCheckBox* self = Check(clicked);
  wxCheckBox* other = Check(clicked == kRaised ? kLowered : kRaised);
  if (!self || !other) return;
  if (self->Get3StateValue() == wxCHK_UNDETERMINED)
    other->Set3StateValue(wxCHK_UNDETERMINED);
  else
    other->Set3StateValue(wxCHK_UNCHECKED);
}

void TirkEditZeichenDlg::OnOk(wxCommandEvent&) {
  m_sizeList->AcceptSize();
  m_cf = RichCharFormat();
  const int font = m_font->GetSelection();
  if (font != wxNOT_FOUND) {
    m_cf.style = static_cast<int16_t>(font);
    m_cf.mask |= RichCharFormat::kMaskFace | RichCharFormat::kMaskCharset | RichCharFormat::kMaskStyle;
    FontIndexToCharFormat(font, m_cf);
    m_cf.faceName[31] = 0;
  }
  const int style = m_style->GetSelection();
  if (style != wxNOT_FOUND) {
    m_cf.mask |= RichCharFormat::kMaskBold | RichCharFormat::kMaskItalic;
    if (style == 1 || style == 3) m_cf.effects |= RichCharFormat::kItalic;
    if (style == 2 || style == 3) m_cf.effects |= RichCharFormat::kBold;
  }
  if (m_sizeList->Size() > 0) {
    m_cf.mask |= RichCharFormat::kMaskSize;
    m_cf.height = m_sizeList->Size();
  }
  const int32_t colourId = TextEngine().engineParameterIds[TextEngineState::kColour];
  const int32_t colour = GetParInt(colourId, kNoColour);
  if (colour != kNoColour) {
    m_cf.mask |= RichCharFormat::kMaskColour;
    m_cf.textColour = PaletteIndexToColor(colour);
  }
  const auto take = [&](int id, uint32_t mask, uint32_t effect) {
    wxCheckBox* box = Check(id);
    if (!box) return;
    const wxCheckBoxState state = box->Get3StateValue();
    if (state == wxCHK_UNDETERMINED) return;
    m_cf.mask |= mask;
    if (state == wxCHK_CHECKED)
      m_cf.effects |= effect;
    else
      m_cf.effects &= ~effect;
  };
  take(kUnderline, RichCharFormat::kMaskUnderline, RichCharFormat::kUnderline);
  take(kStrikeout, RichCharFormat::kMaskStrikeout, RichCharFormat::kStrikeout);
  take(kCaps, RichCharFormat::kMaskAllCaps, RichCharFormat::kAllCaps);
  take(kRaised, RichCharFormat::kMaskSuperscript, RichCharFormat::kSuperscript);
  take(kLowered, RichCharFormat::kMaskSuperscript, RichCharFormat::kSubscript);
  ReleaseParameters(false);
  EndModal(wxID_OK);
}

// --------------------------------------------------------------- Absatz

double& TirkEditAbsatzDlg::LineSpacingMeasure() {
  static double value = 1.0;
  return value;
}

double& TirkEditAbsatzDlg::LineSpacingLines() {
  static double value = 3.0;
  return value;
}

TirkEditAbsatzDlg::TirkEditAbsatzDlg(const RichParaFormat& format, wxWindow* parent)
    : EnterDialog(parent, 0, "Absatzformat", false), m_pf(format) {
  switch (m_pf.alignment) {
    case RichParaFormat::kCentre:
      m_alignment = 1;
      break;
    case RichParaFormat::kRight:
      m_alignment = 2;
      break;
    case RichParaFormat::kJustify:
      m_alignment = 3;
      break;
    default:
      m_alignment = 0;
      break;
  }
  m_firstLine = UnitFromTwips(m_pf.startIndent);
  m_left = UnitFromTwips(m_pf.startIndent + m_pf.offset);
  m_right = UnitFromTwips(m_pf.rightIndent);
  m_before = UnitFromTwips(m_pf.spaceBefore);
  m_after = UnitFromTwips(m_pf.spaceAfter);
  m_lineSpacingRule = m_pf.lineSpacingRule <= 5 ? m_pf.lineSpacingRule : 0;
  if (m_lineSpacingRule == 3 || m_lineSpacingRule == 4) LineSpacingMeasure() = UnitFromTwips(m_pf.lineSpacing);
  if (m_lineSpacingRule == 5) LineSpacingLines() = m_pf.lineSpacing / 20.0;

  m_alignmentList = new wxChoice(this, kAlign);
  for (const char* t : {"Linksbündig", "Zentriert", "Rechtsbündig", "Blocksatz"}) m_alignmentList->Append(FromUtf8(t));
  auto* indent = new wxStaticBoxSizer(wxVERTICAL, this, "Einzug");
  auto* spacing = new wxStaticBoxSizer(wxVERTICAL, this, "Abstand");
  const auto field = [&](wxStaticBoxSizer* box, int id, const char* label) {
    auto* t = new wxTextCtrl(box->GetStaticBox(), id);
    box->Add(Labelled(box->GetStaticBox(), FromUtf8(label), t), 0, wxEXPAND | wxALL, 3);
  };
  field(indent, kLeft, "&Links:");
  field(indent, kRight, "&Rechts:");
  field(indent, kFirst, "&Erste Zeile:");
  field(spacing, kBefore, "&Vor:");
  field(spacing, kAfter, "&Nach:");
  m_ruleList = new wxChoice(this, kRule);
  for (const char* t : {"Einfach", "1,5 Zeilen", "Doppelt", "Mindestens", "Genau", "Mehrfach"})
    m_ruleList->Append(FromUtf8(t));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(Labelled(this, "&Ausrichtung:", m_alignmentList), 0, wxEXPAND | wxALL, 8);
  auto* boxes = new wxBoxSizer(wxHORIZONTAL);
  boxes->Add(indent, 1, wxRIGHT, 6);
  boxes->Add(spacing, 1);
  top->Add(boxes, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(Labelled(this, "&Zeilenabstand:", m_ruleList), 0, wxEXPAND | wxALL, 8);
  top->Add(Labelled(this, FromUtf8("&Maß:"), new wxTextCtrl(this, kMeasure)), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(OkCancel(this), 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);
  Exchange(false, false);
  m_ruleList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnRuleChanged(); });
  Bind(wxEVT_BUTTON, &TirkEditAbsatzDlg::OnOk, this, wxID_OK);
}

wxTextCtrl* TirkEditAbsatzDlg::Field(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

bool TirkEditAbsatzDlg::Exchange(bool read, bool lineSpacingOnly) {
  if (!lineSpacingOnly) {
    if (read) {
      m_alignment = std::max(0, m_alignmentList->GetSelection());
      for (const auto& [id, member] : {std::pair{kFirst, &m_firstLine}, {kLeft, &m_left}, {kAfter, &m_after},
                                       {kRight, &m_right}, {kBefore, &m_before}})
        if (!ReadDouble(Field(id), *member)) return false;
    } else {
      m_alignmentList->SetSelection(m_alignment);
      for (const auto& [id, member] : {std::pair{kFirst, &m_firstLine}, {kLeft, &m_left}, {kAfter, &m_after},
                                       {kRight, &m_right}, {kBefore, &m_before}})
        ShowDouble(Field(id), *member);
    }
  }
  wxTextCtrl* measure = Field(kMeasure);
  double* shared = m_lineSpacingRule == 5 ? &LineSpacingLines()
                   : m_lineSpacingRule == 3 || m_lineSpacingRule == 4 ? &LineSpacingMeasure()
                                                                     : nullptr;
  if (read) {
    if (shared && !ReadDouble(measure, *shared)) return false;
    m_lineSpacingRule = std::max(0, m_ruleList->GetSelection());
  } else {
    if (shared)
      ShowDouble(measure, *shared);
    else
      measure->ChangeValue(wxString());
    m_ruleList->SetSelection(m_lineSpacingRule);
  }
  return true;
}

void TirkEditAbsatzDlg::OnRuleChanged() {
  if (!Exchange(true, true)) {
    m_ruleList->SetSelection(m_lineSpacingRule);
    return;
  }
  Exchange(false, false);
}

void TirkEditAbsatzDlg::OnOk(wxCommandEvent& e) {
  if (!Exchange(true, false)) return;
  static constexpr uint16_t kAlignments[4] = {RichParaFormat::kLeft, RichParaFormat::kCentre, RichParaFormat::kRight,
                                              RichParaFormat::kJustify};
  m_pf.alignment = kAlignments[std::clamp(m_alignment, 0, 3)];
  const auto twips = [](double v) { return static_cast<int32_t>(std::trunc(TwipsFromUnit(v))); };
  m_pf.startIndent = twips(m_firstLine);
  m_pf.offset = twips(m_left - m_firstLine);
  m_pf.rightIndent = twips(m_right);
  m_pf.spaceBefore = twips(m_before);
  m_pf.spaceAfter = twips(m_after);
  m_pf.lineSpacingRule = static_cast<uint8_t>(m_lineSpacingRule);
  m_pf.lineSpacing = m_lineSpacingRule == 3 || m_lineSpacingRule == 4 ? twips(LineSpacingMeasure())
                     : m_lineSpacingRule == 5 ? static_cast<int32_t>(LineSpacingLines() * 20 + 0.5)
                                              : 0;
  m_pf.mask = RichParaFormat::kMaskStartIndent | RichParaFormat::kMaskRightIndent | RichParaFormat::kMaskOffset |
              RichParaFormat::kMaskAlignment | RichParaFormat::kMaskSpaceBefore | RichParaFormat::kMaskSpaceAfter |
              RichParaFormat::kMaskLineSpacing;
  e.Skip();
}

// ---------------------------------------------------------------- Seite

TirkEditSeiteDlg::TirkEditSeiteDlg(int32_t width, wxWindow* parent)
    : EnterDialog(parent, 0, "Seite einrichten", false), m_width(UnitFromTwips(width)) {
  m_field = new wxTextCtrl(this, kWidth);
  ShowDouble(m_field, m_width);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(Labelled(this, "&Seitenbreite:", m_field), 0, wxEXPAND | wxALL, 10);
  top->Add(OkCancel(this), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &TirkEditSeiteDlg::OnOk, this, wxID_OK);
}

void TirkEditSeiteDlg::OnOk(wxCommandEvent& e) {
  if (ReadDouble(m_field, m_width)) e.Skip();
}

// ------------------------------------------------------------- Tabstops

TirkEditTabDlg::TirkEditTabDlg(const RichParaFormat& format, wxWindow* parent)
    : EnterDialog(parent, 0, "Tabstops", false), m_pf(format) {
  m_tabList = new wxComboBox(this, kTabField, wxString(), wxDefaultPosition, wxSize(160, -1), 0, nullptr,
                             wxCB_DROPDOWN);
  auto* kinds = new wxStaticBoxSizer(wxVERTICAL, this, "Ausrichtung:");
  const char* texts[3] = {"&Links", "&Zentriert", "&Rechts"};
  for (int k = 0; k < 3; ++k) {
    m_kinds[k] = new wxRadioButton(kinds->GetStaticBox(), kTabLeft + k, FromUtf8(texts[k]), wxDefaultPosition,
                                   wxDefaultSize, k == 0 ? wxRB_GROUP : 0);
    kinds->Add(m_kinds[k], 0, wxALL, 2);
  }
  auto* actions = new wxBoxSizer(wxVERTICAL);
  for (const auto& [id, text] : {std::pair{kTabSet, "&Setzen"}, {kTabRemove, "&Entfernen"}, {kTabRemoveAll, "&Alle Entfernen"}})
    actions->Add(new wxButton(this, id, FromUtf8(text)), 0, wxEXPAND | wxBOTTOM, 4);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, "&Tabstop-Position:"));
  left->Add(m_tabList, 0, wxEXPAND | wxTOP, 3);
  left->Add(kinds, 0, wxEXPAND | wxTOP, 8);
  body->Add(left, 1, wxRIGHT, 8);
  body->Add(actions);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 0, wxEXPAND | wxALL, 10);
  top->Add(OkCancel(this), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  if (m_pf.mask & RichParaFormat::kMaskTabStops) {
    for (int i = 0; i < m_pf.tabCount && i < RichParaFormat::kMaxTabs; ++i) {
      m_tabList->Append(NumberText(UnitFromTwips(m_pf.tabs[i] & 0x00FFFFFF)));
      m_itemKinds.push_back((m_pf.tabs[i] >> 24) & 0x0F);
    }
  }
  m_kinds[0]->SetValue(true);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetTab(); }, kTabSet);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveTab(); }, kTabRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveAllTabs(); }, kTabRemoveAll);
  m_tabList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnTabSelChange(); });
  Bind(wxEVT_BUTTON, &TirkEditTabDlg::OnOk, this, wxID_OK);
}

void TirkEditTabDlg::CheckKind(int kind) {
  if (kind >= 0 && kind < 3) m_kinds[kind]->SetValue(true);
}

void TirkEditTabDlg::OnSetTab() {
  int kind = -1;
  for (int k = 0; k < 3; ++k)
    if (m_kinds[k]->GetValue()) kind = k;
  std::u16string text = U16(m_tabList->GetValue().Left(255));
  double value = 0;
  if (kind >= 0 && ParseDoubleText(text, value)) {
    const double t = TwipsFromUnit(value);
    if (t > 0 && t <= 16777215) {
      int found = -1;
      int insertAt = static_cast<int>(m_tabList->GetCount());
      for (unsigned i = 0; i < m_tabList->GetCount(); ++i) {
        std::u16string item = U16(m_tabList->GetString(i));
        double v = 0;
        if (!ParseDoubleText(item, v)) continue;
        if (NearlyEqual(v, value)) {
          found = static_cast<int>(i);
          break;
        }
        if (v > value) {
          insertAt = static_cast<int>(i);
          break;
        }
      }
      if (found < 0) {
        m_tabList->Insert(NumberText(value), static_cast<unsigned>(insertAt));
        m_itemKinds.insert(m_itemKinds.begin() + insertAt, kind);
        found = insertAt;
      }
      m_itemKinds[static_cast<std::size_t>(found)] = kind;
      m_tabList->SetSelection(found);
    }
  }
  m_tabList->SetFocus();
}

void TirkEditTabDlg::OnRemoveTab() {
  const int i = m_tabList->GetSelection();
  if (i != wxNOT_FOUND) {
    m_tabList->Delete(static_cast<unsigned>(i));
    m_itemKinds.erase(m_itemKinds.begin() + i);
    const int count = static_cast<int>(m_tabList->GetCount());
    if (i < count)
      m_tabList->SetSelection(i);
    else if (i > 0)
      m_tabList->SetSelection(i - 1);
  } else {
    m_tabList->ChangeValue(wxString());
  }
  const int now = m_tabList->GetSelection();
  if (now != wxNOT_FOUND) CheckKind(m_itemKinds[static_cast<std::size_t>(now)]);
  m_tabList->SetFocus();
}

void TirkEditTabDlg::OnRemoveAllTabs() {
  m_tabList->Clear();
  m_itemKinds.clear();
  m_tabList->SetFocus();
}

void TirkEditTabDlg::OnTabSelChange() {
  const int i = m_tabList->GetSelection();
  if (i != wxNOT_FOUND) CheckKind(m_itemKinds[static_cast<std::size_t>(i)]);
}

void TirkEditTabDlg::OnOk(wxCommandEvent& e) {
  m_pf.mask = RichParaFormat::kMaskTabStops;
  m_pf.tabCount = 0;
  for (unsigned i = 0; i < m_tabList->GetCount() && i < static_cast<unsigned>(RichParaFormat::kMaxTabs); ++i) {
    std::u16string text = U16(m_tabList->GetString(i));
    double v = 0;
    if (!ParseDoubleText(text, v)) continue;
    const int32_t position = static_cast<int32_t>(std::trunc(TwipsFromUnit(v))) & 0x00FFFFFF;
    m_pf.tabs[m_pf.tabCount++] = position | ((m_itemKinds[i] & 0x0F) << 24);
  }
  e.Skip();
}

// ----------------------------------------------------------------- Zoom

TirkEditZoomDlg::TirkEditZoomDlg(TirkEditView* view)
    : EnterDialog(view, 0, "Zoom", false), m_view(view) {
  m_zoomList = new TirkEditZoomList();
  m_zoomList->Create(this, TirkEditOwner(), wxRect(0, 0, 100, -1), kZoomList);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(Labelled(this, "&Zoom-Modus:", m_zoomList), 0, wxEXPAND | wxALL, 10);
  top->Add(OkCancel(this), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  if (m_view) m_zoomList->SetZoom(m_view->GetZoomPercent());
  Bind(wxEVT_BUTTON, &TirkEditZoomDlg::OnOk, this, wxID_OK);
}

void TirkEditZoomDlg::OnOk(wxCommandEvent& e) {
  m_zoomList->Accept();
  if (m_view && m_zoomList->Zoom() > 0) m_view->SetZoomPercent(m_zoomList->Zoom());
  e.Skip();
}
