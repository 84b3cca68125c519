#include "commands/SolidInputCommands.h"

#include <memory>

#include "kernel/KernelServices.h"
#include "kernel/body_input.h"
#include "kernel/polyline_input.h"
#include "kernel/roof_input.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kSolidBar = 1201;
constexpr int32_t kVoidBar = 1202;
constexpr int32_t kModeParam = 5519;
constexpr int32_t kBottom = 5012;
constexpr int32_t kTop = 5013;
constexpr int32_t kSolidLayer = 5286;
constexpr int32_t kVoidLayer = 5287;
constexpr int32_t kTextBase = 13167;
constexpr int32_t kTextTop = 13168;
constexpr int32_t kTextHost = 13169;
constexpr int32_t kTextVoidBase = 13170;
constexpr int32_t kTextVoidTop = 13171;

std::u16string Text(int32_t id) { return tirk::platform::Utf8ToUtf16(tirk::res::Text(id)); }

int32_t Mode() {
  const Parameter* p = FindParameter(kModeParam);
  return p ? p->GetInt() : 1;
}

}  // namespace

Cmd_EING_VOLL_1::Cmd_EING_VOLL_1() : Cmd_EING_VOLL_1(kSolidBar, kSolidLayer) {}

Cmd_EING_VOLL_1::Cmd_EING_VOLL_1(int32_t paramBarId, int32_t layerParam) : Cmd_EinPoly(paramBarId) {
  menuLayerParam = layerParam;
  heightPickParam1 = kBottom;
  heightPickParam2 = kTop;
  heightWhileInput = 1;
  rejectDuplicate = 1;
}

int32_t Cmd_EING_VOLL_1::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  areaList = 0;
  return Cmd_EinPoly::Start(view, previous, restart);
}

void Cmd_EING_VOLL_1::Reset(int32_t showBar) {
  promptPrefix = Text(areaList == 0 ? kTextBase : kTextTop);
  heightParam = areaList == 0 ? kBottom : kTop;
  DisableParameter(kTop, 0);
  Cmd_EinPoly::Reset(showBar);
}

int32_t Cmd_EING_VOLL_1::IsIdle() { return Cmd_EinPoly::IsIdle() != 0 && areaList == 0 ? 1 : 0; }

void Cmd_EING_VOLL_1::ClearPolygon() {
  Finish();
  Cmd_EinPoly::ClearPolygon();
}

void Cmd_EING_VOLL_1::UndoPoint() {
  if (segmentList == 0 && lastPoint == 0 && areaList != 0) {
    FLAECHEZURUECK(areaList);
    Reset(0);
    return;
  }
  Cmd_EinPoly::UndoPoint();
}

void Cmd_EING_VOLL_1::Finish() {
  if (areaList == 0) {
    FLSCHLIESS(segmentList, areaList);
    if (areaList != 0 && Mode() == 1) {
      // The top is the base repeated at the top height.
      int32_t none = 0;
      FLSCHLIESS(none, areaList);
      CreateElement();
    }
  } else {
    if (segmentList == 0) EINGPUNKT(segmentList, lastPoint);
    const int32_t before = LISVAL(areaList);
    FLSCHLIESS(segmentList, areaList);
    if (areaList != 0 && LISVAL(areaList) != before) CreateElement();
  }
  Cmd_EinPoly::Finish();
}

void Cmd_EING_VOLL_1::CreateElement() { VOLL2FL(areaList); }

Cmd_EING_LEER_1::Cmd_EING_LEER_1() : Cmd_EING_VOLL_1(kVoidBar, kVoidLayer) {}

int32_t Cmd_EING_LEER_1::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  host = 0;
  return Cmd_EING_VOLL_1::Start(view, previous, restart);
}

int32_t Cmd_EING_LEER_1::IsIdle() { return host == 0 ? 1 : 0; }

void Cmd_EING_LEER_1::BuildPrompt() {
  if (host == 0) {
    prompt = Text(kTextHost);
    return;
  }
  promptPrefix = Text(areaList == 0 ? kTextVoidBase : kTextVoidTop);
  Cmd_EinPoly::BuildPrompt();
}

void Cmd_EING_LEER_1::ClearPolygon() {
  Cmd_EING_VOLL_1::ClearPolygon();
  WIRTFREI(host);
}

void Cmd_EING_LEER_1::AddPoint(double x, double y) {
  if (host == 0)
    WIRTWAHL(x, y, host);
  else
    Cmd_EING_VOLL_1::AddPoint(x, y);
}

void Cmd_EING_LEER_1::UndoPoint() {
  if (host != 0 && areaList == 0 && segmentList == 0 && lastPoint == 0) {
    WIRTFREI(host);
    Reset(0);
    return;
  }
  Cmd_EING_VOLL_1::UndoPoint();
}

void Cmd_EING_LEER_1::CreateElement() {
  if (host != 0) LEER2FL(areaList, host);
}

Cmd_EING_VOLL::Cmd_EING_VOLL() {
  choiceParam = kModeParam;
  subCount = 2;
  SetSub(1, std::make_unique<Cmd_EING_VOLL_1>());
  ShareSub(2, 1);
}

Cmd_EING_LEER::Cmd_EING_LEER() {
  choiceParam = kModeParam;
  subCount = 2;
  SetSub(1, std::make_unique<Cmd_EING_LEER_1>());
  ShareSub(2, 1);
}
