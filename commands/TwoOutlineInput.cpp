#include "commands/TwoOutlineInput.h"

#include "graphics/ScreenDraw.h"
#include "kernel/polyline_input.h"
#include "kernel/roof_input.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"

TwoOutlineInput::TwoOutlineInput(int32_t paramBarId, int32_t layerParam, Step lower, Step upper)
    : Cmd_EinPoly(paramBarId), lower_(lower), upper_(upper) {
  menuLayerParam = layerParam;
  heightPickParam1 = lower.heightParam;
  heightPickParam2 = upper.heightParam;
  heightWhileInput = 1;
  rejectDuplicate = 1;
}

int32_t TwoOutlineInput::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  areaList = 0;
  return Cmd_EinPoly::Start(view, previous, restart);
}

void TwoOutlineInput::Reset(int32_t showBar) {
  const Step& step = areaList == 0 ? lower_ : upper_;
  promptPrefix = tirk::res::Text16(step.text);
  heightParam = step.heightParam;
  DisableParameter(upper_.heightParam, 0);
  Cmd_EinPoly::Reset(showBar);
}

int32_t TwoOutlineInput::IsIdle() { return Cmd_EinPoly::IsIdle() != 0 && areaList == 0 ? 1 : 0; }

void TwoOutlineInput::ClearPolygon() {
  Finish();
  Cmd_EinPoly::ClearPolygon();
}

void TwoOutlineInput::RedrawKept() {
  if (areaList > 0) ZEIGELEMLIS(areaList, 1);
}

void TwoOutlineInput::UndoPoint() {
  if (segmentList == 0 && lastPoint == 0 && areaList != 0) {
    FLAECHEZURUECK(areaList);
    Reset(0);
    return;
  }
  Cmd_EinPoly::UndoPoint();
}

int32_t TwoOutlineInput::CanFinish() { return areaList == 0 ? RefuseOutlineWithoutArea() : 1; }

void TwoOutlineInput::Finish() {
  if (areaList == 0) {
    CloseOutline();
    LowerOutlineClosed();
  } else {
    // With no figures entered, the upper outline is the last point (a
    // ridge point, an apex).
    if (segmentList == 0) EINGPUNKT(segmentList, lastPoint);
    const int32_t before = LISVAL(areaList);
    CloseOutline();
    if (areaList != 0 && LISVAL(areaList) != before) CreateElement();
    UpperOutlineDone();
  }
  Cmd_EinPoly::Finish();
}
