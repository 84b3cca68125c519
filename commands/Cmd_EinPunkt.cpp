#include "commands/Cmd_EinPunkt.h"

#include "app/ErrorReport.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/ParamGroupCommands.h"
#include "commands/UndoCommands.h"
#include "kernel/marker_points.h"
#include "kernel/polyline_input.h"
#include "macro/MacroRuntime.h"
#include "model/ALayerTabelle.h"
#include "model/LayerServices.h"
#include "params/HeightPick.h"
#include "params/LayerParameter.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kMsgLayerFrozen = 10431;
constexpr int32_t kMsgLayerLocked = 10432;
// What the view tells its commands once it has painted itself anew.
constexpr int32_t kRepaintNotice = -2;

// Warns once about the current layer; true when it was frozen or locked.
bool WarnAboutCurrentLayer() {
  const std::string text = LayerWarningText();
  if (text.empty()) return false;
  ShowWarning(nullptr, text);
  return true;
}

}  // namespace

std::string LayerWarningText() {
  const int32_t layer = ParInt(kParCurrentLayer);
  const ALayerTabelle& table = LayerTableInUse();
  int32_t id = 0;
  if (table.IsFrozen(layer)) id = kMsgLayerFrozen;
  if (table.IsLocked(layer)) id = kMsgLayerLocked;
  if (id == 0) return {};
  // The text's only conversion is the layer's name.
  const std::string format(tirk::res::Text(id));
  const std::string name = LayerDisplayText(layer);
  std::string out;
  const size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  out = format.substr(0, at) + name + format.substr(at + 2);
  return out;
}

int32_t LayerCheck::CheckPoint(GraphikInput&) {
  int32_t result = 1;
  if (!MacroIsRunning() && flag != 0 && count == 0 && WarnAboutCurrentLayer()) result = 0;
  ++count;
  return result;
}

void SyncCommandLayer(int32_t menuLayerParam, int32_t currentLayerParam) {
  if (MacroIsRunning() || menuLayerParam <= 0) return;
  const int32_t current = ParInt(currentLayerParam);
  const int32_t v = ParInt(menuLayerParam);
  SetParInt(menuLayerParam, v < 0 ? ~current : current);
}

void ApplyCommandLayer(int32_t menuLayerParam, int32_t currentLayerParam) {
  if (MacroIsRunning() || menuLayerParam <= 0) return;
  const int32_t v = ParInt(menuLayerParam);
  if (v < 0) {
    SetParInt(menuLayerParam, ~ParInt(currentLayerParam));
    return;
  }
  Parameter* mode = FindParameter(kParAutoShowCurrentLayer);
  const int32_t saved = mode ? mode->GetInt() : 0;
  if (mode) mode->SetInt(1);
  if (auto* layer = dynamic_cast<LayerParameter*>(FindParameter(currentLayerParam)))
    layer->SetIfChanged(v);
  else
    SetParInt(currentLayerParam, v);
  if (mode) mode->SetInt(saved);
}

// ---- Marker

Marker::~Marker() { Clear(); }

void Marker::Set(const double point[2]) { SetXY(point[0], point[1]); }

void Marker::SetXY(double x, double y) {
  const Parameter* p = zParam > 0 ? FindParameter(zParam) : nullptr;
  Set3D(x, y, p ? p->GetDouble() : 0.0);
}

void Marker::Set3D(double x, double y, double z) { MARKPKTSETZ(x, y, z, slot); }

void Marker::Clear() {
  MARKPKTLOES(slot);
  slot = 0;
}

void Marker::GetPoint(double& x, double& y) const {
  const int32_t point = GetPointNumber();
  if (point > 0) PKTANSICHT(point, x, y);
}

int32_t Marker::GetPointNumber() const {
  int32_t point = 0;
  if (slot > 0) GETMARKPKT(slot, point);
  return point;
}

// ---- Cmd_EinPunkt

void Cmd_EinPunkt::ShowFigureFeedback(GraphikInput& view, const double base[2], int32_t colour,
                                      void (*callback)(GraphikOutput&, CursorTrack&, int32_t)) {
  CursorTrackMode mode;
  mode.kind = 5;
  mode.colour = colour;
  mode.baseX = mode.placementX = base[0];
  mode.baseY = mode.placementY = base[1];
  mode.placementMode = 1;
  mode.callback = callback;
  view.Track().SetMode(view, mode, 1);
}

Cmd_EinPunkt::Cmd_EinPunkt(int32_t paramBarId, int32_t undoKind) : undoKind(undoKind), paramBarId(paramBarId) {}

int32_t Cmd_EinPunkt::Start(GraphikInput& view, int32_t, int32_t) {
  inputActive = 0;
  ApplyCommandLayer(menuLayerParam, kParCurrentLayer);
  if (ApplyTakeOver(paramBarId) != 0) SyncCommandLayer(menuLayerParam, kParCurrentLayer);
  pointCount = 0;
  SetHeightPickParams(heightParam1, heightParam2);
  view.SetCursorMode(cursorFlag, 1);
  GetPrompt(prompt);
  if (paramBarId > 0) view.ShowParamBar(paramBarId);
  UpdateState(view);
  return 1;
}

void Cmd_EinPunkt::End(GraphikInput& view, int32_t) {
  Reset();
  UpdateState(view);
}

int32_t Cmd_EinPunkt::ParameterChanged(GraphikInput&, int32_t id, int32_t) {
  if (id == kRepaintNotice) RedrawKept();
  if (id == kParCurrentLayer) SyncCommandLayer(menuLayerParam, kParCurrentLayer);
  return 1;
}

int32_t Cmd_EinPunkt::Point(GraphikInput& view, double x, double y) {
  if (!MacroIsRunning() && layerCheck != 0 && pointCount == 0) WarnAboutCurrentLayer();
  ++pointCount;
  AddPoint(x, y);
  UpdateState(view);
  return 1;
}

int32_t Cmd_EinPunkt::Key(GraphikInput& view, int32_t code) {
  if (code == kCodeBackspace) {
    OnBackspace(view);
    UpdateState(view);
  } else if (code == kCodeF1) {
    OnF1(view);
    UpdateState(view);
  }
  return 1;
}

void Cmd_EinPunkt::UpdateState(GraphikInput& view) {
  SetUndoInputState(inputActive != 0 ? undoKind : -undoKind);
  ShowPrompt(view);
}

int32_t Cmd_EinPunkt::IsIdle() { return inputActive == 0 ? 1 : 0; }

void Cmd_EinPunkt::GetPrompt(std::u16string&) {}

void Cmd_EinPunkt::ShowPrompt(GraphikInput& view) {
  view.SetPrompt(prompt);
  view.SetCursorMode(cursorFlag, 1);
}

void Cmd_EinPunkt::OnBackspace(GraphikInput& view) {
  if (cursorFlag != 0) {
    CursorTrackMode mode;
    view.Track().GetMode(mode);
    if (mode.placementMode > 2) {
      mode.placementMode = 1;
      view.Track().SetMode(view, mode, 1);
      return;
    }
  }
  UndoPoint();
}

void Cmd_EinPunkt::UndoPoint() { Reset(); }

void Cmd_EinPunkt::OnF1(GraphikInput&) { Finish(); }

void Cmd_EinPunkt::Finish() { inputActive = 0; }

void Cmd_EinPunkt::Reset() {
  SetHeightPickParams(0, 0);
  pointCount = 0;
  inputActive = 0;
}
