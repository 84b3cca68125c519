#include "app/DialogHelpers.h"
#include "app/gui/AreaSheets.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/grid/XGridMxN.h"
#include "kernel/hatch_patterns.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxPicker.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/ZusatzTextNames.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kTakeOver = 4033;
constexpr int kPositionAtBar = 11;
constexpr int kStyleFlagsParam = 5481;
constexpr int kDefaultOrderLength = 16;
constexpr const char* kDefaultOrder = "RBAFUV0123456789";
constexpr int kNameLabel = 4268;
constexpr int kList = 4278, kUp = 4279, kDown = 4280;
constexpr int kNamesButton = 1636;
constexpr int kGridPlaceholder = 4568;
constexpr int kOk = 1, kCancel = 2;
// The style flags' check boxes and their bits: proportional, struck
// through, underlined, overlined, framed.


wxString U16(const std::u16string& text) { return FromUtf8(tirk::platform::Utf16ToUtf8(text)); }

wxTextCtrl* Edit(wxWindow* parent, int id, int width = 70) {
  return new wxTextCtrl(parent, ToWxId(id), wxEmptyString, wxDefaultPosition, wxSize(width, -1));
}

// The row text of a label-order character.
wxString OrderRowText(char c) {
  static const std::map<char, int> rows{{'R', 13220}, {'B', 13221}, {'A', 13222},
                                        {'F', 13223}, {'U', 13224}, {'V', 13226}};
  if (const auto it = rows.find(c); it != rows.end()) return TableText(it->second);
  char text[64];
  std::snprintf(text, sizeof text, std::string(tirk::res::Text(13227)).c_str(), c - 48);
  return FromUtf8(text);
}

wxButton* TakeOverButton(wxWindow* page) {
  return new wxButton(page, ToWxId(kTakeOver), FromUtf8("Parameter übernehmen ..."));
}

// The captions of the additional texts; a row without a name is disabled:
// on the data page its value (5520 + i), on the factor page its factor
// (5540 + i) and colour (5530 + i).
void ShowExtraTextNames(wxWindow* page, bool factorPage) {
  for (int i = 0; i < kZusatzTexts; ++i) {
    if (wxWindow* label = page->FindWindow(ToWxId(kNameLabel + i)))
      label->SetLabel(U16(GetZusatzTextLabel(i)) + ":");
    const bool used = HasZusatzTextName(i) != 0;
    const std::vector<int> ids = factorPage ? std::vector<int>{5540 + i, 5530 + i} : std::vector<int>{5520 + i};
    for (int id : ids)
      if (wxWindow* w = page->FindWindow(ToWxId(id))) w->Enable(used);
  }
}

}  // namespace

// ---- pages

void FlachPage::EnsureInit() {
  if (IsBound()) return;
  BindParameters();
  OnInit();
}

void FlachPage::Ok() {
  if (IsBound()) OnOK();
}

wxWindow* FlachPage::Item(int id) const { return FindWindow(ToWxId(id)); }

