#include "commands/Cmd_Select.h"

#include <vector>

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/UndoCommands.h"
#include "graphics/DrawServices.h"
#include "kernel/attributes.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kHighlight = 4;
// What the view tells its commands once it has painted itself anew.
constexpr int32_t kRepaintNotice = -2;

}  // namespace

Cmd_Select::Cmd_Select(int32_t paramBarId, int32_t modeParam, int32_t keyModes)
    : modeParam(modeParam), modeIndex(modeParam - 5000), paramBarId(paramBarId), keyModes(keyModes) {}

void Cmd_Select::SetSelectionPrompts(int32_t pickId, int32_t windowId, int32_t cornerId) {
  pickPrompt = tirk::res::Text16(pickId);
  windowPrompt = tirk::res::Text16(windowId);
  cornerPrompt = tirk::res::Text16(cornerId);
}

SelectionRoutineCommand::SelectionRoutineCommand(const SelectionRoutine& routine)
    : Cmd_Select(routine.paramBarId, routine.modeParam, 1), apply_(routine.apply) {
  SetSelectionPrompts(routine.pickPrompt, routine.windowPrompt, routine.cornerPrompt);
  filterCode = routine.filter;
}

void SelectionRoutineCommand::Finish() {
  apply_(selection);
  selection = 0;
}

int32_t Cmd_Select::ModeValue() const { return GetDrawServices().GetParInt(modeParam); }

int32_t Cmd_Select::Start(GraphikInput& view, int32_t, int32_t) {
  currentView = &view;
  windowState = 0;
  mode = clickMode = ModeValue();
  refreshPending = 0;
  view.ShowParamBar(paramBarId);
  ShowState(view);
  return 1;
}

void Cmd_Select::End(GraphikInput& view, int32_t) {
  ClearSelection();
  windowState = 0;
  ShowState(view);
}

int32_t Cmd_Select::Resume(GraphikInput& view) {
  currentView = &view;
  if (refreshPending != 0) {
    ShowState(view);
    refreshPending = 0;
  }
  return 1;
}

int32_t Cmd_Select::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (id == kRepaintNotice) RedrawKept();
  if (id != modeParam) return 1;
  const int32_t value = ModeValue();
  if (value == mode) return 1;
  mode = clickMode = value;
  refreshPending = 1;
  if (current != 0) Resume(view);
  return 1;
}

int32_t Cmd_Select::PointWithKeys(GraphikInput& view, double x, double y, int32_t keys) {
  if (windowState == 0) {
    clickMode = mode;
    if (keyModes != 0 && keys != 0) {
      if (keys == 2) clickMode = 2;
      else if (keys == 1) clickMode = 3;
    }
  }
  return Point(view, x, y);
}

int32_t Cmd_Select::Point(GraphikInput& view, double x, double y) {
  currentView = &view;
  if (windowState == 0) {
    if (clickMode == 2 || clickMode == 3) {
      corner[0] = x;
      corner[1] = y;
      windowState = 1;
    } else {
      PickAt(view, x, y);
    }
  } else if (windowState == 1) {
    SelectWindow(corner[0], corner[1], x, y);
    windowState = 0;
  }
  AfterPoint(view, x, y);
  ShowState(view);
  return 1;
}

int32_t Cmd_Select::Key(GraphikInput& view, int32_t code) {
  currentView = &view;
  if (code == kCodeBackspace) {
    if (windowState == 0) ClearSelection();
    else if (windowState == 1) {
      if (view.GetPlacementMode() != 3) windowState = 0;
    } else {
      OnBackspaceState();
    }
    ShowState(view);
  } else if (code == kCodeF1) {
    if (windowState == 1) {
      windowState = 0;
    } else {
      view.TakeKeyboardFocus();
      Finish();
    }
    ShowState(view);
  }
  return 1;
}

void Cmd_Select::ShowState(GraphikInput& view) {
  if (selection == 0) {
    SetUndoInputState(0);
    if (Parameter* p = FindParameter(kParAddOrTakeAway)) p->SetInt(1);
    DisableParameter(kParAddOrTakeAway, 0);
  } else {
    SetUndoInputState(2);
    DisableParameter(kParAddOrTakeAway, 1);
  }
  ShowCursor(view);
  GetPrompt(prompt);
  view.SetPrompt(prompt);
}

void Cmd_Select::GetPrompt(std::u16string& text) {
  if (windowState == 0) text = (mode == 2 || mode == 3) ? windowPrompt : pickPrompt;
  else if (windowState == 1) text = cornerPrompt;
}

void Cmd_Select::ShowCursor(GraphikInput& view) {
  if (windowState == 0) view.SetCursorMode(1, 1);
  else if (windowState == 1) view.SetRubberBand(3, corner[0], corner[1], 1, 1, 1);
  else view.SetCursorMode(0, 1);
}

void Cmd_Select::AfterPoint(GraphikInput&, double, double) {}
void Cmd_Select::OnBackspaceState() {}
int32_t Cmd_Select::IsEmpty() { return selection == 0 ? 1 : 0; }

void Cmd_Select::PickAt(GraphikInput&, double x, double y) {
  int32_t found = 0;
  KernelSelectPick(filterCode, modeIndex, selection, x, y, found);
  AddToSelection(found);
}

void Cmd_Select::SelectWindow(double x1, double y1, double x2, double y2) {
  WAHLFENSTERMARK(filterCode, clickMode, selection, x1, y1, x2, y2);
}

int32_t Cmd_Select::AddToSelection(int32_t found) {
  if (found > 0) KernelSelectAdd(selection, found, kHighlight);
  return 0;
}

void Cmd_Select::ClearSelection() { RESWAHL(selection); }

void DeselectBlockMembers(int32_t object, int32_t& list) {
  // An explicit stack follows groups inside groups without recursion.
  std::vector<int32_t> pending{object};
  while (!pending.empty()) {
    const int32_t obj = pending.back();
    pending.pop_back();
    const ObjEntry e = ReadObj(obj);
    if ((e.cls == 3 && e.type == 3) || (e.cls == 2 && e.type == 24)) {
      const int32_t members = GETATT(obj, e.cls == 3 ? 17 : 6);
      int32_t cursor = members > 0 ? members : 0, member = 0;
      while (LISNEXT(cursor, member))
        if (member > 0) pending.push_back(member);
    } else if (e.cls == 6 && (e.type == 22 || e.type == 23)) {
      const int32_t members = GETATT(obj, 17);
      int32_t cursor = members > 0 ? members : 0, member = 0;
      while (LISNEXT(cursor, member)) {
        if (member < 1 || IDXISMARK(member) != 1) continue;
        IDXUNMARK(member);
        REMLIS(list, member);
      }
    }
  }
}
