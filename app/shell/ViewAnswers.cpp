// The drawing view's answers to its base: the zoom level parameter, the
// zoom and pan tests against the whole-drawing window, the cursor step and
// layer factor parameters and the status panes.
#include "app/shell/OrvEingabe.h"

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "commands/ViewCommands.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/SwitchParameters.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMsgPanAtLimits = 10289;
constexpr int kMsgZoomOutside = 10290;
constexpr int32_t kPanePrompt = 0;
constexpr int32_t kPaneNumber = 1;
constexpr int32_t kPaneCoordinates = 2;

// A box picked on the edge of the whole-drawing view is inside, whatever
// the last digit of the conversion from the pixel says.
bool Outside(const Box& box, const Box& limits) {
  const double e = 1e-9 * std::max(limits.xmax - limits.xmin, limits.ymax - limits.ymin);
  return box.xmin < limits.xmin - e || box.xmax > limits.xmax + e || box.ymin < limits.ymin - e ||
         box.ymax > limits.ymax + e;
}

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

}  // namespace

void OrvEingabe::SetWindow(const Box& box) {
  GraphikInput::SetWindow(box);
  Parameter* level = FindParameter(kParZoomLevel);
  if (!level) return;
  int32_t set = 0;
  Box unused;
  for (int32_t n = 0; n < kSavedWindows; ++n) set += GetSavedWindow(n, unused) != 0;
  if (auto* toggle = dynamic_cast<VarToggleParameter*>(level); toggle && toggle->GetChoiceCount() != set)
    toggle->SetChoiceCount(set);
  level->SetInt(CurrentWindow() + 1);
}

// The drawing's limits are what the whole-drawing window shows: saved
// window 0 as the view fits it to its shape, not the narrower box stored.
int32_t OrvEingabe::ZoomToBox(const Box& box) {
  Box whole;
  if (GetZoomWarning() && OverviewBox(*this, whole) && Outside(box, whole)) ShowError(nullptr, kMsgZoomOutside, 0);
  return GraphikInput::ZoomToBox(box) ? 1 : 0;
}

void OrvEingabe::PanTo(double dx, double dy) {
  if (dx == 0.0 && dy == 0.0) {
    ShowError(nullptr, kMsgPanAtLimits, 0);
    return;
  }
  Box whole, current;
  if (GetZoomWarning() && OverviewBox(*this, whole) && GetSavedWindow(CurrentWindow(), current)) {
    const Box moved(current.xmin - dx, current.ymin - dy, current.xmax - dx, current.ymax - dy);
    if (Outside(moved, whole)) ShowError(nullptr, kMsgZoomOutside, 0);
  }
  GraphikInput::PanTo(dx, dy);
}

double OrvEingabe::GetCursorStep() { return ParDouble(kParCursorStep, 1.0); }

void OrvEingabe::SetCursorStep(double value) {
  if (Parameter* p = FindParameter(kParCursorStep)) p->SetDouble(value);
}

double OrvEingabe::GetLayerFactor() { return ParDouble(kParLayerFactor, 1.0); }

void OrvEingabe::ShowCoordinates(const double* point) {
  if (!point) {
    SetStatusText(kPaneCoordinates, u"");
    return;
  }
  const double f = GetLayerFactor();
  char text[96];
  std::snprintf(text, sizeof text, "%.3lf,%.3lf", point[0] / f, point[1] / f);
  SetStatusText(kPaneCoordinates, Ascii(text));
}

void OrvEingabe::SetPrompt(std::u16string_view text) {
  GraphikInput::SetPrompt(text);
  SetStatusText(kPanePrompt, std::u16string(text));
}

void OrvEingabe::ShowStatus(const char16_t* text) {
  // No text: the typed number starts anew.
  SetStatusText(kPaneNumber, text ? std::u16string(text) : std::u16string());
  if (!text) GraphikInput::ShowStatus(nullptr);
}
