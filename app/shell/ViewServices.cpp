#include "app/shell/ViewServices.h"

#include <cmath>

#include "app/doc/OrvFile.h"
#include "app/shell/OrvEingabe.h"
#include "commands/ParamGroupCommands.h"
#include "graphics/KernelGraphics.h"
#include "io/NamedViews.h"
#include "kernel/debug_file.h"
#include "kernel/kernel_state.h"
#include "kernel/polygon_mode.h"
#include "kernel/view_store.h"
#include "kernel/zoom_fit.h"
#include "model/SectionView.h"
#include "params/KernelMessageServices.h"
#include "params/ParamRegistry.h"
#include "params/TextParameters.h"
#include "platform/codepage.h"

bool ViewDrawServices::HasActiveView() { return GetActiveView() != nullptr; }

GraphikOutput* ViewDrawServices::ActiveViewOutput() {
  OrvEingabe* view = GetActiveView();
  return view ? view->Output() : nullptr;
}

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

void ViewDrawServices::RedrawActiveView() {
  if (OrvEingabe* view = GetActiveView()) view->Redraw();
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

void ViewDrawServices::ClearAttributeSource() { ResetTakeOver(); }

namespace {
Parameter* KernelParameter(int32_t n) {
  return n >= 0 && n < kParamCount ? FindParameter(kFirstParamId + n) : nullptr;
}

// Number 599 has no parameter of its own: it joins the scope radio of the
// selection bars (5081, "Glob" 1 / "Lok" 2) and the check box 5158 "mit
// Block" into one value 1 to 4.
constexpr int32_t kScopeCombined = 599;
constexpr int32_t kScope = 81;
constexpr int32_t kWithBlock = 158;
constexpr int32_t kInputMode = 519;

int32_t Nearest(int32_t n) {
  const Parameter* p = KernelParameter(n);
  return p ? static_cast<int32_t>(std::lround(p->GetDouble())) : 0;
}

// A read of a number no parameter has goes to the debug file.
void ReportMissing(int32_t n, const char* who) {
  if (CALLG.parameterReport == 1) W10Line(" Fehler bei %s: %d", who, n);
}

}  // namespace

void ViewKernelServices::MELDUNG(int32_t n) { ::CADMSGBOX(n, 0); }

void ViewKernelServices::CADTEXT(int32_t n, char16_t* buffer, int32_t capacity) { ::CADTEXT(n, buffer, capacity); }

void ViewKernelServices::CADMESSAGE(int32_t n) { ::CADMESSAGE(n); }

double ViewKernelServices::GETPAR(int32_t n) {
  int32_t missing = 1;
  const double value = n >= 0 && n < kParamCount ? PARGETD(n, missing) : 0.0;
  if (missing != 0) ReportMissing(n, "GETPAR");
  return value;
}

int32_t ViewKernelServices::IGTPAR(int32_t n) {
  if (n == kMaterialParameter) return MATPARINDEX(n);
  if (n == kScopeCombined) return Nearest(kScope) + (Nearest(kWithBlock) == 2 ? 2 : 0);
  const Parameter* p = KernelParameter(n);
  if (!p) ReportMissing(n, "IGTPAR");
  return p ? p->GetInt() : 0;
}

void ViewKernelServices::PUTPAR(int32_t n, double value) {
  if (n >= 0 && n < kParamCount) PARSETD(n, value);
  if (n == kInputMode) POLYMODPAR(value);
  if (n == kScopeCombined) {
    const auto k = static_cast<int32_t>(value);
    if (Parameter* p = KernelParameter(kScope)) p->SetDouble(static_cast<double>((k - 1) % 2 + 1));
    if (Parameter* p = KernelParameter(kWithBlock)) p->SetDouble(value > 2.0 ? 2.0 : 1.0);
  }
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

void ViewKernelServices::ANSFENSTPRUEF(double windows[10][4]) { FitZoomWindows(windows); }

void ViewKernelServices::ANSFENSTALLE() {
  FitStoredViewWindows(FitZoomWindows);
  EMNAMENFIT();
  SCHNITTSPEICH(0);
}

void ViewKernelServices::SCHNITTSPEICH(int32_t mode) { ::SCHNITTSPEICH(mode); }

void ViewKernelServices::PUTPARTXT(int32_t n, std::u16string_view text) {
  if (Parameter* p = KernelParameter(n)) p->SetText(tirk::platform::Utf16ToUtf8(text));
}

std::u16string ViewKernelServices::GETPARTXT(int32_t n) {
  const Parameter* p = KernelParameter(n);
  return p ? tirk::platform::Utf8ToUtf16(p->GetText(0)) : std::u16string();
}

void FitZoomWindows(double set[10][4]) {
  OrvEingabe* view = GetActiveView();
  Box r;
  if (!view || !view->GetSavedWindow(0, r)) return;
  const double reference[4] = {r.xmin, r.ymin, r.xmax, r.ymax};
  FitZoomWindowsInto(set, reference);
}
