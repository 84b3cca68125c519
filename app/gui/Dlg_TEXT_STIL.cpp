#include "app/DialogHelpers.h"
#include "app/gui/Dlg_TEXT_STIL.h"

#include "app/gui/MainWindow.h"
#include "app/gui/library/PictureControls.h"

#include "app/ErrorReport.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/CanvasImage.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/EnterDialog.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxPicker.h"
#include "platform/codepage.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <type_traits>

namespace {

constexpr int kStyleList = 4045;
constexpr int kNameEdit = 4046;
constexpr int kSampleView = 4044;
constexpr int kDisplayGroup = 4036;
constexpr int kFontStyleLabel = 4049;
constexpr int kTemplate = 1621;
constexpr int kDeleteQuestion = 13401;
constexpr int kNameTaken = 10061;

constexpr int32_t kParFont = 5174;
constexpr int32_t kParScale = 5175;
constexpr int32_t kParHeight = 5177;
constexpr int32_t kParSlant = 5179;
constexpr int32_t kParSpacing = 5180;
constexpr int32_t kParAlignment = 5181;
constexpr int32_t kParLineSpacing = 5182;
constexpr int32_t kParExpansion = 5313;
constexpr int32_t kParColour = 5314;
constexpr int32_t kParFontFlags = 5315;
constexpr int32_t kParStyleName = 5318;
constexpr int32_t kParFontStyle = 5671;
// Proportional, struck through, underlined, overlined, framed; their bits.
constexpr int32_t kDisplayBoxes[5] = {5672, 5673, 5674, 5675, 5676};

enum class Ctl { Edit, Colour, Choice };

// One row of the dialog: label, field, the selection box of its group.
struct Row {
  int32_t label;
  int32_t field;
  int32_t check;  // 0: none
  const char* text;
  Ctl ctl;
};
constexpr Row kRows[] = {
    {4047, kParFont, 5200, "Schrift&art:", Ctl::Choice},
    {kFontStyleLabel, kParFontStyle, 0, "&Schriftschnitt:", Ctl::Choice},
    {4050, kParAlignment, 5207, "Ausrichtung", Ctl::Choice},
    {4043, kParColour, 5195, "Farbe:", Ctl::Colour},
    {4037, kParScale, 0, "Maßstab 1:", Ctl::Edit},
    {4038, kParHeight, 5203, "Texthöhe:", Ctl::Edit},
    {4042, kParExpansion, 5204, "Ausdehnung:", Ctl::Edit},
    {4039, kParSlant, 5205, "Neigung:", Ctl::Edit},
    {4040, kParSpacing, 5206, "Zwischenraum:", Ctl::Edit},
    {4041, kParLineSpacing, 5317, "Zeilenabstand:", Ctl::Edit},
};
constexpr int32_t kDisplayCheck = 5316;
// The selection boxes in the order they are applied (the font's first, the
// alignment's last).
constexpr int32_t kChecks[] = {5200, 5316, 5203, 5204, 5205, 5206, 5317, 5195, 5207};

}  // namespace

