#include "commands/Cmd_SICH_KTRL.h"

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter.h"
#include "commands/VisitorSnap.h"
#include "graphics/DrawServices.h"
#include "kernel/attributes.h"
#include "kernel/control_plan.h"
#include "kernel/marker_lists.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kPromptWaiting = 13298;
constexpr int32_t kPromptMoving = 13299;
constexpr int32_t kParMode = 5066;
constexpr int32_t kModeNormal = 3;
constexpr int32_t kSlot = 4;
constexpr int32_t kAttRefPoint = 13;

void RedrawPicture() {
  DrawServices& d = GetDrawServices();
  if (d.HasActiveView()) d.RedrawActiveView();
}

}  // namespace

Cmd_SICH_KTRL::Cmd_SICH_KTRL() : Cmd_SICH_2DZ(1304) {}

int32_t Cmd_SICH_KTRL::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  Cmd_SICH_2DZ::Start(view, previous, restart);
  // Started again while its numbers show: they are placed anew, not twice.
  if (state != 0) KTRLENDE(controlList);
  KTRLSTART();
  state = 1;
  controlList = 0;
  RedrawPicture();
  ShowState(view);
  return 1;
}

void Cmd_SICH_KTRL::End(GraphikInput& view, int32_t by) {
  KTRLENDE(controlList);
  state = 0;
  RedrawPicture();
  Cmd_SICH_2DZ::End(view, by);
}

void Cmd_SICH_KTRL::ShowState(GraphikInput& view) {
  const int32_t id = state == 2 ? kPromptMoving : kPromptWaiting;
  prompt = tirk::res::Text16(id);
  view.SetPrompt(prompt);
  view.SetCursorMode(0, 1);
}

void Cmd_SICH_KTRL::Release() {
  RESWAHL(controlList);
  controlList = 0;
  state = 1;
}

int32_t Cmd_SICH_KTRL::Point(GraphikInput& view, double x, double y) {
  if (state == 2) {
    KTRLVERSCHIEB(x, y, controlList);
    controlList = 0;
    state = 1;
  } else {
    VisitorSnap visitor;
    VisFilter1::Normal filter(&visitor);
    visitor.ReadDisplayOptions();
    visitor.SnapAt(x, y, ActiveWindowBox());
    RunVisitor(visitor);
    const int32_t picked = visitor.foundFlag == 1 ? visitor.snapInfo.GetPicked3DObject(0) : 0;
    if (picked >= 1 && GETATT(picked, kAttRefPoint) >= 1) {
      controlList = LISPUSH(0, picked);
      PUTMARKLIS(controlList, kSlot);
      ZEIGMARKLIS(kSlot, 1);
      state = 2;
    }
  }
  ShowState(view);
  return 1;
}

int32_t Cmd_SICH_KTRL::Key(GraphikInput& view, int32_t code) {
  if (code == kCodeBackspace) {
    Release();
    ShowState(view);
    return 1;
  }
  if (code != kCodeF1) return 1;
  const bool picking = state == 2;
  Release();
  if (!picking) Execute(view);
  ShowState(view);
  return 1;
}

int32_t Cmd_SICH_KTRL::Execute(GraphikInput& view) {
  Parameter* mode = FindParameter(kParMode);
  const int32_t userMode = mode ? mode->GetInt() : kModeNormal;
  if (mode) mode->SetInt(kModeNormal);
  Cmd_SICH_2DZ::Execute(view);
  if (mode) mode->SetInt(userMode);
  return 1;
}
