#include "app/gui/library/AttributeDialogs.h"
#include "app/gui/DialogButtons.h"

#include "app/ErrorReport.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "model/attributes/BlockAttrTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <utility>

namespace {

constexpr int kDefineTemplate = 1643, kValuesTemplate = 1644;
constexpr int kPositionAtBar = 11;
constexpr int kNameEdit = 4300, kPromptEdit = 4310, kValueEdit = 4320, kConstantBox = 4330, kVisibleBox = 4340;
constexpr int kPrev = 4292, kNext = 4291;
constexpr int kLibraryText = 5600, kSymbolText = 5601;
constexpr int kPages = 10;
constexpr int kSnapshot = 1;
constexpr int kAttrTextMax = BlockAttrDef::kTextUnits - 1;

void PlaceAtBar(wxDialog& dialog, int templateId) {
  if (auto* frame = dynamic_cast<CMainFrame*>(dialog.GetParent())) frame->PositionDialog(kPositionAtBar, &dialog, templateId);
}

std::u16string Cut(std::u16string text) {
  if (text.size() > static_cast<std::size_t>(kAttrTextMax)) text.resize(static_cast<std::size_t>(kAttrTextMax));
  return text;
}

// The edit's text without white space at its ends, shown again.
void TrimShown(wxTextCtrl* edit) {
  const std::u16string text = WxToU16Trimmed(edit->GetValue());
  if (WxFromU16(text) != edit->GetValue()) edit->ChangeValue(WxFromU16(text));
}

wxString ParamText(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? FromUtf8(p->GetText(0)) : wxString();
}

// The row of the page and dialog buttons, bound to the dialog's turning of
// the pages, OK and Cancel; closing the window is Cancel too.
template <class Dialog>
wxBoxSizer* PageButtons(Dialog* dialog, wxButton*& prev, wxButton*& next) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  prev = new wxButton(dialog, ToWxId(kPrev), "- << -");
  next = new wxButton(dialog, ToWxId(kNext), "- >> -");
  auto* ok = new wxButton(dialog, wxID_OK, FromUtf8("&OK"));
  ok->SetDefault();
  buttons->Add(prev, 0, wxALL, 2);
  buttons->Add(next, 0, wxALL, 2);
  buttons->AddStretchSpacer();
  buttons->Add(ok, 0, wxALL, 2);
  buttons->Add(new wxButton(dialog, wxID_CANCEL, FromUtf8("&Abbrechen")), 0, wxALL, 2);
  dialog->Bind(wxEVT_BUTTON, [dialog](wxCommandEvent&) { dialog->OnPagePrev(); }, ToWxId(kPrev));
  dialog->Bind(wxEVT_BUTTON, [dialog](wxCommandEvent&) { dialog->OnPageNext(); }, ToWxId(kNext));
  dialog->Bind(wxEVT_BUTTON, [dialog](wxCommandEvent&) { dialog->OnOkButton(); }, wxID_OK);
  dialog->Bind(wxEVT_BUTTON, [dialog](wxCommandEvent&) { dialog->OnCancelButton(); }, wxID_CANCEL);
  dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->OnCancelButton(); });
  return buttons;
}

}  // namespace

// ---------------------------------------------------------------------------

