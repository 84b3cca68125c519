#include "params/gui/ParamDialog.h"

#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxParamWindow.h"

#include <wx/button.h>

ParamDialog::ParamDialog(wxWindow* parent, int templateId, const wxString& title, bool onCopies, bool f7)
    : wxDialog(parent, ToWxId(templateId), title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxWANTS_CHARS),
      m_binding(onCopies),
      m_f7(f7) {
  Bind(wxEVT_INIT_DIALOG, &ParamDialog::OnInit, this);
  Bind(wxEVT_BUTTON, &ParamDialog::OnOk, this, wxID_OK);
  Bind(EVT_PARAM_MESSAGE, &ParamDialog::OnParamMessage, this);
  Bind(wxEVT_CHAR_HOOK, &ParamDialog::OnCharHook, this);
}

ParamDialog::~ParamDialog() { ReleaseParameters(false); }

void ParamDialog::BindParameters() {
  for (wxWindow* child : GetChildren()) {
    auto control = std::make_unique<WxParamControl>(child);
    if (ParamInput* input = m_binding.Bind(control.get())) {
      control->Attach(input);
      m_controls.push_back(std::move(control));
    }
  }
  m_binding.RefreshAll();
}

void ParamDialog::ReleaseParameters(bool apply) {
  for (auto& c : m_controls) c->Attach(nullptr);
  m_binding.Release(apply);
  m_controls.clear();
}

void ParamDialog::EnableDlgItem(int id, bool on) {
  if (wxWindow* w = FindWindow(ToWxId(id))) w->Enable(on);
}

void ParamDialog::OnInit(wxInitDialogEvent& e) {
  BindParameters();
  e.Skip();
}

void ParamDialog::OnOk(wxCommandEvent& e) {
  // The field that has the focus takes its pending text first.
  wxWindow* ok = FindWindow(wxID_OK);
  if (ok && ok->IsShown() && wxWindow::FindFocus() != ok) {
    ok->SetFocus();
    CallAfter([this] {
      wxCommandEvent again(wxEVT_BUTTON, wxID_OK);
      again.SetEventObject(this);
      ProcessWindowEvent(again);
    });
    return;
  }
  ReleaseParameters(true);
  e.Skip();  // ends the dialog with OK
}

void ParamDialog::OnParamMessage(ParamMessageEvent& e) {
  if (e.message != kMsgParamChanged) return;
  int32_t id = static_cast<int32_t>(e.wParam);
  if (IsOptionId(id)) {
    const int32_t owner = GetParOwnerId(id);
    if (owner != 0) id = owner;
  }
  OnParamChanged(id);
}

void ParamDialog::OnCharHook(wxKeyEvent& e) {
  if (m_f7 && e.GetKeyCode() == WXK_F7 && TakeOverCommandId() != 0) {
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, ToWxId(TakeOverCommandId())));
  }
  e.Skip();
}