Dlg_TEXT_STIL::Dlg_TEXT_STIL(int32_t withChecks, wxWindow* parent, int32_t fromMacro)
    : StyleListDialog(parent, kTemplate, FromUtf8("Textparameter"), withChecks), m_fromMacro(fromMacro) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticText(this, wxID_ANY, FromUtf8("&Textstil:")), 0, wxALL, 4);
  m_list = new wxListBox(this, ToWxId(kStyleList), wxDefaultPosition, wxSize(220, 90), 0, nullptr, wxLB_SORT);
  top->Add(m_list, 1, wxEXPAND | wxALL, 4);
  m_nameEdit = new wxTextCtrl(this, ToWxId(kNameEdit), wxEmptyString);
  m_nameEdit->SetMaxLength(31);
  top->Add(m_nameEdit, 1, wxALL, 4);
  rows->Add(top, 0, wxEXPAND);

  auto* grid = new wxFlexGridSizer(3, 2, 8);
  for (const Row& r : kRows) {
    grid->Add(new wxStaticText(this, ToWxId(r.label), FromUtf8(r.text)), 0, wxALIGN_CENTER_VERTICAL);
    wxWindow* field = nullptr;
    switch (r.ctl) {
      case Ctl::Colour:
        field = new WxPickerButton(this, ToWxId(r.field));
        break;
      case Ctl::Choice:
        field = new wxChoice(this, ToWxId(r.field));
        break;
      default:
        field = new wxTextCtrl(this, ToWxId(r.field), wxEmptyString);
        break;
    }
    grid->Add(field, 0, wxEXPAND);
    if (r.check > 0)
      grid->Add(new wxCheckBox(this, ToWxId(r.check), " "), 0, wxALIGN_CENTER_VERTICAL);
    else
      grid->AddSpacer(1);
  }
  rows->Add(grid, 0, wxALL, 4);

  auto* display = new wxBoxSizer(wxHORIZONTAL);
  display->Add(new wxStaticText(this, ToWxId(kDisplayGroup), FromUtf8("Darstellung")), 0, wxALL, 4);
  const char* displayTexts[5] = {"&Proportional", "&Durchgestrichen", "&Unterstrichen", "&Überstrichen", "&Gerahmt"};
  for (int i = 0; i < 5; ++i)
    display->Add(new wxCheckBox(this, ToWxId(kDisplayBoxes[i]), FromUtf8(displayTexts[i])), 0, wxALL, 4);
  display->Add(new wxCheckBox(this, ToWxId(kDisplayCheck), " "), 0, wxALL, 4);
  rows->Add(display, 0, wxALL, 4);

  auto* sample = new wxBoxSizer(wxHORIZONTAL);
  sample->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Muster")), 0, wxALL, 4);
  m_sampleView = new wxStaticBitmap(this, ToWxId(kSampleView), wxBitmap(240, 48));
  sample->Add(m_sampleView, 0, wxALL, 4);
  rows->Add(sample, 0, wxALL, 4);

  ButtonRow button(this);
  button(ToWxId(kOk), "&OK");
  button(ToWxId(kCancel), "&Abbrechen");
  m_styleButtons = {button(ToWxId(kTakeOver), "Übernahme"), button(ToWxId(kNewStyle), "&Neuer Textstil"),
                    button(ToWxId(kChangeStyle), "&Textstil ändern"),
                    button(ToWxId(kDeleteStyle), "Textstil &löschen")};
  button(ToWxId(kSelectAll), "Alle Auswählen");
  button(ToWxId(kDeselectAll), "Alle Abwählen");
  rows->Add(button.Sizer(), 0, wxALL, 4);
  SetSizerAndFit(rows);

  Bind(wxEVT_INIT_DIALOG, &Dlg_TEXT_STIL::OnInitDialog, this);
  BindStyleControls(kStyleList);
}

void Dlg_TEXT_STIL::OnInitDialog(wxInitDialogEvent&) {
  if (InputCount() == 0) BindParameters();
  if (m_fromMacro == 0)
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kPositionAtBar, this, kTemplate);
  TextStilListe().FromParameters();
  FillList();
  std::string name;
  if (const Parameter* p = FindParameter(kParStyleName)) name = p->GetText(0);
  const int32_t found = PositionOf(tirk::platform::Utf8ToUtf16(name));
  SelectEntry(found >= 0 ? found : 0);
  if (m_withChecks != 0) {
    ApplyChecks();
  } else {
    ShowEnableWnd(FindWindow(ToWxId(kSelectAll)), false);
    ShowEnableWnd(FindWindow(ToWxId(kDeselectAll)), false);
    for (int32_t id : kChecks) ShowEnableWnd(FindWindow(ToWxId(id)), false);
  }
  if (m_fromMacro != 0)
    for (wxWindow* b : m_styleButtons) ShowEnableWnd(b, false);
  Layout();
}

void Dlg_TEXT_STIL::FillList() {
  m_list->Clear();
  Stil_Text s;
  for (int32_t i = 0; TextStilListe().Get(i, s) != 0; ++i) {
    const int pos = m_list->Append(WxFromU16(s.name));
    m_list->SetClientData(static_cast<unsigned>(pos), reinterpret_cast<void*>(static_cast<intptr_t>(i)));
  }
}

