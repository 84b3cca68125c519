#include "app/gui/DialogButtons.h"

#include "app/gui/WxText.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

wxBoxSizer* OkCancel(wxWindow* parent, const wxString& ok, const wxString& cancel, int okId) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* okButton = new wxButton(parent, okId, ok);
  okButton->SetDefault();
  buttons->Add(okButton, 0, wxALL, 4);
  buttons->Add(new wxButton(parent, wxID_CANCEL, cancel), 0, wxALL, 4);
  return buttons;
}

ButtonRow::ButtonRow(wxWindow* parent) : m_parent(parent), m_sizer(new wxBoxSizer(wxHORIZONTAL)) {}

wxButton* ButtonRow::operator()(int id, const char* text) {
  auto* button = new wxButton(m_parent, id, FromUtf8(text));
  if (m_empty) button->SetDefault();
  m_empty = false;
  m_sizer->Add(button, 0, wxALL, 2);
  return button;
}

void EndDialogWith(wxDialog* dialog, int result) {
  if (dialog->IsModal()) {
    dialog->EndModal(result);
  } else {
    dialog->SetReturnCode(result);
    dialog->Hide();
  }
}

bool OkTakesFocusFirst(wxDialog* dialog, bool& focused) {
  wxWindow* ok = dialog->FindWindow(wxID_OK);
  if (!ok || focused || wxWindow::FindFocus() == ok) return false;
  focused = true;
  ok->SetFocus();
  dialog->CallAfter([dialog] {
    wxCommandEvent again(wxEVT_BUTTON, wxID_OK);
    again.SetEventObject(dialog);
    dialog->ProcessWindowEvent(again);
  });
  return true;
}
