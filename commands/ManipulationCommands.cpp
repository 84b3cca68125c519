#include "commands/ManipulationCommands.h"

#include <memory>

#include "app/ErrorReport.h"
#include "commands/CommandManager.h"
#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "commands/UndoCommands.h"
#include "kernel/copy_move.h"
#include "kernel/manipulation.h"
#include "kernel/marker_lists.h"
#include "params/ParamIds.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kMove = 1261;
constexpr int32_t kCopy = 1262;
constexpr int32_t kMirrorMove = 1263;
constexpr int32_t kMirrorCopy = 1264;
constexpr int32_t kManipulationFilter = 2;
constexpr int32_t kCopyBlockPartsQuestion = 13606;

bool MoveOrCopy(int32_t id) { return id == kMove || id == kCopy; }
bool Mirror(int32_t id) { return id == kMirrorMove || id == kMirrorCopy; }

// A line rubber band from the point, with the cursor track based there.
void LineBandFrom(GraphikInput& view, double x, double y) {
  view.SetCursorMode(1, 1);
  view.SetRubberBand(2, x, y, 1, 1, 1);
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  mode.baseX = x;
  mode.baseY = y;
  view.Track().SetMode(view, mode, 1);
}

// Copying members of a block whose whole is not selected needs the user's yes.
bool CopyAllowed(int32_t selection) {
  return BLOCKTEILTEST(selection) != 1 || AskYesNoId(nullptr, false, kCopyBlockPartsQuestion) == 1;
}

// Takes what the previous command of the family handed over.
void TakeHandOver(int32_t& selection, int32_t& state) {
  ManipulationState& m = GetManipulationState();
  selection = m.savedSelection;
  state = m.savedState;
  m.savedSelection = 0;
  m.savedState = 0;
}

void HandOver(int32_t& selection, int32_t state) {
  ManipulationState& m = GetManipulationState();
  m.savedSelection = selection;
  m.savedState = state;
  selection = 0;
}

void ClearHandOver() {
  ManipulationState& m = GetManipulationState();
  m.savedSelection = 0;
  m.savedState = 0;
}

}  // namespace

ManipulationState& GetManipulationState() {
  static ManipulationState state;
  return state;
}

ManipulationCommand::ManipulationCommand(int32_t id, int32_t pickId, int32_t windowId, int32_t cornerId,
                                         int32_t lastState)
    : Cmd_Select(id, kParMoveSelectionMode, 1), id(id), pickId_(pickId), lastState_(lastState) {
  SetSelectionPrompts(pickId, windowId, cornerId);
}

int32_t ManipulationCommand::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  filterCode = kManipulationFilter;
  if (MoveOrCopy(previous) || Mirror(previous)) {
    int32_t state = 0;
    TakeHandOver(selection, state);
    const int32_t answer = Cmd_Select::Start(view, previous, restart);
    windowState = state;
    ContinueHandOver();
    ShowState(view);
    return answer;
  }
  selection = 0;
  const int32_t answer = Cmd_Select::Start(view, previous, restart);
  windowState = 0;
  MANPPARINIT();
  return answer;
}

void ManipulationCommand::GetPrompt(std::u16string& text) {
  if (windowState >= 2 && windowState <= lastState_)
    text = tirk::res::Text16(pickId_ + 1 + windowState);
  else
    Cmd_Select::GetPrompt(text);
}

// The cross-hair for the first point of the command's own states, then a
// line band from it.
void ManipulationCommand::ShowCursor(GraphikInput& view) {
  ManipulationState& m = GetManipulationState();
  if (windowState == 2)
    view.SetCursorMode(1, 1);
  else if (windowState == 3)
    LineBandFrom(view, m.startX, m.startY);
  else
    Cmd_Select::ShowCursor(view);
}

// ---- move and copy

Cmd_MANP_VER::Cmd_MANP_VER(int32_t id, int32_t pickId, int32_t windowId, int32_t cornerId)
    : ManipulationCommand(id, pickId, windowId, cornerId, 3) {}

void Cmd_MANP_VER::ContinueHandOver() {
  ManipulationState& m = GetManipulationState();
  MANPREFHOLE(m.startX, m.startY);
}

void Cmd_MANP_VER::End(GraphikInput& view, int32_t by) {
  if (MoveOrCopy(by)) {
    HandOver(selection, windowState);
    windowState = 0;
    return;
  }
  ClearHandOver();
  MANPREFLOES();
  GetManipulationState().markerFlag = 0;
  if (Mirror(by)) {
    HandOver(selection, windowState == 3 ? 2 : windowState);
    windowState = 0;
    return;
  }
  Cmd_Select::End(view, by);
}

