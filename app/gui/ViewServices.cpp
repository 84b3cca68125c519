#include "app/gui/ViewServices.h"

#include "app/doc/OrvFile.h"
#include "app/shell/EscapeMode.h"
#include "app/shell/OrvEingabe.h"
#include "commands/CommandManager.h"
#include "graphics/KernelGraphics.h"
#include "graphics/OrvEingabeGO.h"
#include "params/ParamRegistry.h"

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

void ViewParamShell::RedrawMainFrame() {
  if (OrvEingabe* view = GetActiveView()) view->InvalidateView(true);
}

bool ViewDrawServices::HasActiveView() { return GetActiveView() != nullptr; }

void ViewDrawServices::SetSavedWindow(int32_t n, const Box& box) {
  if (OrvEingabe* view = GetActiveView()) view->StoreSavedWindow(n, box);
}

int32_t ViewDrawServices::GetSavedWindow(int32_t n, Box& box) {
  OrvEingabe* view = GetActiveView();
  return view ? view->GetSavedWindow(n, box) : 0;
}

int32_t ViewDrawServices::SelectSavedWindow(int32_t n, int32_t redraw) {
  OrvEingabe* view = GetActiveView();
  return view ? view->SelectSavedWindow(n, redraw) : 0;
}

int32_t ViewDrawServices::GetSavedWindowNumber() {
  OrvEingabe* view = GetActiveView();
  return view ? view->CurrentWindow() : -1;
}

void ViewDrawServices::SetSavedWindowNumber(int32_t n) {
  if (OrvEingabe* view = GetActiveView()) view->SetCurrentWindow(n);
}

std::u16string ViewDrawServices::GetPromptText() {
  OrvEingabe* view = GetActiveView();
  return view ? view->GetPrompt() : std::u16string();
}

void ViewDrawServices::SetPromptText(std::u16string_view text) {
  if (OrvEingabe* view = GetActiveView()) view->SetPrompt(text);
}

void ViewDrawServices::SetDocumentModified() {
  if (g_curDoc) g_curDoc->SetModifiedFlag(1);
}

int32_t ViewDrawServices::MainFrameLeftToolbarSet() {
  OrvEingabe* view = GetActiveView();
  return view ? view->MainFrameLeftGroup() : 0;
}

namespace {
Parameter* KernelParameter(int32_t n) {
  return n >= 0 && n < kParamCount ? FindParameter(kFirstParamId + n) : nullptr;
}
}  // namespace

double ViewKernelServices::GETPAR(int32_t n) {
  const Parameter* p = KernelParameter(n);
  return p ? p->GetDouble() : 0.0;
}

int32_t ViewKernelServices::IGTPAR(int32_t n) {
  const Parameter* p = KernelParameter(n);
  return p ? p->GetInt() : 0;
}

void ViewKernelServices::PUTPAR(int32_t n, double value) {
  if (Parameter* p = KernelParameter(n)) p->SetDouble(value);
}

void ViewKernelServices::GETZOOMBOXES(int32_t& number, double windows[10][4]) {
  if (!GetActiveView()) {
    KernelServices::GETZOOMBOXES(number, windows);
    return;
  }
  ::GETZOOMBOXES(number, &windows[0][0]);
}

void ViewKernelServices::SETZOOMBOXES(int32_t number, const double windows[10][4]) {
  KernelServices::SETZOOMBOXES(number, windows);
  if (GetActiveView()) ::SETZOOMBOXES(number, &windows[0][0]);
}
