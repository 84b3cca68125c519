#include "params/gui/WxParamWindow.h"

#include <wx/window.h>

wxDEFINE_EVENT(EVT_PARAM_MESSAGE, ParamMessageEvent);

ParamMessageEvent::ParamMessageEvent(uint32_t message, intptr_t wParam, intptr_t lParam)
    : wxEvent(0, EVT_PARAM_MESSAGE), message(message), wParam(wParam), lParam(lParam) {}

bool PostParamMessage(wxWindow* window, uint32_t message, intptr_t wParam, intptr_t lParam) {
  if (!window) return false;
  wxQueueEvent(window, new ParamMessageEvent(message, wParam, lParam));
  return true;
}

bool WxParamWindow::Post(uint32_t message, intptr_t wParam, intptr_t lParam) {
  return PostParamMessage(m_window, message, wParam, lParam);
}

void WxParamWindow::Focus() {
  if (m_window) m_window->SetFocus();
}

bool WxParamWindow::IsFrameWithDocument() { return m_window && m_isFrame && m_hasDocument; }