int32_t Dlg_TEXT_STIL::DeleteQuestion() const { return kDeleteQuestion; }

void Dlg_TEXT_STIL::RemoveStyle(int32_t index) { TextStilListe().RemoveAt(index); }

int32_t Dlg_TEXT_STIL::PositionOf(const std::u16string& name) const {
  for (int32_t i = 0; i < EntryCount(); ++i)
    if (StyleNamesEqual(WxToU16(m_list->GetString(static_cast<unsigned>(i))), name)) return i;
  return -1;
}

int32_t Dlg_TEXT_STIL::FontFlags() const { return ParamsToTextFlags(*this); }

void Dlg_TEXT_STIL::SetFontFlags(int32_t flags) { TextFlagsToParams(*this, static_cast<uint8_t>(flags & 0xFF)); }

void Dlg_TEXT_STIL::ReadFields(Stil_Text& s) const {
  TakeTextStyleParameters(
      s, [this](int32_t id, int32_t current) { return GetParInt(id, current); },
      [this](int32_t id, double current) { return GetParDouble(id, current); });
  s.fontFlags = static_cast<int16_t>(FontFlags());
}

void Dlg_TEXT_STIL::WriteFields(const Stil_Text& s) {
  ForEachTextStyleParameter([&](int32_t id, auto member) {
    if constexpr (std::is_floating_point_v<std::remove_reference_t<decltype(s.*member)>>)
      SetParDouble(id, s.*member);
    else
      SetParInt(id, s.*member);
  });
  SetFontFlags(s.fontFlags);
}

void Dlg_TEXT_STIL::UpdateSample() {
  ReadFields(m_sample);
  ++m_sampleDrawings;
  const wxSize size = m_sampleView->GetSize();
  m_sampleView->SetBitmap(wxBitmap(RenderTextStyleSample(m_sample, std::max(size.x, 16), std::max(size.y, 16))));
}

void Dlg_TEXT_STIL::SelectEntry(int32_t position) {
  // Leaving the current-settings entry keeps what was typed there.
  if (StyleAt(m_currentEntry) == 0) {
    Stil_Text s;
    TextStilListe().Get(0, s);
    ReadFields(s);
    s.name.assign(1, u'-');
    TextStilListe().Set(0, s);
  }
  m_currentEntry = position;
  Stil_Text s;
  if (TextStilListe().Get(StyleAt(position), s) != 0) WriteFields(s);
  if (position >= 0 && position < EntryCount()) m_list->SetSelection(position);
  EnableFields(StyleAt(position) == 0);
  UpdateSample();
}

void Dlg_TEXT_STIL::FontStyleRule(bool on) {
  const bool font = on && GetParInt(kParFont, 1) > 9;
  EnableDlgItem(kParFontStyle, font);
  EnableDlgItem(kFontStyleLabel, font);
}

void Dlg_TEXT_STIL::EnableFields(bool on) {
  m_fieldsOn = on;
  EnableDlgItem(kChangeStyle, !on);
  EnableDlgItem(kDeleteStyle, !on);
  for (const Row& r : kRows) {
    if (r.field == kParAlignment) continue;
    EnableDlgItem(r.field, on);
    EnableDlgItem(r.label, on);
  }
  EnableDlgItem(kDisplayGroup, on);
  for (int32_t id : kDisplayBoxes) EnableDlgItem(id, on);
  FontStyleRule(on);
  if (m_withChecks != 0) ApplyChecks();
}

void Dlg_TEXT_STIL::ApplyChecks() {
  OnFieldCheck(5200);
  if (m_currentEntry == 0)
    for (int32_t id : {5316, 5203, 5204, 5205, 5206, 5317, 5195}) OnFieldCheck(id);
  OnFieldCheck(5207);
}