FlachPpParam::FlachPpParam(wxWindow* book) : FlachPage(book, 1640) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* text = new wxStaticBoxSizer(wxVERTICAL, this, "Text");
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  const auto row = [&](const char* caption, wxWindow* field) {
    grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8(caption)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 0, wxEXPAND);
  };
  row("Maßstab 1:", Edit(this, 5467));
  row("Schriftart:", new wxChoice(this, ToWxId(5466)));
  row("&Schriftschnitt:", new wxChoice(this, ToWxId(5671)));
  grid->AddSpacer(1);
  grid->Add(new wxCheckBox(this, ToWxId(5672), "&Proportional"));
  row("Bündigkeit:", new wxChoice(this, ToWxId(5473)));
  row("Texthöhe:", Edit(this, 5469));
  row("Ausdehnung:", Edit(this, 5480));
  row("Neigung:", Edit(this, 5471));
  row("Zwischenraum:", Edit(this, 5472));
  row("Zeilenabstand:", Edit(this, 5478));
  text->Add(grid, 0, wxALL, 4);
  columns->Add(text, 0, wxALL, 4);

  auto* right = new wxBoxSizer(wxVERTICAL);
  struct Group {
    const char* caption;
    int colour, prefix, unit, decimals;
  };
  for (const Group& g : {Group{"Fläche", 5462, 5460, 5461, 5299}, Group{"Umfang", 5465, 5463, 5464, 5300},
                         Group{"Volumen", 5517, 5515, 5516, 5301}}) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8(g.caption));
    auto* rows = new wxFlexGridSizer(2, 4, 8);
    const auto add = [&](const char* caption, wxWindow* field) {
      rows->Add(new wxStaticText(this, wxID_ANY, FromUtf8(caption)), 0, wxALIGN_CENTER_VERTICAL);
      rows->Add(field, 0, wxEXPAND);
    };
    add("Textfarbe:", new WxPickerButton(this, ToWxId(g.colour)));
    add("Text davor:", Edit(this, g.prefix));
    add("Einheit:", Edit(this, g.unit));
    add("Nachkommastellen:", Edit(this, g.decimals));
    box->Add(rows, 0, wxALL, 2);
    right->Add(box, 0, wxEXPAND | wxBOTTOM, 4);
  }
  auto* number = new wxStaticBoxSizer(wxHORIZONTAL, this, "Raumnummer");
  number->Add(new wxStaticText(this, wxID_ANY, "Text davor:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  number->Add(Edit(this, 5457));
  right->Add(number, 0, wxEXPAND | wxBOTTOM, 4);
  right->Add(TakeOverButton(this), 0, wxALIGN_RIGHT);
  columns->Add(right, 0, wxALL, 4);
  SetSizer(columns);
}

void FlachPpParam::OnInit() {
  // The style bits of the labels into the page's boxes; a box the page does
  // not have is left out.
  TextFlagsToParams(*this, static_cast<uint8_t>(ParInt(kStyleFlagsParam) & 0xFF));
}

void FlachPpParam::OnOK() {
  const int32_t flags = ParamsToTextFlags(*this);
  SetParInt(kStyleFlagsParam, flags);
  if (Parameter* p = FindParameter(kStyleFlagsParam)) p->SetInt(flags);
  ParamPPage::OnOK();
}

FlachPpAnord::FlachPpAnord(wxWindow* book) : FlachPage(book, 1641) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_list = new wxListBox(this, ToWxId(kList), wxDefaultPosition, wxSize(200, 280));
  row->Add(m_list, 1, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(this, ToWxId(kUp), "Nach Oben"), 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, ToWxId(kDown), "Nach Unten"), 0, wxEXPAND | wxBOTTOM, 4);
  buttons->AddStretchSpacer();
  buttons->Add(TakeOverButton(this), 0, wxEXPAND);
  row->Add(buttons, 0, wxEXPAND | wxALL, 4);
  SetSizer(row);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveSelection(-1); }, ToWxId(kUp));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveSelection(1); }, ToWxId(kDown));
}

void FlachPpAnord::OnInit() {
  m_list->Clear();
  const Parameter* p = FindParameter(kParRoomLabelOrder);
  std::string order = p ? p->GetText(0) : std::string();
  if (order.empty()) order = kDefaultOrder;
  m_rowCount = static_cast<int32_t>(std::min<std::size_t>(order.size(), kDefaultOrderLength));
  for (int32_t i = 0; i < m_rowCount; ++i) {
    const char c = order[static_cast<std::size_t>(i)];
    m_list->Append(OrderRowText(c), reinterpret_cast<void*>(static_cast<intptr_t>(c)));
  }
}

void FlachPpAnord::MoveSelection(int by) {
  const int s = m_list->GetSelection();
  const int to = s + by;
  if (s == wxNOT_FOUND || to < 0 || to >= static_cast<int>(m_list->GetCount())) return;
  const wxString text = m_list->GetString(static_cast<unsigned>(s));
  void* data = m_list->GetClientData(static_cast<unsigned>(s));
  m_list->Delete(static_cast<unsigned>(s));
  m_list->Insert(text, static_cast<unsigned>(to), data);
  m_list->SetSelection(to);
}

