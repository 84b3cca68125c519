#pragma once

#include "params/ParamTarget.h"

#include <wx/event.h>

class wxWindow;

// A message that a parameter control posts to a window (the parameter
// view, the frame, a dialog that holds the control): WM_USER+1 with a
// changed parameter, WM_USER+2 with a command for a control, or a command.
class ParamMessageEvent : public wxEvent {
 public:
  ParamMessageEvent(uint32_t message, intptr_t wParam, intptr_t lParam);
  wxEvent* Clone() const override { return new ParamMessageEvent(*this); }
  uint32_t message;
  intptr_t wParam;
  intptr_t lParam;
};

wxDECLARE_EVENT(EVT_PARAM_MESSAGE, ParamMessageEvent);

// Posts messages to a wx window through its event queue and gives it the
// focus.
class WxParamWindow : public ParamWindow {
 public:
  explicit WxParamWindow(wxWindow* window, bool isFrame = false) : m_window(window), m_isFrame(isFrame) {}
  bool Post(uint32_t message, intptr_t wParam, intptr_t lParam) override;
  void Focus() override;
  bool IsFrameWithDocument() override;
  // Whether the frame has an active document; until the document exists
  // the frame says so itself.
  void SetHasDocument(bool on) { m_hasDocument = on; }
  wxWindow* Window() const { return m_window; }

 private:
  wxWindow* m_window;
  bool m_isFrame;
  bool m_hasDocument = true;
};

// Posts a message to a window; false without one.
bool PostParamMessage(wxWindow* window, uint32_t message, intptr_t wParam, intptr_t lParam);
