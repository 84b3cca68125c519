#include "params/gui/ParamPPage.h"

#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/gui/ParamDialog.h"
#include "params/gui/WxParamWindow.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <cmath>

ParamPPage::ParamPPage(wxWindow* book, int templateId, bool onCopies)
    : wxPanel(book, ToWxId(templateId)), m_binding(onCopies) {
  Bind(EVT_PARAM_MESSAGE, &ParamPPage::OnParamMessage, this);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) { OnKey(e); });
}

ParamPPage::~ParamPPage() { ReleaseParameters(false); }

void ParamPPage::BindParameters() {
  if (m_bound) return;
  m_bound = true;
  BindChildControls(*this, m_binding, m_controls);
}

void ParamPPage::ReleaseParameters(bool apply) { ReleaseChildControls(m_binding, m_controls, apply); }

void ParamPPage::OnOK() { m_binding.ApplyCopies(); }

int32_t ParamPPage::SetParInt(int32_t id, int32_t value) {
  Parameter* p = m_binding.Working(id);
  return p ? p->SetInt(value) : 0;
}

int32_t ParamPPage::IsIntChanged(int32_t id) const {
  const Parameter* page = m_binding.Working(id);
  const Parameter* document = FindParameter(id);
  return page && document && page->GetInt() != document->GetInt() ? 1 : 0;
}

int32_t ParamPPage::IsDoubleChanged(int32_t id) const {
  const Parameter* document = FindParameter(id);
  if (document && std::isnan(document->GetDouble())) return 1;
  const Parameter* page = m_binding.Working(id);
  if (!page || !document) return 0;
  const double value = page->GetDouble();
  return std::isnan(value) || value != document->GetDouble() ? 1 : 0;
}

void ParamPPage::OnParamMessage(ParamMessageEvent& e) {
  if (const int32_t id = ChangedParamId(e)) OnParamChanged(id);
}

void ParamPPage::OnKey(wxKeyEvent& e) {
  const int key = e.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    wxWindow* focus = wxWindow::FindFocus();
    auto* edit = dynamic_cast<wxTextCtrl*>(focus);
    if (edit && !edit->IsMultiLine()) {
      focus->Navigate(wxNavigationKeyEvent::IsForward);
      return;
    }
    if (dynamic_cast<wxListBox*>(focus)) return;
  }
  e.Skip();
}

void ParamPPageF7::OnKey(wxKeyEvent& e) {
  if (e.GetKeyCode() == WXK_F7 && TakeOverCommandId() != 0)
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, ToWxId(TakeOverCommandId())));
  ParamPPage::OnKey(e);
}
