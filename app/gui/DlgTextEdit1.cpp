#include "app/gui/DlgTextEdit1.h"

#include <cwctype>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include "app/gui/CMainFrame.h"
#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"

namespace {

constexpr int kTextInput = 1663, kTextLine = 1664;
constexpr int32_t kParCapitals = 5183;
// The main frame's placement at the top left of the drawing area.
constexpr int kPositionAtDrawingArea = 4;

wxString ToWx(const std::u16string& s) {
  wxString out;
  for (char16_t c : s) out += wxUniChar(static_cast<unsigned>(c));
  return out;
}

std::u16string FromWx(const wxString& s) {
  std::u16string out;
  for (const wxUniChar c : s)
    if (c.GetValue() <= 0xFFFF) out.push_back(static_cast<char16_t>(c.GetValue()));
  return out;
}

}  // namespace

void TextEdit::Attach(wxTextCtrl* edit) {
  m_edit = edit;
  if (!edit) return;
  edit->Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
    const wxChar c = e.GetUnicodeKey();
    if (m_capitals && c >= 32 && !e.ControlDown() && !e.AltDown()) {
      const wxChar upper = static_cast<wxChar>(std::towupper(static_cast<wint_t>(c)));
      if (upper != c) {
        m_edit->WriteText(wxString(upper));
        return;
      }
    }
    e.Skip();
  });
}

DlgTextEdit::DlgTextEdit(int templateId, wxWindow* parent, const char* caption, bool multiLine, bool enterIsOk)
    : EnterDialog(parent, templateId, wxString::FromUTF8(caption), enterIsOk,
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  SetPlacementKey(templateId, true);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_editCtrl = new wxTextCtrl(this, ToWxId(kEditId), wxString(), wxDefaultPosition,
                              multiLine ? wxSize(240, 100) : wxSize(330, -1),
                              multiLine ? (wxTE_MULTILINE | wxHSCROLL) : 0);
  m_editCtrl->SetName(wxString::FromUTF8(caption));
  row->Add(m_editCtrl, 1, wxEXPAND | wxALL, 7);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* ok = new wxButton(this, wxID_OK, "&OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxBOTTOM, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Abbrechen"));
  row->Add(buttons, 0, wxTOP | wxRIGHT, 7);
  SetSizerAndFit(row);
  if (!multiLine) {
    // Only wider: no taller than at the start.
    const wxSize start = GetSize();
    SetMinSize(start);
    SetMaxSize(wxSize(-1, start.y));
  }
}

void DlgTextEdit::PrepareDialog() {
  if (m_atDrawingArea)
    PositionOnMainFrame(kPositionAtDrawingArea, this, PlacementKey());
  InitPlacement();
  m_edit.Attach(m_editCtrl);
  if (m_capitalsFromParameters) m_edit.SetCapitals(ParInt(kParCapitals) == 2);
  m_editCtrl->SetFocus();
}

int DlgTextEdit::ShowModal() {
  m_editCtrl->ChangeValue(ToWx(text));
  m_editCtrl->SetInsertionPointEnd();
  PrepareDialog();
  const int result = EnterDialog::ShowModal();
  if (result == wxID_OK) text = FromWx(m_editCtrl->GetValue());
  return result;
}

DlgTextEdit1::DlgTextEdit1(int templateId, wxWindow* parent)
    : DlgTextEdit(templateId, parent, "Texteingabe", true, false) {}

DlgTextEdit2::DlgTextEdit2(int templateId, wxWindow* parent)
    : DlgTextEdit(templateId, parent, "Text editieren", false, false) {}

DlgTextEditMakro::DlgTextEditMakro(int templateId, wxWindow* parent)
    : DlgTextEdit(templateId, parent, "Text editieren", false, true) {
  m_atDrawingArea = false;
  m_capitalsFromParameters = false;
}

void DlgTextEditMakro::PrepareDialog() {
  if (!caption.empty()) SetTitle(ToWx(caption));
  InitPlacement();
  Edit()->SetFocus();
}

bool WxTextEditHost::EditText(std::u16string& text) {
  DlgTextEdit1 dialog(kTextInput, m_parent);
  if (dialog.ShowModal() != wxID_OK) return false;
  text = dialog.text;
  return true;
}

bool WxTextEditHost::EditLine(std::u16string& text) {
  DlgTextEdit2 dialog(kTextLine, m_parent);
  dialog.text = text;
  if (dialog.ShowModal() != wxID_OK) return false;
  text = dialog.text;
  return true;
}
