#include "commands/DragImage.h"
#include "commands/AreaInputCommands.h"

#include <memory>

#include "app/ErrorReport.h"
#include "commands/AreaTrace.h"
#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "graphics/DrawServices.h"
#include "kernel/marker_points.h"
#include "model/AreaInput.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kBarManual = 1420;
constexpr int32_t kBarTraced = 1421;
constexpr int32_t kBarDeductionManual = 1422;
constexpr int32_t kBarDeductionTraced = 1423;
constexpr int32_t kParOutlineMode = 5508;
constexpr int32_t kParAreaZ = 5484;
constexpr int32_t kParAreaMenuLayer = 5294;
constexpr int32_t kTextManualPrefix = 13197;
constexpr int32_t kTextPlaceLabels = 13198;
constexpr int32_t kTextTracedStart = 13199;
constexpr int32_t kTextDeductionPrefix = 13200;
constexpr int32_t kTextDefineArea = 13201;
constexpr int32_t kTextDeductionStart = 13202;
constexpr int32_t kMsgNothingPicked = 10001;
constexpr int32_t kMsgOtherView = 10152;
constexpr int32_t kCmdUndo = 1020;
// The marker slot of the chosen element.
constexpr int32_t kHighlightSlot = 4;
// The contour search of the area commands.
constexpr int32_t kContourMode = 2;

int32_t g_highlighted = 0;

void SetAreaZ(double value) {
  if (Parameter* p = FindParameter(kParAreaZ)) p->SetDouble(value);
}

// Labels kept where they are, the area no longer marked.
void KeepLabels(int32_t& labelArea) {
  ClearAreaHighlight();
  FLCHTEXTFEST(labelArea);
  labelArea = 0;
}

// The labels moved to the picked point.
void PlaceLabels(int32_t& labelArea, double x, double y) {
  ClearAreaHighlight();
  const AreaCommandState& s = AreaCommands();
  FLCHTEXTSETZ(labelArea, s.labelRef[0], s.labelRef[1], s.labelRef[2], x, y);
  labelArea = 0;
}

// A new area from the outline, marked for its label placement, its label
// boxes the drag image; 0 when none.
int32_t MakeArea(int32_t& outline) {
  int32_t area = 0;
  AreaCommandState& s = AreaCommands();
  FLCHERZEUG(outline, area, s.labelRef[0], s.labelRef[1], s.labelRef[2]);
  if (area <= 0) return 0;
  HighlightArea(area);
  DragImageFromAreaLabel(area, s.labelRef[0], s.labelRef[1], s.labelRef[2]);
  return area;
}

}  // namespace

AreaCommandState& AreaCommands() {
  static AreaCommandState state;
  return state;
}

void ForgetAreaCommandState() {
  ClearAreaHighlight();
  AreaCommands() = AreaCommandState{};
}

void HighlightArea(int32_t obj) {
  ClearAreaHighlight();
  if (obj <= 0) return;
  g_highlighted = obj;
  ZEIGMARKELEM(obj, kHighlightSlot, 1);
  GetDrawServices().PUTMARKLIS(LISPUSH(0, obj), kHighlightSlot);
}

void ClearAreaHighlight() {
  if (g_highlighted <= 0) return;
  ZEIGMARKELEM(g_highlighted, kHighlightSlot, 0);
  int32_t list = GetDrawServices().NIMMMARKLIS(kHighlightSlot);
  DELLIS(list);
  g_highlighted = 0;
}

int32_t PickDeductionArea(double x, double y) {
  AreaCommandState& s = AreaCommands();
  VisitorSnap visitor;
  VisFilter1::FB1 filter(&visitor);
  RunVisitorFiltered(visitor, &filter, Punkt3D(x, y, 0.0), ActiveWindowBox());
  s.deductionArea = visitor.foundFlag == 1 ? filter.GetPickedElem() : 0;
  if (s.deductionArea < 1) {
    s.deductionArea = 0;
    ShowError(nullptr, kMsgNothingPicked, 0);
    return 0;
  }
  int32_t error = 0;
  FLCHHOEHE(s.deductionArea, kParAreaZ, error);
  if (error != 0) {
    s.deductionArea = 0;
    ShowError(nullptr, kMsgOtherView, 0);
    return 0;
  }
  return 1;
}

