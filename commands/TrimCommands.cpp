#include "commands/TrimCommands.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/UndoCommands.h"
#include "kernel/KernelServices.h"
#include "kernel/body_input.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/trim.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kParTrimMode = 6009;
constexpr int32_t kParWallEndForm = 5739;
constexpr int32_t kPromptTrim = 13596;    // "Verschneiden: 1. Figur", then 13597
constexpr int32_t kPromptCorner = 13598;  // "Ecke: 1. Figur", then 13599
constexpr int32_t kPromptWallEnd = 13609; // "Definiere Wandende"
constexpr int32_t kPromptWallEndCorner = 13607;  // "Definiere Wandende"
constexpr int32_t kPrefixWallEnd = 13608;        // "Wandende"
constexpr int32_t kParWallEndHeight = 5035;

void SnapPick(int32_t kind, double x, double y, TrimPick& found) {
  auto pick = kind == 1 ? PickTrimFigure : kind == 2 ? PickTrimBoundary : PickWallEnd;
  pick(x, y, found.point[0], found.point[1], found.point[2], found.figure, found.element, found.group);
}

TrimPickFn g_picker = nullptr;

TrimPick PickAt(int32_t kind, double x, double y) {
  TrimPick found;
  (g_picker != nullptr ? g_picker : SnapPick)(kind, x, y, found);
  return found;
}

// The type code of an element of class 2, else 0.
int32_t ReadObjClassType(int32_t obj) {
  const ObjEntry e = ReadObj(obj);
  return e.cls == 2 ? e.type : 0;
}

}  // namespace

TrimPickFn SetTrimPicker(TrimPickFn picker) { return std::exchange(g_picker, picker); }

Cmd_TRIM_VERS::Cmd_TRIM_VERS() { SetSubs<Cmd_TRIM_VERS_Pkt, Cmd_TRIM_VERS_Line>(kParTrimMode); }

Cmd_TRIM_Picks::Cmd_TRIM_Picks(int32_t bar, int32_t prompt, bool isCorner)
    : StepPointCommand(bar, 2, {prompt, prompt + 1}), corner(isCorner) {
  cursorFlag = 1;
}

Cmd_TRIM_Picks::~Cmd_TRIM_Picks() = default;

void Cmd_TRIM_Picks::Unmark() {
  if (first.element > 0) Services().ZEIGELEM(first.element, 1);
}

void Cmd_TRIM_Picks::Pick(double x, double y) {
  if (state == 0) {
    TrimPick found = PickAt(1, x, y);
    if (found.figure <= 0 || found.element <= 0) return;
    first = found;
    Services().ZEIGELEM(first.element, 2);
    state = 1;
    return;
  }
  const TrimPick second = PickAt(corner ? 1 : 2, x, y);
  if (second.figure <= 0) return;
  const int32_t group = 0;
  int32_t status = 1;
  Unmark();
  if (corner)
    ECKELINE(first.point, first.figure, first.element, group, second.point, second.figure, second.element, group,
             status);
  else
    VERSLINE(first.point, first.figure, first.element, group, second.point, second.figure, second.element, group,
             status);
  if (status == 0) {
    first = TrimPick();
    state = 0;
    pointCount = 0;
  } else {
    // The first figure stays chosen for another second pick.
    Services().ZEIGELEM(first.element, 2);
  }
}

void Cmd_TRIM_Picks::Create() {
  if (state == 1) Unmark();
  first = TrimPick();
}

Cmd_TRIM_VERS_Pkt::Cmd_TRIM_VERS_Pkt() : Cmd_TRIM_Picks(1361, kPromptTrim, false) {}

Cmd_TRIM_VERS_Line::Cmd_TRIM_VERS_Line() : Cmd_EinLine(1361) {}

Cmd_TRIM_VERS_Line::~Cmd_TRIM_VERS_Line() = default;

void Cmd_TRIM_VERS_Line::LoadPrompt() {
  if (inputActive >= 2) prompt = tirk::res::Text16(kPromptTrim + 1);
  else Cmd_EinLine::LoadPrompt();
}

void Cmd_TRIM_VERS_Line::Unmark() {
  for (const TrimCrossing& c : crossings) Services().ZEIGELEM(c.element, 1);
}

int32_t Cmd_TRIM_VERS_Line::LineDefined(double x, double y) {
  Unmark();
  crossings = TrimCrossings(firstPoint[0], firstPoint[1], x, y);
  for (const TrimCrossing& c : crossings) Services().ZEIGELEM(c.element, 2);
  inputActive = 2;
  return 1;
}