std::string FlachPpAnord::Order() const {
  std::string order;
  for (unsigned i = 0; i < m_list->GetCount(); ++i)
    order += static_cast<char>(reinterpret_cast<intptr_t>(m_list->GetClientData(i)));
  return order;
}

void FlachPpAnord::OnOK() {
  if (Parameter* p = FindParameter(kParRoomLabelOrder)) p->SetText(Order());
  ParamPPage::OnOK();
}

FlachPpAttrib::FlachPpAttrib(wxWindow* book) : FlachPage(book, 1642) {
  auto* rows = new wxFlexGridSizer(3, 4, 8);
  rows->AddSpacer(1);
  rows->Add(new wxStaticText(this, wxID_ANY, "Faktor"));
  rows->Add(new wxStaticText(this, wxID_ANY, "Textfarbe"));
  struct Row {
    const char* caption;
    int factor, colour;
  };
  for (const Row& r : {Row{"Raumnummer:", 5474, 5458}, Row{"Raumbezeichnung:", 5475, 5459},
                       Row{"Aufbau:", 5476, 5477}}) {
    rows->Add(new wxStaticText(this, wxID_ANY, FromUtf8(r.caption)), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(Edit(this, r.factor));
    rows->Add(new WxPickerButton(this, ToWxId(r.colour)));
  }
  for (int i = 0; i < kZusatzTexts; ++i) {
    rows->Add(new wxStaticText(this, ToWxId(kNameLabel + i), wxString::Format("%d:", i), wxDefaultPosition,
                               wxSize(130, -1)),
              0, wxALIGN_CENTER_VERTICAL);
    rows->Add(Edit(this, 5540 + i));
    rows->Add(new WxPickerButton(this, ToWxId(5530 + i)));
  }
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(rows, 0, wxALL, 4);
  column->Add(TakeOverButton(this), 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizer(column);
}

void FlachPpAttrib::OnInit() { ShowExtraTextNames(this, true); }

FlachPpDaten::FlachPpDaten(wxWindow* book, bool takeOverEnabled) : FlachPage(book, 1635), m_takeOver(takeOverEnabled) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* data = new wxStaticBoxSizer(wxVERTICAL, this, "Daten");
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  struct Row {
    const char* caption;
    int id;
  };
  for (const Row& r : {Row{"Raumnummer:", 5450}, Row{"TopNr.:", 5451}, Row{"Geschoß:", 5452}, Row{"Haus:", 5453},
                       Row{"Nutzung:", 5454}, Row{"Bezeichnung:", 5455}, Row{"Aufbau:", 5456}}) {
    grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8(r.caption)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Edit(this, r.id, 160));
  }
  data->Add(grid, 0, wxALL, 2);
  left->Add(data, 0, wxEXPAND | wxBOTTOM, 4);
  auto* volume = new wxStaticBoxSizer(wxHORIZONTAL, this, "Volumen");
  volume->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Faktor (Höhe):")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  volume->Add(Edit(this, 5518));
  left->Add(volume, 0, wxEXPAND);
  columns->Add(left, 0, wxALL, 4);

  auto* extra = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Zusätzliche Daten"));
  auto* rows = new wxFlexGridSizer(2, 4, 8);
  for (int i = 0; i < kZusatzTexts; ++i) {
    rows->Add(new wxStaticText(this, ToWxId(kNameLabel + i), wxString::Format("%d:", i), wxDefaultPosition,
                               wxSize(130, -1)),
              0, wxALIGN_CENTER_VERTICAL);
    rows->Add(Edit(this, 5520 + i, 220));
  }
  extra->Add(rows, 0, wxALL, 2);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ToWxId(kNamesButton), "Namensvergabe Zusatztexte ..."), 0, wxRIGHT, 4);
  wxButton* takeOver = TakeOverButton(this);
  buttons->Add(takeOver);
  if (!m_takeOver) {
    takeOver->Hide();
    takeOver->Disable();
  }
  extra->Add(buttons, 0, wxALL, 4);
  columns->Add(extra, 0, wxALL, 4);
  SetSizer(columns);
  Bind(wxEVT_BUTTON, &FlachPpDaten::OnNames, this, ToWxId(kNamesButton));
}