// ------------------------------------------------------------ manual area

Cmd_FLCH_EING_1::Cmd_FLCH_EING_1()
    : Cmd_EinPoly(kBarManual, {.promptText = kTextManualPrefix,
                               .menuLayerParam = kParAreaMenuLayer,
                               .heightParam = kParAreaZ,
                               .heightWhileInput = 1}) {}

int32_t Cmd_FLCH_EING_1::IsIdle() { return labelArea > 0 ? 0 : Cmd_EinPoly::IsIdle(); }

void Cmd_FLCH_EING_1::BuildPrompt() {
  if (labelArea > 0)
    prompt = tirk::res::Text16(kTextPlaceLabels);
  else
    Cmd_EinPoly::BuildPrompt();
}

void Cmd_FLCH_EING_1::ShowCursor(GraphikInput& view) {
  // While the labels are placed their boxes follow the cross-hair.
  if (labelArea > 0)
    ShowDragImage(view);
  else
    Cmd_EinPoly::ShowCursor(view);
}

void Cmd_FLCH_EING_1::ClearPolygon() {
  if (labelArea > 0) Finish();
  Cmd_EinPoly::ClearPolygon();
}

void Cmd_FLCH_EING_1::AddPoint(double x, double y) {
  if (labelArea > 0)
    PlaceLabels(labelArea, x, y);
  else
    Cmd_EinPoly::AddPoint(x, y);
}

void Cmd_FLCH_EING_1::OnBackspace(GraphikInput& view) {
  if (labelArea > 0) {
    Finish();
    // The area just made is taken back as a whole.
    view.PostCommand(kCmdUndo);
    return;
  }
  Cmd_EinPoly::OnBackspace(view);
}

void Cmd_FLCH_EING_1::Finish() {
  if (labelArea > 0) {
    KeepLabels(labelArea);
  } else {
    FLCHPOLYZU(segmentList);
    if (segmentList > 0) labelArea = MakeArea(segmentList);
    segmentList = 0;
  }
  Cmd_EinPoly::Finish();
}

// ------------------------------------------------------------ traced area

Cmd_FLCH_EING_2::Cmd_FLCH_EING_2() : StepPointCommand(kBarTraced, 2, {kTextTracedStart, kTextPlaceLabels}) {
  cursorFlag = 1;
  menuLayerParam = kParAreaMenuLayer;
  heightParam1 = kParAreaZ;
}

void Cmd_FLCH_EING_2::Begin() {
  contour = 0;
  labelArea = 0;
}

void Cmd_FLCH_EING_2::ShowPrompt(GraphikInput& view) {
  StepPointCommand::ShowPrompt(view);
  if (state == 1) ShowDragImage(view);
}

void Cmd_FLCH_EING_2::Pick(double x, double y) {
  if (state == 1) {
    PlaceLabels(labelArea, x, y);
    state = 0;
    return;
  }
  FLCHKONTUR(kContourMode, x, y, contour);
  if (contour <= 0) return;
  labelArea = MakeArea(contour);
  contour = 0;
  if (labelArea > 0) state = 1;
}

void Cmd_FLCH_EING_2::OnBackspace(GraphikInput& view) {
  const bool placing = state == 1;
  Finish();
  if (placing) view.PostCommand(kCmdUndo);
}

void Cmd_FLCH_EING_2::Create() {
  if (state == 1) KeepLabels(labelArea);
}

Cmd_FLCH_EING::Cmd_FLCH_EING() { SetSubs<Cmd_FLCH_EING_1, Cmd_FLCH_EING_2>(kParOutlineMode); }

// ------------------------------------------------------------ deductions

namespace {

// A deduction input starts with the area height saved; true when the area
// to deduct from was chosen before (it is highlighted again).
bool BeginDeduction() {
  AreaCommandState& s = AreaCommands();
  s.savedAreaZ = ParDouble(kParAreaZ);
  if (s.deductionArea <= 0) return false;
  HighlightArea(s.deductionArea);
  return true;
}

}  // namespace

Cmd_FLCH_ABZG_1::Cmd_FLCH_ABZG_1() : Cmd_EinPoly(kBarDeductionManual) {
  promptPrefix = tirk::res::Text16(kTextDeductionPrefix);
  heightParam = kParAreaZ;
  heightWhileInput = 1;
}

