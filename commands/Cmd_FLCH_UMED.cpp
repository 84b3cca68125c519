#include "commands/Cmd_FLCH_UMED.h"

#include "app/ErrorReport.h"
#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/polyline_input.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AFigur.h"
#include "model/AoFBVoll.h"
#include "model/AreaEdit.h"
#include "model/AreaInput.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

#include <cmath>

namespace {

constexpr int32_t kMarkSlot = 4;
constexpr int32_t kBeep = 10001;
constexpr int32_t kMsgOtherView = 10153;
constexpr int32_t kMsgStartOff = 10170, kMsgEndOff = 10171, kMsgStartAtDefinition = 10172,
                  kMsgEndAtDefinition = 10173, kMsgEndAtStart = 10174;
constexpr double kTol = 1e-6;

bool SameXY(const double a[2], const double b[2]) {
  return std::fabs(a[0] - b[0]) <= kTol && std::fabs(a[1] - b[1]) <= kTol;
}

}  // namespace

Cmd_UMED::Cmd_UMED(int32_t paramBarId, int32_t zParam, int32_t promptPrefixId, int32_t pickPromptId)
    : Cmd_EinPoly(paramBarId), zParam(zParam), pickPromptId(pickPromptId) {
  promptPrefix = tirk::res::Text16(promptPrefixId);
  // Lines and the three kinds of arcs.
  formCount = 4;
  heightParam = zParam;
  heightWhileInput = 1;
  marker.SetZParam(zParam);
}

int32_t Cmd_UMED::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  savedZ = ParDouble(zParam);
  keepPens = 0;
  outline = area = editedElement = state = 0;
  return Cmd_EinPoly::Start(view, previous, restart);
}

void Cmd_UMED::End(GraphikInput& view, int32_t by) {
  if (Parameter* p = FindParameter(zParam)) p->SetDouble(savedZ);
  Cmd_EinPoly::End(view, by);
  marker.Clear();
  ReleaseOutline();
  RedrawUnchanged();
  area = editedElement = outline = state = 0;
}

void Cmd_UMED::BuildPrompt() {
  if (state == 1)
    Cmd_EinPoly::BuildPrompt();
  else
    prompt = tirk::res::Text16(pickPromptId);
}

void Cmd_UMED::AddPoint(double x, double y) {
  if (state == 1) {
    Cmd_EinPoly::AddPoint(x, y);
    return;
  }
  double point[2] = {x, y};
  if (PickOutline(x, y, point) != 1) return;
  outline = GETATT11(editedElement);
  if (keepPens == 0) SetPens(outline, 1);
  PUTMARKLIS(outline, kMarkSlot);
  ZEIGMARKLIS(kMarkSlot, 1);
  marker.Clear();
  marker.Set(point);
  state = 1;
}

int32_t Cmd_UMED::PickOutline(double, double, double*) { return 0; }

void Cmd_UMED::ReleaseOutline() {
  // The outline list stays the element's: only the slot is emptied.
  int32_t list = 0;
  if (keepPens == 1) {
    NIMMMARKLIS(list, kMarkSlot);
    return;
  }
  ShowFigures(outline, 0);
  PUTMARKLIS(list, kMarkSlot);
  SetPens(outline, outlinePen);
}

void Cmd_UMED::SetPens(int32_t list, int32_t pen) {
  for (int32_t cursor = list, fig = 0; MemListNext(cursor, fig) != 0;) {
    AFigur f(fig, 0);
    f.pen = static_cast<int16_t>(pen);
    f.lineType = 1;
    f.UpdateFData();
  }
}

void Cmd_UMED::ShowFigures(int32_t list, int32_t mode) {
  KernelServices& k = Services();
  for (int32_t cursor = list, fig = 0; MemListNext(cursor, fig) != 0;) k.ZEIGELEM(fig, mode);
}

void Cmd_UMED::RedrawUnchanged() {
  // A pick given up leaves the element as it was: drawn again after its
  // highlight was erased.
  if (keepPens == 0 && outline > 0 && area > 0) Services().ZEIGELEM(area, 1);
}

bool Cmd_UMED::OnOutline(double x, double y) const {
  for (int32_t cursor = outline, fig = 0; MemListNext(cursor, fig) != 0;)
    if (PKTAUFFIG(x, fig, y) != 0) return true;
  return false;
}

int32_t Cmd_UMED::AcceptStartPoint(double x, double y) {
  double definition[2] = {0, 0};
  marker.GetPoint(definition[0], definition[1]);
  const double p[2] = {x, y};
  int32_t error = 0;
  if (!OnOutline(x, y))
    error = kMsgStartOff;
  else if (SameXY(p, definition))
    error = kMsgStartAtDefinition;
  if (error == 0) return 1;
  ShowError(nullptr, error, 0);
  return 0;
}