void FlachPpDaten::OnInit() { ShowExtraTextNames(this, false); }

void FlachPpDaten::OnNames(wxCommandEvent&) {
  FlachDlgZText names(this);
  if (names.ShowModal() == wxID_OK) names.TakeNames();
  ShowExtraTextNames(this, false);
}

void FlachPpDaten::DisableEdits() {
  for (wxWindow* child : GetChildren())
    if (dynamic_cast<wxTextCtrl*>(child) != nullptr) child->Disable();
}

FlachPpSchraffur::FlachPpSchraffur(wxWindow* book) : FlachPage(book, 1637) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* fields = new wxFlexGridSizer(4, 4, 8);
  fields->Add(new wxStaticText(this, wxID_ANY, "Typ:"), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(Edit(this, 5504));
  fields->Add(new wxStaticText(this, wxID_ANY, "Farbe:"), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(new WxPickerButton(this, ToWxId(5483)));
  fields->Add(new wxStaticText(this, wxID_ANY, "Winkel:"), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(Edit(this, 5505));
  fields->Add(new wxStaticText(this, wxID_ANY, "Skalierung:"), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(Edit(this, 5506));
  column->Add(fields, 0, wxALL, 4);
  int32_t lines = 0, paths = 0, tiles = 0;
  GetHatchPatternCounts(lines, paths, tiles);
  const int highest[3] = {lines - 1, 50 + paths, 100 + tiles};
  m_grid = new XGridSchraffur(this, 7, 6, false, highest, wxSize(7 * 64, 6 * 56));
  m_grid->SetId(ToWxId(kGridPlaceholder));
  column->Add(m_grid, 1, wxEXPAND | wxALL, 4);
  column->Add(TakeOverButton(this), 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizer(column);
  Bind(wxEventTypeTag<wxCommandEvent>(XGridMxN::kItemChosen), [this](wxCommandEvent& e) {
    if (!m_filling && e.GetInt() >= 0) SetParInt(5504, e.GetInt());
  });
}

void FlachPpSchraffur::OnInit() {
  // The grid's own cursor moves while it is filled: they choose nothing.
  const int32_t type = GetParInt(5504, 0);
  m_filling = true;
  m_grid->InitGrid(0, 0);
  m_grid->SelectPatternGroup(0);
  m_filling = false;
  SetParInt(5504, type);
  OnParamChanged(5504);
}

void FlachPpSchraffur::OnParamChanged(int32_t id) {
  if (id != 5504 || m_grid == nullptr) return;
  const int type = GetParInt(5504, 0);
  m_filling = true;
  if (m_grid->SelectItem(type) < 0) m_grid->SelectItem(0);
  m_filling = false;
}

// ---- dialogs

FlachDlgZText::FlachDlgZText(wxWindow* parent) : EnterDialog(parent, 1636, "Bezeichnungen Zusatztexte", false) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* rows = new wxFlexGridSizer(2, 4, 8);
  for (int i = 0; i < kZusatzTexts; ++i) {
    rows->Add(new wxStaticText(this, wxID_ANY, wxString::Format("Bezeichnung Zusatztext %d :", i)), 0,
              wxALIGN_CENTER_VERTICAL);
    wxTextCtrl* edit = Edit(this, kNameLabel + i, 160);
    edit->SetMaxLength(kZusatzTextNameChars);
    if (HasZusatzTextName(i)) edit->SetValue(U16(ZusatzTextNames()[static_cast<std::size_t>(i)].name));
    rows->Add(edit);
  }
  column->Add(rows, 0, wxALL, 6);
  column->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT | wxALL, 2);
  SetSizerAndFit(column);
}

void FlachDlgZText::TakeNames() {
  for (int i = 0; i < kZusatzTexts; ++i)
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(ToWxId(kNameLabel + i))))
      SetZusatzTextName(i, tirk::platform::Utf8ToUtf16(edit->GetValue().utf8_string()));
}