Dlg_Bibl_Attrib::Dlg_Bibl_Attrib(wxWindow* parent)
    : EnterDialog(parent, kDefineTemplate, FromUtf8("Definition der Attribute eines Bibliothekssymbols"), false) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(5, 2, 4);
  grid->AddGrowableCol(0, 2);
  grid->AddGrowableCol(1, 3);
  grid->AddGrowableCol(2, 3);
  for (const char* caption : {"Bezeichnung", "Abfragetext", "Wert (Voreinstellung)", "Konst.", "Sicht."})
    grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8(caption)));
  const int width = ConvertDialogToPixels(wxSize(90, 0)).x;
  for (int r = 0; r < kRows; ++r) {
    m_name[r] = new wxTextCtrl(this, ToWxId(kNameEdit + r), wxEmptyString, wxDefaultPosition, wxSize(width, -1));
    m_prompt[r] = new wxTextCtrl(this, ToWxId(kPromptEdit + r), wxEmptyString, wxDefaultPosition,
                                 wxSize(width * 3 / 2, -1));
    m_value[r] = new wxTextCtrl(this, ToWxId(kValueEdit + r), wxEmptyString, wxDefaultPosition,
                                wxSize(width * 3 / 2, -1));
    m_constant[r] = new wxCheckBox(this, ToWxId(kConstantBox + r), "K");
    m_visible[r] = new wxCheckBox(this, ToWxId(kVisibleBox + r), "S");
    for (wxWindow* w : {static_cast<wxWindow*>(m_name[r]), static_cast<wxWindow*>(m_prompt[r]),
                        static_cast<wxWindow*>(m_value[r])})
      grid->Add(w, 1, wxEXPAND);
    grid->Add(m_constant[r], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_visible[r], 0, wxALIGN_CENTER_VERTICAL);
    m_name[r]->Bind(wxEVT_KILL_FOCUS, [this, r](wxFocusEvent& e) {
      OnNameKillFocus(r);
      e.Skip();
    });
    for (wxTextCtrl* edit : {m_prompt[r], m_value[r]})
      edit->Bind(wxEVT_KILL_FOCUS, [this, edit](wxFocusEvent& e) {
        OnTextKillFocus(edit);
        e.Skip();
      });
  }
  rows->Add(grid, 1, wxEXPAND | wxALL, 6);
  rows->Add(PageButtons(this, m_prev, m_next), 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(rows);
  PlaceAtBar(*this, kDefineTemplate);
  BlockAttrSaveSlot(kSnapshot);
  ShowPage();
}

void Dlg_Bibl_Attrib::ShowPage() {
  for (int r = 0; r < kRows; ++r) {
    BlockAttrDef record;
    BlockAttrGet(10 * m_page + r, record);
    for (auto [edit, text] : {std::pair{m_name[r], record.name}, {m_prompt[r], record.prompt},
                              {m_value[r], record.value}}) {
      edit->SetMaxLength(kAttrTextMax);
      edit->ChangeValue(WxFromU16(std::u16string(text)));
    }
    m_constant[r]->SetValue((record.flags & kBlockAttrConstant) != 0);
    const bool ownText = record.textObject > 0;
    m_visible[r]->SetValue(ownText && (record.flags & kBlockAttrHidden) == 0);
    m_visible[r]->Enable(ownText);
  }
  m_prev->Enable(m_page > 0);
  m_next->Enable(m_page < kPages - 1);
}

void Dlg_Bibl_Attrib::SavePage() {
  for (int r = 0; r < kRows; ++r) {
    const int32_t i = 10 * m_page + r;
    BlockAttrDef record;
    BlockAttrGet(i, record);
    record.SetName(WxToU16Trimmed(m_name[r]->GetValue()));
    record.SetPrompt(WxToU16Trimmed(m_prompt[r]->GetValue()));
    record.SetValue(WxToU16Trimmed(m_value[r]->GetValue()));
    record.flags =
        (m_constant[r]->GetValue() ? kBlockAttrConstant : 0) | (m_visible[r]->GetValue() ? 0 : kBlockAttrHidden);
    BlockAttrSet(i, record);
  }
}

void Dlg_Bibl_Attrib::OnPagePrev() {
  if (m_page <= 0) return;
  SavePage();
  --m_page;
  ShowPage();
}

void Dlg_Bibl_Attrib::OnPageNext() {
  if (m_page >= kPages - 1) return;
  SavePage();
  ++m_page;
  ShowPage();
}

void Dlg_Bibl_Attrib::OnNameKillFocus(int row) {
  const std::u16string text = WxToU16Trimmed(m_name[row]->GetValue());
  if (m_prompt[row]->GetValue().empty()) m_prompt[row]->ChangeValue(WxFromU16(text));
  m_name[row]->ChangeValue(WxFromU16(tirk::platform::Utf16ToUpper(text)));
}

void Dlg_Bibl_Attrib::OnTextKillFocus(wxTextCtrl* edit) { TrimShown(edit); }

void Dlg_Bibl_Attrib::OnOkButton() {
  SavePage();
  if (BlockAttrCheckNames() == 0) {
    ShowPendingError(this);
    return;
  }
  SavePlacement();
  EndDialogWith(this, wxID_OK);
}

void Dlg_Bibl_Attrib::OnCancelButton() {
  BlockAttrRestoreSlot(kSnapshot);
  EndDialogWith(this, wxID_CANCEL);
}

