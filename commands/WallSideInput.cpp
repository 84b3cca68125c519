#include "commands/WallSideInput.h"

#include "params/ParamIds.h"
#include "resources/StringTable.h"

namespace {
constexpr int32_t kFormCount = 4;  // lines and arcs; no rectangle, no circles
}  // namespace

WallSideInput::WallSideInput(int32_t paramBarId, int32_t elementText, int32_t firstPointPrompt, int32_t sideSteps)
    : Cmd_EinPoly(paramBarId, {.promptText = elementText,
                               .menuLayerParam = kParOpeningMenuLayer,
                               .heightParam = kParZBottom,
                               .heightWhileInput = 1}),
      firstPointPrompt_(firstPointPrompt),
      sideSteps_(sideSteps) {
  formCount = kFormCount;
  heightPickParam2 = kParZTop;
}

int32_t WallSideInput::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  step = 0;
  return Cmd_EinPoly::Start(view, previous, restart);
}

int32_t WallSideInput::IsIdle() { return step == 0 ? 1 : 0; }

void WallSideInput::BuildPrompt() {
  if (step < sideSteps_) {
    prompt = tirk::res::Text16(firstPointPrompt_ + step);
    return;
  }
  Cmd_EinPoly::BuildPrompt();
}

void WallSideInput::AddPoint(double x, double y) {
  ToView();
  PointInput(x, y);
  ToWorld();
}

void WallSideInput::MarkPoint(Marker& marker, const Punkt3D& point) {
  marker.Clear();
  marker.Set3D(point.x, point.y, point.z);
}