void Cmd_TRIM_VERS_Line::AddPoint(double x, double y) {
  if (inputActive < 2) {
    Cmd_EinLine::AddPoint(x, y);
    return;
  }
  const TrimPick boundary = PickAt(2, x, y);
  if (boundary.figure <= 0) return;
  Unmark();
  // Each crossing stands in for the pick on its edge; an edge trimmed
  // already is looked for again at its crossing (its polygon was replaced),
  // a wall is trimmed once.
  std::vector<int32_t> wallsDone;
  UndoBeginGroup();
  for (auto it = crossings.rbegin(); it != crossings.rend(); ++it) {
    if (std::find(wallsDone.begin(), wallsDone.end(), it->element) != wallsDone.end()) continue;
    int32_t figure = 0, element = 0;
    TrimEdgeAt(it->x, it->y, figure, element);
    if (figure <= 0 || figure == boundary.figure) continue;
    const double p1[3] = {it->x, it->y, 0.0};
    const int32_t none = 0;
    int32_t status = 1;
    VERSLINE(p1, figure, element, none, boundary.point, boundary.figure, boundary.element, none, status);
    if (ReadObjClassType(it->element) == 61) wallsDone.push_back(it->element);
  }
  UndoEndGroup();
  crossings.clear();
  ClearMarker();
}

void Cmd_TRIM_VERS_Line::ClearMarker() {
  Unmark();
  crossings.clear();
  Cmd_EinLine::ClearMarker();
  inputActive = 0;
  pointCount = 0;
}

Cmd_TRIM_ECKE::Cmd_TRIM_ECKE() : Cmd_TRIM_Picks(1362, kPromptCorner, true) {}

Cmd_TRIM_WEND::Cmd_TRIM_WEND() { SetSubs<Cmd_TRIM_WEND_Poly, Cmd_TRIM_WEND_RW>(kParWallEndForm); }

Cmd_TRIM_WEND_RW::Cmd_TRIM_WEND_RW() : Cmd_EinPunkt(1542, 2) { cursorFlag = 1; }

void Cmd_TRIM_WEND_RW::ShowPrompt(GraphikInput& view) {
  prompt = tirk::res::Text16(kPromptWallEnd);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_TRIM_WEND_RW::AddPoint(double x, double y) {
  const TrimPick found = PickAt(3, x, y);
  pointCount = 0;
  if (found.figure <= 0 || found.element <= 0) return;
  int32_t status = 1;
  WENDERW(found.point, found.figure, found.element, status);
}

Cmd_TRIM_WEND_Poly::Cmd_TRIM_WEND_Poly() : Cmd_EinPoly(1541) {
  promptPrefix = tirk::res::Text16(kPrefixWallEnd) + u" ";
  formCount = 4;
  heightParam = kParWallEndHeight;
  heightWhileInput = 1;
}

Cmd_TRIM_WEND_Poly::~Cmd_TRIM_WEND_Poly() { DELLIS(wallList); }

void Cmd_TRIM_WEND_Poly::BuildPrompt() {
  if (wallEndState == 0) {
    DisableParameter(kParWallEndForm, 0);
    prompt = tirk::res::Text16(kPromptWallEndCorner);
    return;
  }
  DisableParameter(kParWallEndForm, 1);
  Cmd_EinPoly::BuildPrompt();
}

void Cmd_TRIM_WEND_Poly::AddPoint(double x, double y) {
  if (wallEndState != 0) {
    Cmd_EinPoly::AddPoint(x, y);
    return;
  }
  Reset(0);
  const TrimPick found = PickAt(3, x, y);
  if (found.figure <= 0 || found.element <= 0) return;
  double corner[3] = {};
  int32_t status = 1;
  WENDPOLYANF(found.point, found.figure, found.element, corner, wallList, status);
  if (status != 0) return;
  if (Parameter* height = FindParameter(kParWallEndHeight)) height->SetDouble(corner[2]);
  wallEndState = 1;
  Cmd_EinPoly::AddPoint(corner[0], corner[1]);
}

void Cmd_TRIM_WEND_Poly::UndoPoint() {
  if (wallEndState == 0) {
    ClearPolygon();
    return;
  }
  Cmd_EinPoly::UndoPoint();
  if (lastPoint == 0) ClearPolygon();
}

void Cmd_TRIM_WEND_Poly::ClearPolygon() {
  Cmd_EinPoly::ClearPolygon();
  int32_t held = 0;
  NIMMMARKLIS(held, 4);
  if (held > 0 && held != wallList) DELLIS(held);
  DELLIS(wallList);
  wallEndState = 0;
}

void Cmd_TRIM_WEND_Poly::Finish() {
  int32_t polyline = segmentList;
  segmentList = 0;
  Cmd_EinPoly::Finish();
  if (wallEndState == 1) {
    int32_t status = 0;
    WENDPOLY(wallList, polyline, status);
  } else if (polyline > 0) {
    DELRECLIS(polyline, 1);
  }
  wallList = 0;
  wallEndState = 0;
}