// ---------------------------------------------------------------------------

Dlg_Bibl_Attribneu::Dlg_Bibl_Attribneu(wxWindow* parent)
    : EnterDialog(parent, kValuesTemplate, FromUtf8("Attribute Bibliothekssymbol"), false) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* names = new wxBoxSizer(wxHORIZONTAL);
  names->Add(new wxStaticText(this, ToWxId(kLibraryText), FromUtf8("Bibliothek")), 1, wxALL, 4);
  names->Add(new wxStaticText(this, ToWxId(kSymbolText), FromUtf8("Symbol")), 1, wxALL, 4);
  rows->Add(names, 0, wxEXPAND | wxALL, 2);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Attribute"));
  auto* grid = new wxFlexGridSizer(2, 2, 8);
  grid->AddGrowableCol(1, 1);
  const int width = ConvertDialogToPixels(wxSize(100, 0)).x;
  for (int r = 0; r < kRows; ++r) {
    char label[16];
    std::snprintf(label, sizeof label, "Frage%02d", r + 1);
    m_prompt[r] = new wxStaticText(this, ToWxId(kPromptEdit + r), label, wxDefaultPosition, wxSize(width, -1),
                                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    m_value[r] = new wxTextCtrl(this, ToWxId(kValueEdit + r), wxEmptyString, wxDefaultPosition, wxSize(width, -1));
    grid->Add(m_prompt[r], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_value[r], 1, wxEXPAND);
    wxTextCtrl* edit = m_value[r];
    edit->Bind(wxEVT_KILL_FOCUS, [this, edit](wxFocusEvent& e) {
      OnValueKillFocus(edit);
      e.Skip();
    });
  }
  box->Add(grid, 1, wxEXPAND | wxALL, 4);
  rows->Add(box, 1, wxEXPAND | wxALL, 4);
  rows->Add(PageButtons(this, m_prev, m_next), 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(rows);
  PlaceAtBar(*this, kValuesTemplate);
  if (wxWindow* w = FindWindow(ToWxId(kLibraryText))) w->SetLabel(ParamText(kLibraryText));
  if (wxWindow* w = FindWindow(ToWxId(kSymbolText))) w->SetLabel(ParamText(kSymbolText));
  BlockAttrSaveSlot(kSnapshot);
  ShowPage();
}

void Dlg_Bibl_Attribneu::ShowPage() {
  for (int r = 0; r < kRows; ++r) {
    BlockAttrDef record;
    if (BlockAttrGet(10 * m_page + r, record)) {
      m_prompt[r]->SetLabelText(WxFromU16(std::u16string(record.prompt)));
      m_value[r]->SetMaxLength(kAttrTextMax);
      m_value[r]->ChangeValue(WxFromU16(std::u16string(record.value)));
      m_value[r]->Show();
      m_value[r]->Enable((record.flags & kBlockAttrConstant) == 0);
    } else {
      m_prompt[r]->SetLabelText(" ");
      m_value[r]->Hide();
    }
  }
  BlockAttrDef following;
  m_next->Enable(BlockAttrGet(10 * m_page + 10, following) != 0);
  m_prev->Enable(m_page > 0);
  Layout();
}

void Dlg_Bibl_Attribneu::SaveValues() {
  for (int r = 0; r < kRows; ++r) {
    // A row without a prompt ends the page's values.
    if (m_prompt[r]->GetLabelText().empty()) break;
    const int32_t i = 10 * m_page + r;
    if (i < BlockAttrCount()) BlockAttrSetValue(i, Cut(WxToU16(m_value[r]->GetValue())));
  }
}

void Dlg_Bibl_Attribneu::OnPagePrev() {
  if (m_page <= 0) return;
  SaveValues();
  --m_page;
  ShowPage();
}

void Dlg_Bibl_Attribneu::OnPageNext() {
  SaveValues();
  ++m_page;
  ShowPage();
}

void Dlg_Bibl_Attribneu::OnValueKillFocus(wxTextCtrl* edit) { TrimShown(edit); }

void Dlg_Bibl_Attribneu::OnOkButton() {
  SaveValues();
  EndDialogWith(this, wxID_OK);
}

void Dlg_Bibl_Attribneu::OnCancelButton() {
  BlockAttrRestoreSlot(kSnapshot);
  EndDialogWith(this, wxID_CANCEL);
}