void Dlg_TEXT_STIL::OnFieldCheck(int32_t id) {
  if (m_withChecks == 0 || (m_currentEntry != 0 && id != 5207)) return;
  const bool on = GetParInt(id, 1) == 2;
  if (id == kDisplayCheck) {
    EnableDlgItem(kDisplayGroup, on);
    for (int32_t box : kDisplayBoxes) EnableDlgItem(box, on);
    return;
  }
  for (const Row& r : kRows) {
    if (r.check != id) continue;
    EnableDlgItem(r.field, on);
    EnableDlgItem(r.label, on);
  }
  if (id == 5200) FontStyleRule(on);
}

void Dlg_TEXT_STIL::OnSelectAll(bool on) {
  for (int32_t id : kChecks) SetParInt(id, on ? 2 : 1);
  if (m_withChecks != 0) ApplyChecks();
}

void Dlg_TEXT_STIL::OnParamChanged(int32_t id) {
  switch (id) {
    case kParFont:
      FontStyleRule(true);
      UpdateSample();
      return;
    case kParScale:
    case kParHeight:
    case kParSlant:
    case kParSpacing:
    case kParLineSpacing:
    case kParExpansion:
    case kParColour:
    case kParFontStyle:
    case 5672:
    case 5673:
    case 5674:
    case 5675:
    case 5676:
      UpdateSample();
      return;
    case 5195:
    case 5200:
    case 5203:
    case 5204:
    case 5205:
    case 5206:
    case 5207:
    case 5316:
    case 5317:
      OnFieldCheck(id);
      return;
    default:
      return;
  }
}

void Dlg_TEXT_STIL::ShowBrowse() {
  m_editMode = 0;
  ShowEnableWnd(m_nameEdit, false);
  ShowEnableWnd(m_list, true);
  if (m_fromMacro == 0)
    for (wxWindow* b : m_styleButtons) ShowEnableWnd(b, true);
  EnableFields(m_currentEntry == 0);
  Layout();
}

void Dlg_TEXT_STIL::OnOkButton() {
  if (m_editMode == 1) {
    const std::u16string name = WxToU16Trimmed(m_nameEdit->GetValue());
    if (name.empty()) return;
    if (TextStilListe().Find(name) >= 0) {
      SetPendingError(kNameTaken, 0, tirk::platform::Utf16ToUtf8(name));
      ShowPendingError(this);
      return;
    }
    Stil_Text s;
    TextStilListe().Get(StyleAt(m_currentEntry), s);
    ReadFields(s);
    s.name = name;
    TextStilListe().Add(s);
    FillList();
    const int32_t position = PositionOf(name);
    m_currentEntry = -1;
    SelectEntry(position >= 0 ? position : 0);
    ShowBrowse();
    return;
  }
  if (m_editMode == 2) {
    Stil_Text s;
    if (TextStilListe().Get(StyleAt(m_currentEntry), s) == 0) return;
    ReadFields(s);
    TextStilListe().Set(StyleAt(m_currentEntry), s);
    ShowBrowse();
    return;
  }
  ApplyShown();
  Finish(kOk);
}

void Dlg_TEXT_STIL::ApplyShown() {
  if (Parameter* flags = FindParameter(kParFontFlags)) flags->SetInt(FontFlags());
  if (Parameter* name = FindParameter(kParStyleName)) {
    const int32_t position = m_currentEntry >= 0 ? m_currentEntry : 0;
    name->SetText(m_list->GetString(static_cast<unsigned>(position)).utf8_string());
  }
  ReleaseParameters(true);
}

void Dlg_TEXT_STIL::OnTakeOver() {
  if (m_editMode != 0) return;
  ApplyShown();
  // The values to come from the picked text belong to no named style.
  if (Parameter* name = FindParameter(kParStyleName)) name->SetText("-");
  Finish(kTakeOver);
}

void Dlg_TEXT_STIL::OnCancelButton() {
  if (m_editMode != 0) {
    ShowBrowse();
    const int32_t position = m_currentEntry;
    m_currentEntry = -1;
    SelectEntry(position);
    return;
  }
  ReleaseParameters(false);
  Finish(kCancel);
}

int32_t WxTextStyleDialogHost::Run(int32_t withChecks) {
  wxWindow* frame = MainWindow();
  Dlg_TEXT_STIL dialog(withChecks, frame, 0);
  return dialog.RunModal();
}
