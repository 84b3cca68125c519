#include "commands/render/ForegroundCommands.h"

#include <memory>

#include "app/ErrorReport.h"
#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/UndoCommands.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "graphics/ForegroundObjects.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/copy_move.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/undo_journal.h"
#include "model/AFigur.h"
#include "model/AreaEdit.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kRenderDisplay = 4;
constexpr int32_t kBeep = 10001;
constexpr int32_t kForegroundFilter = 47;

// The view switches follow the input: enabled while an outline is open.
void EnableViewSwitches(bool on) {
  DisableParameter(kParViewKind, on ? 0 : 1);
  DisableParameter(kParObliqueView, on ? 0 : 1);
}

void RedrawRendered(GraphikInput* view) {
  if (view && ParInt(kParRenderMode) == kRenderDisplay) view->PostCommand(kRedraw);
}

}  // namespace

// ---- putting an outline in

CmdR_VGRD_EING::CmdR_VGRD_EING() : Cmd_EinPoly(2312) {
  promptPrefix = tirk::res::Text16(13575);
  heightParam = kParPolyInputValue;
}

int32_t CmdR_VGRD_EING::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  if (Parameter* p = FindParameter(kParPolyInputValue)) p->SetDouble(0.0);
  return Cmd_EinPoly::Start(view, previous, restart);
}

void CmdR_VGRD_EING::BuildPrompt() {
  EnableViewSwitches(inputState != kNoStart);
  Cmd_EinPoly::BuildPrompt();
}

void CmdR_VGRD_EING::ClearPolygon() {
  VGRDNEU(segmentList);
  Cmd_EinPoly::ClearPolygon();
  EnableViewSwitches(false);
}

void CmdR_VGRD_EING::Finish() {
  VGRDNEU(segmentList);
  Cmd_EinPoly::Finish();
  RedrawRendered(view_);
}

// ---- editing an outline

CmdR_VGRD_UMED::CmdR_VGRD_UMED() : Cmd_UMED(2313, kParPolyInputValue, 13578, 13579) { keepPens = 0; }

void CmdR_VGRD_UMED::BuildPrompt() {
  EnableViewSwitches(state != 0);
  Cmd_UMED::BuildPrompt();
}

int32_t CmdR_VGRD_UMED::PickOutline(double x, double y, double point[2]) {
  VisitorSnap visitor;
  VisFilter1::VGrd filter(&visitor);
  RunVisitorFiltered(visitor, &filter, Punkt3D(x, y, 0.0), ActiveWindowBox());
  area = editedElement = visitor.foundFlag == 1 ? filter.GetPickedElem() : 0;
  if (area <= 0) {
    ShowError(nullptr, kBeep, 0);
    return 0;
  }
  double z = 0;
  visitor.snapInfo.GetPoint(&point[0], &point[1], &z);
  return 1;
}

void CmdR_VGRD_UMED::Finish() {
  Cmd_UMED::Finish();
  RedrawRendered(view_);
}

void CmdR_VGRD_UMED::End(GraphikInput& view, int32_t by) {
  Cmd_UMED::End(view, by);
  EnableViewSwitches(false);
}

// ---- moving points

CmdR_VGRD_PVER::CmdR_VGRD_PVER() : Cmd_MANP_PVER(2314, kParForegroundMoveMode) {}

void CmdR_VGRD_PVER::GetPrompt(std::u16string& text) {
  EnableViewSwitches(selection > 0);
  Cmd_MANP_PVER::GetPrompt(text);
}

VisFilter* CmdR_VGRD_PVER::CreateFilter(VisitorSnap& visitor) { return new VisFilter1::VGrd(&visitor); }

void CmdR_VGRD_PVER::ClearSelection() {
  Cmd_MANP_PVER::ClearSelection();
  RedrawRendered(currentView);
}

// ---- deleting

CmdR_VGRD_LSCH::CmdR_VGRD_LSCH() : Cmd_Select(2315, kParForegroundDeleteMode, 1) {
  SetSelectionPrompts(13581, 13582, 13583);
  filterCode = kForegroundFilter;
}

void CmdR_VGRD_LSCH::GetPrompt(std::u16string& text) {
  EnableViewSwitches(selection > 0);
  Cmd_Select::GetPrompt(text);
}

void CmdR_VGRD_LSCH::Finish() {
  if (selection <= 0) return;
  int32_t list = 0;
  NIMMMARKLIS(list, 4);
  if (list == 0) list = selection;
  ELEMLOESLIS(list);
  UndoBeginGroup();
  UndoPushStep(kUndoDeleted, list, 0);
  UndoEndGroup();
  selection = 0;
  RedrawRendered(currentView);
}

// ---- the command

CmdR_VGRD::CmdR_VGRD() {
  SetSubs<CmdR_VGRD_EING, CmdR_VGRD_UMED, CmdR_VGRD_PVER, CmdR_VGRD_LSCH>(kParForegroundInputMode);
}

int32_t CmdR_VGRD::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  VGRDZEIG(1);
  return Cmd_Multi::Start(view, previous, restart);
}

void CmdR_VGRD::End(GraphikInput& view, int32_t by) {
  Cmd_Multi::End(view, by);
  VGRDZEIG(0);
  RedrawRendered(&view);
}

int32_t CmdR_VGRD::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (id == kParViewKind || id == kParObliqueView) {
    VGRDZEIG(0);
    VGRDZEIG(1);
  }
  return Cmd_Multi::ParameterChanged(view, id, current);
}
