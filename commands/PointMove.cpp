#include "commands/PointMove.h"

#include <cmath>
#include <memory>

#include "commands/GraphikInput.h"
#include "commands/ManipulationCommands.h"
#include "commands/SnapServices.h"
#include "commands/VisFilterEdit.h"
#include "commands/VisitorSnapFenster.h"
#include "commands/VisitorSnapPoint.h"
#include "graphics/DrawServices.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/manipulation.h"
#include "kernel/marker_lists.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kPointSlot = 1;
constexpr int32_t kParAddTake = 5166;
constexpr int32_t kParAngle = 5005;

}  // namespace

void MANPPVER(const int32_t& list, const double& x, const double& y, int32_t& result) {
  result = 1;
  double sx = 0.0, sy = 0.0;
  MANPREFHOLE(sx, sy);
  const double dx = x - sx, dy = y - sy;
  if (list <= 0 || std::hypot(dx, dy) <= CALLG.tolerance) {
    MANPREFSETZ(sx, sy);
    return;
  }
  // Pairs (point, replacement), in the order marked.
  int32_t pairs = 0, cursor = list, point = 0;
  while (LISNEXT(cursor, point))
    if (point > 0) PushMovedPointPair(pairs, point, dx, dy);
  MANPREFLOES();
  SwapPointsAsUndoStep(pairs);
  result = 0;
}

// The move's own prompts and parameters are replaced; there is no hand-over
// between the point move and the element commands.
Cmd_MANP_PVER::Cmd_MANP_PVER(int32_t id, int32_t modeParamId) : Cmd_MANP_VER(id, 13279, 13280, 13281) {
  modeParam = modeParamId;
  filterCode = 1;
}

int32_t Cmd_MANP_PVER::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  selection = 0;
  return Cmd_Select::Start(view, previous, restart);
}

void Cmd_MANP_PVER::End(GraphikInput& view, int32_t by) { Cmd_Select::End(view, by); }

void Cmd_MANP_PVER::GetPrompt(std::u16string& text) {
  if (windowState == 2) text = tirk::res::Text16(13282);
  else if (windowState == 3) text = tirk::res::Text16(13283);
  else Cmd_Select::GetPrompt(text);
}

VisFilter* Cmd_MANP_PVER::CreateFilter(VisitorSnap& visitor) { return new VisFilter1::MANP_PVER(&visitor); }

void Cmd_MANP_PVER::Mark(int32_t& points) {
  int32_t held = 0;
  NIMMMARKLIS(held, kPointSlot);
  if (held > 0 && held != selection) DELLIS(held);
  const bool add = GetDrawServices().GetParInt(kParAddTake) != 2;
  int32_t p = 0;
  while (points > 0) {
    points = LISPOP(points, p);
    if (p <= 0) continue;
    const bool marked = FINDLIS(selection, p) != 0;
    if (add && !marked) LISAPPEND(selection, p);
    else if (!add && marked) REMLIS(selection, p);
  }
  if (selection > 0) {
    PUTMARKLIS(selection, kPointSlot);
    ZEIGMARKLIS(kPointSlot, 1);
  }
}

void Cmd_MANP_PVER::PickAt(GraphikInput&, double x, double y) {
  VisitorSnapPointPVER visitor;
  std::unique_ptr<VisFilter> filter(CreateFilter(visitor));
  if (!filter) return;
  visitor.SnapAtTol(x, y, ActiveWindowBox(), GETFENST10());
  RunVisitor(visitor);
  if (visitor.foundFlag != 1) return;
  const int32_t point = visitor.snapInfo.GetPointNumber();
  if (point <= 0) return;
  double z = 0.0;
  ManipulationState& m = GetManipulationState();
  visitor.snapInfo.GetPoint(&m.startX, &m.startY, &z);
  snapped = true;
  int32_t one = LISPUSH(0, point);
  Mark(one);
}

void Cmd_MANP_PVER::SelectWindow(double x1, double y1, double x2, double y2) {
  VisitorSnapFensterPoint visitor;
  std::unique_ptr<VisFilter> filter(CreateFilter(visitor));
  if (!filter) return;
  filter->windowMode = 3;
  visitor.SetWindow(x1, y1, x2, y2, ParDouble(kParAngle), ActiveWindowBox());
  RunVisitor(visitor);
  int32_t found = visitor.collected;
  visitor.collected = 0;
  Mark(found);
}

void Cmd_MANP_PVER::AfterPoint(GraphikInput& view, double x, double y) {
  // A pick that found a stored point proposed that point already.
  const bool keep = windowState <= 1 && snapped;
  snapped = false;
  if (!keep) Cmd_MANP_VER::AfterPoint(view, x, y);
}

void Cmd_MANP_PVER::EndPoint(GraphikInput&, double x, double y) {
  int32_t result = 1;
  MANPPVER(selection, x, y, result);
  if (result == 0) ClearSelection();
}

void Cmd_MANP_PVER::Finish() {
  if (windowState == 3) ClearSelection();
  else Cmd_MANP_VER::Finish();
}

void Cmd_MANP_PVER::ClearSelection() {
  MANPREFLOES();
  int32_t held = 0;
  NIMMMARKLIS(held, kPointSlot);
  if (held > 0 && held != selection) DELLIS(held);
  DELLIS(selection);
  windowState = 0;
  GetManipulationState().markerFlag = 0;
}