Dlg_FLACH_Uebernahme::Dlg_FLACH_Uebernahme(wxWindow* parent, int32_t flags)
    : EnterDialog(parent, 1659, FromUtf8("Übernahme Flächenparameter"), false) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  struct Box {
    int id;
    const char* text;
    int32_t bit;
  };
  for (const Box& b : {Box{4407, "Flächenparameter", 1}, Box{4408, "Flächendaten", 2}, Box{4409, "FlächenSchraffur", 4}}) {
    auto* box = new wxCheckBox(this, ToWxId(b.id), FromUtf8(b.text));
    box->SetValue((flags & b.bit) != 0);
    column->Add(box, 0, wxALL, 4);
  }
  column->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT | wxALL, 2);
  SetSizerAndFit(column);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kPositionAtBar, this, 1659);
  });
}

int32_t Dlg_FLACH_Uebernahme::Flags() const {
  int32_t flags = 0;
  const int ids[3] = {4407, 4408, 4409};
  for (int i = 0; i < 3; ++i)
    if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(ToWxId(ids[i]))); box && box->GetValue()) flags |= 1 << i;
  return flags;
}

// ---- sheets

int& FlachRememberedPage(int32_t sheet) {
  static std::map<int32_t, int> pages;
  return pages[sheet];
}

FlachSheet::FlachSheet(wxWindow* parent, int32_t sheet, int32_t readOnly) : m_sheet(sheet) {
  const int title = sheet == 1638 ? 13216 : sheet == 1639 ? 13217 : sheet == 1637 ? 13218 : 13209;
  Create(parent, ToWxId(sheet), TableText(title));
  CreateButtons(wxOK | wxCANCEL);
  wxBookCtrlBase* book = GetBookCtrl();
  if (sheet == 1638 || sheet == 1639) {
    AddPage(new FlachPpParam(book), "Parameter");
    AddPage(new FlachPpAnord(book), "Text-Anordnung");
    AddPage(new FlachPpAttrib(book), "Textfaktoren, -farben");
  }
  if (sheet == 1638 || sheet == 1635) AddPage(new FlachPpDaten(book, sheet == 1638), "Daten");
  if (sheet == 1638 || sheet == 1637) AddPage(new FlachPpSchraffur(book), "Schraffur");
  LayoutDialog();
  ShowPagesOnDemand(FlachRememberedPage(sheet), [this](int page) { PageAt(page)->EnsureInit(); });
  if (readOnly != 0)
    if (auto* data = dynamic_cast<FlachPpDaten*>(PageAt(0))) data->DisableEdits();
  Bind(wxEVT_BUTTON, &FlachSheet::OnOk, this, wxID_OK);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        RememberPage();
        EndModal(kTakeOver);
      },
      ToWxId(kTakeOver));
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent()))
      frame->PositionDialog(kPositionAtBar, this, m_sheet == 1635 ? 0 : 1637);
  });
}

void FlachSheet::AddPage(FlachPage* page, const wxString& caption) {
  GetBookCtrl()->AddPage(page, FromUtf8(caption.utf8_string()));
  m_pages.push_back(page);
}

void FlachSheet::PressOk() {
  RememberPage();
  for (FlachPage* page : m_pages) page->Ok();
}

void FlachSheet::OnOk(wxCommandEvent& e) {
  if (OkTakesFocusFirst(this, m_focused)) return;
  PressOk();
  e.Skip();
}

// ---- the host

int32_t WxAreaDialogHost::RunParameterSheet(int32_t sheet) {
  FlachSheet dialog(m_frame, sheet);
  const int result = dialog.ShowModal();
  return result == kTakeOver ? kTakeOver : result == wxID_OK ? kOk : kCancel;
}

int32_t WxAreaDialogHost::RunRoomDataSheet(int32_t readOnly) {
  FlachSheet dialog(m_frame, 1635, readOnly);
  return dialog.ShowModal() == wxID_OK ? kOk : kCancel;
}

int32_t WxAreaDialogHost::RunTakeOverChoice(int32_t& flags) {
  Dlg_FLACH_Uebernahme dialog(m_frame, flags);
  if (dialog.ShowModal() != wxID_OK) return kCancel;
  flags = dialog.Flags();
  return kOk;
}
