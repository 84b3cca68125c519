#include "app/gui/DlgTextEdit1.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

bool RunTextDialog(wxWindow* parent, const char* title, bool multiLine, std::u16string& text) {
  wxDialog dialog(parent, wxID_ANY, wxString::FromUTF8(title), wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  wxString initial;
  for (char16_t c : text) initial += wxUniChar(static_cast<unsigned>(c));
  auto* edit = new wxTextCtrl(&dialog, wxID_ANY, initial, wxDefaultPosition,
                              multiLine ? wxSize(420, 160) : wxSize(420, -1),
                              multiLine ? (wxTE_MULTILINE | wxHSCROLL) : 0);
  edit->SetName(wxString::FromUTF8(title));
  sizer->Add(edit, 1, wxEXPAND | wxALL, 8);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  dialog.SetSizerAndFit(sizer);
  edit->SetFocus();
  if (dialog.ShowModal() != wxID_OK) return false;
  const wxString value = edit->GetValue();
  text.clear();
  for (const wxUniChar c : value) {
    const unsigned long v = c.GetValue();
    if (v <= 0xFFFF) text.push_back(static_cast<char16_t>(v));
  }
  return true;
}

}  // namespace

bool WxTextEditHost::EditText(std::u16string& text) {
  text.clear();
  return RunTextDialog(m_parent, "Texteingabe", true, text);
}

bool WxTextEditHost::EditLine(std::u16string& text) { return RunTextDialog(m_parent, "Text editieren", false, text); }