int32_t Cmd_FLCH_ABZG_1::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  areaChosen = BeginDeduction() ? 1 : 0;
  return Cmd_EinPoly::Start(view, previous, restart);
}

void Cmd_FLCH_ABZG_1::End(GraphikInput& view, int32_t by) {
  AreaCommandState& s = AreaCommands();
  SetAreaZ(s.savedAreaZ);
  Cmd_EinPoly::End(view, by);
  ClearAreaHighlight();
  if (by != 0) s.deductionArea = 0;
}

int32_t Cmd_FLCH_ABZG_1::IsIdle() { return AreaCommands().deductionArea == 0 ? 1 : 0; }

void Cmd_FLCH_ABZG_1::BuildPrompt() {
  if (areaChosen == 1)
    Cmd_EinPoly::BuildPrompt();
  else
    prompt = tirk::res::Text16(kTextDefineArea);
}

void Cmd_FLCH_ABZG_1::AddPoint(double x, double y) {
  if (areaChosen == 1) {
    Cmd_EinPoly::AddPoint(x, y);
    return;
  }
  if (PickDeductionArea(x, y) != 0) {
    HighlightArea(AreaCommands().deductionArea);
    areaChosen = 1;
  }
}

void Cmd_FLCH_ABZG_1::UndoPoint() {
  if (areaChosen == 1 && lastPoint != 0) {
    Cmd_EinPoly::UndoPoint();
    return;
  }
  ClearAreaHighlight();
  AreaCommands().deductionArea = 0;
  areaChosen = 0;
}

void Cmd_FLCH_ABZG_1::Finish() {
  if (areaChosen != 1) return;
  AreaCommandState& s = AreaCommands();
  FLCHPOLYZU(segmentList);
  ClearAreaHighlight();
  if (segmentList <= 0) {
    s.deductionArea = 0;
    areaChosen = 0;
  } else {
    FLCHABZUG(s.deductionArea, segmentList);
    HighlightArea(s.deductionArea);
  }
  segmentList = 0;
  Cmd_EinPoly::Finish();
}

Cmd_FLCH_ABZG_2::Cmd_FLCH_ABZG_2() : Cmd_EinPunkt(kBarDeductionTraced, 2) { cursorFlag = 1; }

void Cmd_FLCH_ABZG_2::GetPrompt(std::u16string& text) {
  state = BeginDeduction() ? 1 : 0;
  text = tirk::res::Text16(state == 0 ? kTextDefineArea : kTextDeductionStart);
}

// The input is open while a room is chosen, before the journal is told.
void Cmd_FLCH_ABZG_2::UpdateState(GraphikInput& view) {
  inputActive = state;
  Cmd_EinPunkt::UpdateState(view);
}

void Cmd_FLCH_ABZG_2::ShowPrompt(GraphikInput& view) {
  prompt = tirk::res::Text16(state == 0 ? kTextDefineArea : kTextDeductionStart);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_FLCH_ABZG_2::AddPoint(double x, double y) {
  AreaCommandState& s = AreaCommands();
  if (state == 0) {
    if (PickDeductionArea(x, y) != 0) {
      HighlightArea(s.deductionArea);
      state = 1;
    }
    return;
  }
  int32_t list = 0;
  FLCHKONTUR(kContourMode, x, y, list);
  ClearAreaHighlight();
  if (list > 0) FLCHABZUG(s.deductionArea, list);
  HighlightArea(s.deductionArea);
}

void Cmd_FLCH_ABZG_2::UndoPoint() { Finish(); }

void Cmd_FLCH_ABZG_2::Finish() {
  ClearAreaHighlight();
  AreaCommands().deductionArea = 0;
  state = 0;
}

void Cmd_FLCH_ABZG_2::End(GraphikInput& view, int32_t by) {
  AreaCommandState& s = AreaCommands();
  SetAreaZ(s.savedAreaZ);
  ClearAreaHighlight();
  if (by != 0) {
    s.deductionArea = 0;
    state = 0;
  }
  Cmd_EinPunkt::End(view, by);
}

Cmd_FLCH_ABZG::Cmd_FLCH_ABZG() { SetSubs<Cmd_FLCH_ABZG_1, Cmd_FLCH_ABZG_2>(kParOutlineMode); }
