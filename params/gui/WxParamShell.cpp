#include "params/gui/WxParamShell.h"

#include "params/ParamRegistry.h"

#include <wx/window.h>

void WxParamShell::SetMainFrame(wxWindow* frame) {
  m_frame = frame ? std::make_unique<WxParamWindow>(frame, true) : nullptr;
}

void WxParamShell::SetActiveView(wxWindow* view) {
  if (m_view && m_view->Window()) m_view->Window()->Unbind(EVT_PARAM_MESSAGE, &WxParamShell::OnViewMessage, this);
  m_view = view ? std::make_unique<WxParamWindow>(view) : nullptr;
  if (view) view->Bind(EVT_PARAM_MESSAGE, &WxParamShell::OnViewMessage, this);
}

void WxParamShell::OnViewMessage(ParamMessageEvent& e) {
  if (e.message == kMsgParamChanged) {
    OnParamChanged(static_cast<int32_t>(e.wParam));
  } else {
    e.Skip();
  }
}
