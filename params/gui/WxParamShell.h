#pragma once

#include "params/ParamTarget.h"
#include "params/gui/WxParamWindow.h"

#include <memory>

// The application shell as the parameter module sees it: the main frame and
// its active view as wx windows. The view handles the messages that
// parameter controls post to it (OrvEingabe::OnParamChanged and
// OnCommandNotify); the command manager is reached through InputParameter.
class WxParamShell : public ParamShell {
 public:
  void SetMainFrame(wxWindow* frame);
  void SetActiveView(wxWindow* view);
  ParamWindow* MainFrame() override { return m_frame.get(); }
  ParamWindow* ActiveView() override { return m_view.get(); }

 private:
  void OnViewMessage(ParamMessageEvent& e);
  std::unique_ptr<WxParamWindow> m_frame;
  std::unique_ptr<WxParamWindow> m_view;
};
