#include "kernel/views.h"
#include "model/ALayer.h"
#include "model/ALayerTabelle.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"

#include <numbers>

namespace {

constexpr int32_t kRedrawCommand = 1017;
constexpr int32_t kHiddenLineCommand = 1066;
constexpr int32_t kRenderedAxoCommand = 1218;
constexpr int32_t kInputKind = 4;  // the rendered view's command kind

void PostCommand(int32_t command) { PostToActiveView(kMsgCommand, command, 0); }

// Copies a value into another parameter and reports it there.
void CopyAndReport(const Parameter& from, int32_t toId) {
  if (Parameter* to = FindParameter(toId)) {
    to->SetDouble(from.GetDouble());
    to->NotifyChanged(nullptr);
  }
}

}  // namespace

void OnZoomLevelChanged(Parameter& p) {
  if (p.id != kParZoomLevel) return;
  ParamShell& shell = GetParamShell();
  shell.SelectSavedWindow(p.GetInt() - 1, 1);
  shell.EndBelowKind(2, 1);
  shell.ReapplyCursorTrack();
}

void OnCoordinateAngleChanged(Parameter& p) {
  if (p.id != kParCoordinateAngle) return;
  double a = p.GetDouble();
  while (a > std::numbers::pi * 0.5) a -= std::numbers::pi;
  while (a < -(std::numbers::pi * 0.5)) a += std::numbers::pi;
  p.SetDouble(a);
  GetParamShell().SetCursorAxisAngle(a);
  GetParamShell().RedrawMainFrame();
}

void OnOrthoModeChanged(Parameter& p) {
  if (p.id != kParOrthoMode) return;
  GetParamShell().SetCursorOrtho(p.GetInt() != 1 ? 1 : 0);
}

void OnLineTypeScaleChanged(Parameter& p) {
  if (p.id != kParLineTypeScale) return;
  GetParamShell().SetViewLineTypeScale(p.GetDouble());
  PostCommand(kRedrawCommand);
}

void OnObliqueViewChanged(Parameter& p) {
  // The oblique projection draws with the angle, the factor and the
  // direction of the options as they are now.
  if (p.id == kParObliqueView.id) SETSCHRPAR();
  GetParamShell().SetObliqueViewMode();
  PostCommand(kRedrawCommand);
}

void OnRenderModeChanged(Parameter& p) {
  Parameter* view = FindParameter(kParRenderSwitch);
  const int32_t mode = p.GetInt();
  if (mode == 1) {
    PostCommand(kRedrawCommand);
    if (view) view->SetInt(1);
  } else if (mode == 4) {
    GETZNGEXT(1);
    PostCommand(kRedrawCommand);
    if (view) view->SetInt(2);
  } else {
    PostCommand(kHiddenLineCommand);
    if (view) view->SetInt(1);
  }
}

void OnRenderSwitchChanged(Parameter& p) {
  if (Parameter* mode = FindParameter(kParRenderMode)) {
    mode->SetInt(p.GetInt() == 2 ? 4 : 1);
    mode->NotifyChanged(nullptr);
  }
}

void OnScaleXChanged(Parameter& p) {
  if (p.id != kParScaleX && p.id != kParBackgroundScaleX) return;
  Parameter* same = FindParameter(kParScaleYIsX);
  if (!same || same->GetInt() != 2) return;
  CopyAndReport(p, p.id == kParScaleX ? kParScaleY : kParBackgroundScaleY);
}

void OnEyeHeightChanged(Parameter& p) {
  if (p.id != kParEyeZ && p.id != kParTurnCentreZ) return;
  CopyAndReport(p, p.id == kParEyeZ ? kParTargetZ : kParTurnEyeZ);
}

void OnAxoViewChanged(Parameter& p) {
  if (p.GetInt() == 2) {
    PostCommand(kRenderedAxoCommand);
  } else if (GetParamShell().GetCurrentCommandId() == kRenderedAxoCommand) {
    GetParamShell().EndBelowKind(kInputKind, 1);
  }
}

void OnEbenenFaktorChanged(Parameter& p) {
  if (p.id != kParLayerFactor) return;
  Parameter* layer = FindParameter(kParCurrentLayer);
  ALayerTabelle* table = g_CurLayerTable ? g_CurLayerTable : &g_LayerTable;
  if (!layer) return;
  // The layer table's SetFactor: the layer is replaced by a copy with the new factor.
  const int32_t n = layer->GetInt();
  const ALayer* rec = n >= 0 && n < table->GetLayerCount() ? table->GetLayer(n) : nullptr;
  if (rec && rec->factor != p.GetDouble()) {
    ALayer copy = *rec;
    copy.factor = p.GetDouble();
    table->SetLayer(n, copy);
  }
}
