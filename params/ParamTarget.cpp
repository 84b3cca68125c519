#include "params/ParamTarget.h"

namespace {

ParamShell g_baseShell;
ParamShell* g_shell = &g_baseShell;
ParamWindow* g_paramFrame = nullptr;
ParamWindow* g_paramView = nullptr;

ParamWindow* Frame() { return g_paramFrame ? g_paramFrame : g_shell->MainFrame(); }

}  // namespace

ParamShell& GetParamShell() { return *g_shell; }

ParamShell* SetParamShell(ParamShell* shell) {
  ParamShell* previous = g_shell;
  g_shell = shell ? shell : &g_baseShell;
  return previous == &g_baseShell ? nullptr : previous;
}

ParamWindow* SetParamFrame(ParamWindow* frame) {
  ParamWindow* previous = g_paramFrame;
  g_paramFrame = frame;
  return previous;
}

ParamWindow* SetParamView(ParamWindow* view) {
  ParamWindow* previous = g_paramView;
  g_paramView = view;
  return previous;
}

void FocusParamFrame() {
  if (ParamWindow* frame = Frame()) frame->Focus();
}

int32_t PostToParamFrame(uint32_t message, intptr_t wParam, intptr_t lParam) {
  ParamWindow* frame = Frame();
  return frame && frame->Post(message, wParam, lParam) ? 1 : 0;
}

int32_t ParamFrameHasDocument() {
  ParamWindow* frame = Frame();
  return frame && frame->IsFrameWithDocument() ? 1 : 0;
}

ParamWindow* GetParamView() { return g_paramView ? g_paramView : g_shell->ActiveView(); }

int32_t PostToActiveView(uint32_t message, intptr_t wParam, intptr_t lParam) {
  ParamWindow* view = GetParamView();
  return view && view->Post(message, wParam, lParam) ? 1 : 0;
}

void PostToActiveViewAndFocus(uint32_t message, intptr_t wParam, intptr_t lParam) {
  if (ParamWindow* view = GetParamView()) {
    view->Post(message, wParam, lParam);
    view->Focus();
  }
}

void FocusActiveView() {
  if (ParamWindow* view = GetParamView()) view->Focus();
}
