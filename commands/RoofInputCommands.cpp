#include "commands/RoofInputCommands.h"

#include <memory>

#include "commands/CommandManager.h"
#include "commands/SolidInputCommands.h"
#include "graphics/ScreenDraw.h"
#include "kernel/marker_lists.h"
#include "kernel/polyline_input.h"
#include "kernel/roof_input.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kEavesBar = 1204;
constexpr int32_t kSlopeBar = 1403;
constexpr int32_t kTextEaves = 13163;
constexpr int32_t kTextRidge = 13164;
constexpr int32_t kTextSlopes = 13165;
// The marker list of the edges picked for a new slope.
constexpr int32_t kEdgeMarkSlot = 4;

}  // namespace

Cmd_EING_DACH_1::Cmd_EING_DACH_1()
    : TwoOutlineInput(kEavesBar, kParRoofMenuLayer, {kTextEaves, kParEavesZ}, {kTextRidge, kParRidgeZ}) {}

void Cmd_EING_DACH_1::CloseOutline() { DACHVORB(segmentList, areaList); }

void Cmd_EING_DACH_1::CreateElement() {
  int32_t edges = 0;
  DACHERZEUG(areaList, edges);
}

Cmd_EING_DACH_2::Cmd_EING_DACH_2()
    : Cmd_EinPoly(kSlopeBar, {.promptText = kTextEaves,
                              .menuLayerParam = kParRoofMenuLayer,
                              .heightParam = kParEavesZ,
                              .heightWhileInput = 1}) {}

int32_t Cmd_EING_DACH_2::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  areaList = 0;
  edgeList = 0;
  return Cmd_EinPoly::Start(view, previous, restart);
}

int32_t Cmd_EING_DACH_2::IsIdle() { return Cmd_EinPoly::IsIdle() != 0 && areaList == 0 ? 1 : 0; }

void Cmd_EING_DACH_2::BuildPrompt() {
  if (areaList != 0)
    prompt = tirk::res::Text16(kTextSlopes);
  else
    Cmd_EinPoly::BuildPrompt();
}

void Cmd_EING_DACH_2::ClearPolygon() {
  Finish();
  Cmd_EinPoly::ClearPolygon();
}

void Cmd_EING_DACH_2::AddPoint(double x, double y) {
  if (areaList != 0)
    DACHKANTEWAHL(edgeList, x, y);
  else
    Cmd_EinPoly::AddPoint(x, y);
}

void Cmd_EING_DACH_2::RedrawKept() {
  if (areaList <= 0) return;
  ZEIGELEMLIS(areaList, 1);
  // The edges picked for a new slope stay marked over them.
  if (edgeList > 0) ZEIGMARKLIS(kEdgeMarkSlot, 1);
}

int32_t Cmd_EING_DACH_2::CanFinish() { return areaList == 0 ? RefuseOutlineWithoutArea() : 1; }

void Cmd_EING_DACH_2::Finish() {
  if (areaList == 0)
    DACHVORB(segmentList, areaList);
  else
    DACHERZEUG(areaList, edgeList);
  Cmd_EinPoly::Finish();
}

Cmd_EING_DACH::Cmd_EING_DACH() { SetSubs<Cmd_EING_DACH_1, Cmd_EING_DACH_2>(kParRoofInputMode); }
