#include "app/gui/DialogButtons.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxBoxSizer* OkCancel(wxWindow* parent, const wxString& ok, const wxString& cancel, int okId) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* okButton = new wxButton(parent, okId, ok);
  okButton->SetDefault();
  buttons->Add(okButton, 0, wxALL, 4);
  buttons->Add(new wxButton(parent, wxID_CANCEL, cancel), 0, wxALL, 4);
  return buttons;
}