int32_t Cmd_MANP_VER::Key(GraphikInput& view, int32_t code) {
  if (code == kCodeUndone || code == kCodeRedone) {
    ManipulationState& m = GetManipulationState();
    if (m.markerFlag == 1) {
      MANPREFHOLE(m.startX, m.startY);
      ShowCursor(view);
    }
    return 1;
  }
  return Cmd_Select::Key(view, code);
}

void Cmd_MANP_VER::AfterPoint(GraphikInput& view, double x, double y) {
  ManipulationState& m = GetManipulationState();
  if (windowState <= 1) {
    m.startX = x;
    m.startY = y;
  } else if (windowState == 2) {
    m.startX = x;
    m.startY = y;
    m.markerFlag = 1;
    MANPREFSETZ(x, y);
    windowState = 3;
  } else if (windowState == 3) {
    EndPoint(view, x, y);
  }
}

void Cmd_MANP_VER::EndPoint(GraphikInput&, double x, double y) {
  ManipulationState& m = GetManipulationState();
  MANPVERAUSF(selection, x, y);
  m.startX = x;
  m.startY = y;
}

void Cmd_MANP_KOP::EndPoint(GraphikInput&, double x, double y) {
  if (!CopyAllowed(selection)) return;
  ManipulationState& m = GetManipulationState();
  MANPKOPAUSF(selection, x, y);
  m.startX = x;
  m.startY = y;
}

void Cmd_MANP_VER::OnBackspaceState() {
  if (windowState == 2) {
    MANPREFLOES();
    GetManipulationState().markerFlag = 0;
    windowState = 0;
  } else if (windowState == 3) {
    windowState = 2;
  }
}

void Cmd_MANP_VER::Finish() {
  ManipulationState& m = GetManipulationState();
  if (windowState == 0) {
    if (selection == 0) return;
    m.markerFlag = 1;
    MANPREFSETZ(m.startX, m.startY);
    windowState = 2;
  } else if (windowState == 2) {
    if (m.markerFlag != 1) return;
    MANPREFHOLE(m.startX, m.startY);
    windowState = 3;
  } else if (windowState == 3) {
    MANPREFLOES();
    RESWAHL(selection);
    windowState = 0;
  }
}

// ---- mirror-move and mirror-copy

Cmd_MANP_SVER::Cmd_MANP_SVER(int32_t id, int32_t pickId, int32_t windowId, int32_t cornerId)
    : ManipulationCommand(id, pickId, windowId, cornerId, 4) {}

void Cmd_MANP_SVER::End(GraphikInput& view, int32_t by) {
  if (Mirror(by)) {
    HandOver(selection, windowState);
    windowState = 0;
    return;
  }
  ClearHandOver();
  MANPACHSELOES();
  if (MoveOrCopy(by)) {
    HandOver(selection, windowState == 3 || windowState == 4 ? 2 : windowState);
    windowState = 0;
    return;
  }
  Cmd_Select::End(view, by);
}

void Cmd_MANP_SVER::AfterPoint(GraphikInput& view, double x, double y) {
  ManipulationState& m = GetManipulationState();
  if (windowState <= 2) {
    m.startX = x;
    m.startY = y;
    if (windowState == 2) windowState = 3;
  } else if (windowState == 3) {
    int32_t error = 1;
    MANPACHSE(m.startX, m.startY, x, y, error);
    if (error == 0) windowState = 4;
  } else if (windowState == 4) {
    Confirm(view);
  }
}

void Cmd_MANP_SVER::Confirm(GraphikInput&) {
  MANPSVERAUSF(selection);
  windowState = 2;
}

void Cmd_MANP_SKOP::Confirm(GraphikInput&) {
  if (!CopyAllowed(selection)) return;
  MANPSKOPAUSF(selection);
  windowState = 2;
}

void Cmd_MANP_SVER::OnBackspaceState() {
  if (windowState == 2) {
    windowState = 0;
  } else if (windowState == 3) {
    windowState = 2;
  } else if (windowState == 4) {
    MANPACHSELOES();
    windowState = 2;
  }
}

void Cmd_MANP_SVER::Finish() {
  if (windowState == 0) {
    if (selection != 0) windowState = 2;
  } else if (windowState >= 2 && windowState <= 4) {
    MANPACHSELOES();
    RESWAHL(selection);
    windowState = 0;
  }
}
