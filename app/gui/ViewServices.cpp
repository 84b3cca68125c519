#include "app/gui/ViewServices.h"

#include "app/gui/CMainFrame.h"

#include "app/shell/EscapeMode.h"
#include "app/shell/OrvEingabe.h"
#include "commands/CommandManager.h"
#include "graphics/OrvEingabeGO.h"
#include "macro/MacroRuntime.h"

#include <wx/window.h>

void ViewParamShell::InputParameter(int32_t id) {
  if (OrvEingabe* view = GetActiveView()) view->OnParamChanged(id);
}

void ViewParamShell::EndBelowKind(int32_t kind, int32_t flag) {
  if (OrvEingabe* view = GetActiveView()) view->Manager().EndBelowKind(*view, kind, flag);
}

int32_t ViewParamShell::FindActiveOfKind(int32_t kind) {
  OrvEingabe* view = GetActiveView();
  return view ? view->Manager().FindActiveOfKind(kind) : 0;
}

int32_t ViewParamShell::GetCurrentCommandId() { return ::GetCurrentCommandId(); }

bool ViewParamShell::CommandAvailable(int32_t code) {
  OrvEingabe* view = GetActiveView();
  return view && view->NotifiedCommandAvailable(code);
}

void ViewParamShell::SetEscapeAsEnter(int32_t on) { GetShellServices().SetPopupEscapeFlag(on); }

void ViewParamShell::SelectSavedWindow(int32_t n, int32_t redraw) {
  if (OrvEingabe* view = GetActiveView()) view->SelectSavedWindow(n, redraw);
}

void ViewParamShell::ReapplyCursorTrack() {
  OrvEingabe* view = GetActiveView();
  if (!view) return;
  CursorTrackMode mode;
  view->Track().GetMode(mode);
  view->Track().SetMode(*view, mode, 0);
  view->ShowCanvas();
}

void ViewParamShell::SetCursorAxisAngle(double radians) {
  if (OrvEingabe* view = GetActiveView()) view->Track().SetAxisAngle(*view, radians);
}

void ViewParamShell::SetCursorOrtho(int32_t flag) {
  if (OrvEingabe* view = GetActiveView()) view->Track().SetOrtho(*view, flag);
}

void ViewParamShell::SetViewLineTypeScale(double value) {
  OrvEingabe* view = GetActiveView();
  if (view && view->ViewOutput() && value != 0) view->ViewOutput()->SetLineWidthMM(value);
}

void ViewParamShell::SetMessageText(const std::string& text) {
  if (auto* frame = static_cast<WxParamWindow*>(MainFrame()); frame && frame->Window())
    if (auto* main = dynamic_cast<CMainFrame*>(frame->Window())) main->SetStatusText(0, wxString::FromUTF8(text), true);
}

void ViewParamShell::RedrawMainFrame() {
  // The view's picture is drawn again; the frame's bars show their values.
  if (OrvEingabe* view = GetActiveView()) view->InvalidateView(false);
  if (auto* frame = static_cast<WxParamWindow*>(MainFrame()); frame && frame->Window()) {
    frame->Window()->Refresh();
    frame->Window()->Update();
  }
}

bool ViewParamShell::MacroIsRunning() { return ::MacroIsRunning(); }