int32_t Cmd_UMED::CanFinish() {
  if (state != 1) return 1;
  if (segmentList <= 0) {
    ShowError(nullptr, kBeep, 0);
    return 0;
  }
  double definition[2] = {0, 0}, end[2] = {0, 0}, start[2] = {0, 0};
  marker.GetPoint(definition[0], definition[1]);
  PKTANSICHT(lastPoint, end[0], end[1]);
  const AFigur first(LASTLIS(segmentList), 0);
  PKTANSICHT(first.pointNr[0], start[0], start[1]);
  int32_t error = 0;
  if (!OnOutline(end[0], end[1]))
    error = kMsgEndOff;
  else if (SameXY(end, definition))
    error = kMsgEndAtDefinition;
  else if (SameXY(end, start))
    error = kMsgEndAtStart;
  if (error == 0) return 1;
  ShowError(nullptr, error, 0);
  return 0;
}

void Cmd_UMED::UndoPoint() {
  if (state == 1 && lastPoint != 0) {
    Cmd_EinPoly::UndoPoint();
    return;
  }
  marker.Clear();
  ReleaseOutline();
  RedrawUnchanged();
  outline = 0;
  state = 0;
}

void Cmd_UMED::Finish() {
  if (state != 1) {
    Cmd_EinPoly::Finish();
    return;
  }
  // The piece stays ours: the base only ends its input.
  int32_t piece = segmentList;
  segmentList = 0;
  Cmd_EinPoly::Finish();
  ShowFigures(piece, 0);
  double definition[2] = {0, 0};
  marker.GetPoint(definition[0], definition[1]);
  marker.Clear();
  ReleaseOutline();
  // Arcs as chords, then the piece in input order.
  REVLIS(piece);
  FIGLISBOGZERL(piece);
  REVLIS(piece);
  REVLIS(piece);
  if (keepPens == 0) SetPens(piece, outlinePen);
  ReplaceOutline(definition, piece);
  outline = 0;
  state = 0;
}

// ---- 1233

Cmd_FLCH_UMED::Cmd_FLCH_UMED() : Cmd_UMED(1233, 5035, 13203, 13204) { outlinePen = 1; }

void Cmd_FLCH_UMED::ReleaseOutline() {
  Cmd_UMED::ReleaseOutline();
  if (outline <= 0 || ParInt(kParOutlineColourOn) != 2) return;
  SetPens(outline, ParInt(kParOutlineColour));
  ShowFigures(outline, 1);
  SetPens(outline, 0);
}

int32_t Cmd_FLCH_UMED::PickOutline(double x, double y, double point[2]) {
  VisitorSnap visitor;
  VisFilter1::FB1 filter(&visitor);
  RunVisitorFiltered(visitor, &filter, Punkt3D(x, y, 0.0), ActiveWindowBox());
  int32_t error = kBeep;
  area = visitor.foundFlag == 1 ? filter.GetPickedElem() : 0;
  if (area > 0) {
    editedElement = filter.GetPickedPart();
    if (editedElement <= 0) editedElement = area;
    int32_t height = 0;
    FLCHHOEHE(editedElement, zParam, height);
    if (height == 0) {
      double z = 0;
      visitor.snapInfo.GetPoint(&point[0], &point[1], &z);
      return 1;
    }
    error = kMsgOtherView;
  }
  area = editedElement = 0;
  ShowError(nullptr, error, 0);
  return 0;
}

void Cmd_UMED::ReplaceOutline(const double definition[2], int32_t& piece) {
  if (piece <= 0) return;
  const AFigur first(LISVAL(piece), 0);
  const AFigur last(LASTLIS(piece), 0);
  const int32_t start = first.pointNr[0], end = last.pointNr[1];
  KernelServices& k = Services();
  k.ZEIGELEM(area, 0);
  const int32_t old = GETATT11(editedElement);
  FLCHUMED(definition[0], definition[1], old, piece, start, end);
  if (piece > 0) {
    PUTATT11(editedElement, piece);
    OutlineReplaced();
    UNDOPUSH(kUndoOutline, 0, LISPUSH(LISPUSH(LISPUSH(0, old), editedElement), area));
  }
  k.ZEIGELEM(area, 1);
  piece = 0;
}

void Cmd_FLCH_UMED::OutlineReplaced() { FBVOLLATTR(ReadObj(area).rec); }
