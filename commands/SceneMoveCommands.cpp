#include "commands/SceneMoveCommands.h"

#include <string>

#include "app/ErrorReport.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "graphics/RealtimeView.h"
#include "commands/UndoCommands.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kBar = 1216;
constexpr int32_t kParTurnAngle = 5683;
constexpr int32_t kParStepLength = 5684;
constexpr int32_t kParProjectionSwitch = 5032;
constexpr int32_t kRenderView = 4;
constexpr int32_t kPrepareScene = 1073;
constexpr int32_t kNoEngine = 10233;
constexpr int32_t kWaitPrompt = 13542;
constexpr int32_t kMovePrompt = 13543;
constexpr int32_t kFirstStep = 2151;
constexpr int32_t kLevel = 2175;
constexpr int32_t kNoMove = 2176;
constexpr int32_t kUndoKind = 2;


}  // namespace

void CameraKeyDirection(int32_t key, double& dx, double& dy) {
  switch (key) {
    case 0x21: dx = 1, dy = 1; break;    // PageUp
    case 0x22: dx = 1, dy = -1; break;   // PageDown
    case 0x23: dx = -1, dy = -1; break;  // End
    case 0x24: dx = -1, dy = 1; break;   // Home
    case 0x25: dx = -1, dy = 0; break;   // Left
    case 0x26: dx = 0, dy = 1; break;    // Up
    case 0x27: dx = 1, dy = 0; break;    // Right
    case 0x28: dx = 0, dy = -1; break;   // Down
    default: dx = 0, dy = 0; break;
  }
}

int32_t Cmd_TRAF_VIEW::Start(GraphikInput& view, int32_t, int32_t) {
  if (!m_filled) {
    m_filled = true;
    for (int32_t mode = 0; mode < 3; ++mode)
      for (int32_t i = 0; i < 8; ++i) m_keys.SetCode(kCameraStepKeys[i], mode, kFirstStep + 8 * mode + i);
  }
  view.ShowParamBar(kBar);
  m_realtime = 0;
  UpdateState(view);
  return 1;
}

void Cmd_TRAF_VIEW::End(GraphikInput& view, int32_t) {
  if (m_realtime != 0) SetUndoInputState(-kUndoKind);
  Bind(view, false);
}

int32_t Cmd_TRAF_VIEW::AllowInterrupt(GraphikInput& view, int32_t) {
  Bind(view, false);
  return 1;
}

int32_t Cmd_TRAF_VIEW::Resume(GraphikInput& view) {
  UpdateState(view);
  return 1;
}

int32_t Cmd_TRAF_VIEW::ParameterChanged(GraphikInput& view, int32_t, int32_t current) {
  if (current != 0) UpdateState(view);
  return 1;
}

int32_t Cmd_TRAF_VIEW::Key(GraphikInput& view, int32_t code) {
  if (code == kCodeF1) {
    const RealtimeView* realtime = CurrentRealtimeView();
    if (!realtime || realtime->IsActive() == 0) {
      SetPendingError(kNoEngine, 0);
      ShowPendingError(view.BoxOwner());
    } else if (m_realtime == 0 && ParInt(kParProjectionSwitch) != 2) {
      view.PostCommand(kPrepareScene);
    }
  }
  UpdateState(view);
  return 1;
}

void Cmd_TRAF_VIEW::UpdateState(GraphikInput& view) {
  int32_t prompt = kWaitPrompt;
  if (ParInt(kParRenderMode.id) == kRenderView) {
    m_realtime = 1;
    Bind(view, true);
    SetUndoInputState(kUndoKind);
    prompt = kMovePrompt;
  } else {
    Bind(view, false);
    m_realtime = 0;
    SetUndoInputState(-kUndoKind);
  }
  view.SetPrompt(tirk::res::Text16(prompt));
  view.SetCursorMode(0, 1);
}

void Cmd_TRAF_VIEW::Bind(GraphikInput& view, bool on) {
  if (m_bound == on) return;
  m_bound = on;
  for (int32_t key = 33; key <= 40; ++key)
    for (int32_t slot = 0; slot < 3; ++slot)
      m_keys.Exchange(view.Keys(), key, slot);
}

int32_t CameraPadCommand(int32_t spin, int32_t delta, int32_t kind) {
  // (dx, dy) for a negative and for a non-negative change.
  static constexpr int32_t kDirections[4][2][2] = {
      {{0, 1}, {-1, 1}}, {{1, 1}, {1, 0}}, {{-1, 0}, {-1, -1}}, {{1, -1}, {0, -1}}};
  if (spin < 4461 || spin > 4464) return 0;
  const int32_t* d = kDirections[spin - 4461][delta < 0 ? 0 : 1];
  // The step commands come in the key modes walk, pan, turn.
  const int32_t mode = kind == 1 ? 2 : kind == 3 ? 1 : 0;
  for (int32_t i = 0; i < 8; ++i) {
    double dx = 0, dy = 0;
    CameraKeyDirection(kCameraStepKeys[i], dx, dy);
    if (dx == d[0] && dy == d[1]) return kFirstStep + 8 * mode + i;
  }
  return 0;
}

Cmd_MoveOView::Cmd_MoveOView(int32_t id) {
  if (id >= kLevel) {
    m_mode = id;
  } else {
    m_mode = (id - kFirstStep) / 8;
    m_key = kCameraStepKeys[(id - kFirstStep) % 8];
  }
}

int32_t Cmd_MoveOView::Start(GraphikInput& view, int32_t, int32_t) {
  double value = 0, unused = 0;
  view.ParseTypedValues(value, unused);
  RealtimeView* realtime = CurrentRealtimeView();
  if (!realtime || m_mode == kNoMove) return 0;
  if (m_mode == kLevel) {
    realtime->WalkLevel();
    return 0;
  }
  double dx = 0, dy = 0;
  CameraKeyDirection(m_key, dx, dy);
  const double k = value != 0 ? value : ParDouble(m_mode == 2 ? kParTurnAngle : kParStepLength);
  if (m_mode == 0)
    realtime->WalkMove(k * dx, k * dy);
  else if (m_mode == 1)
    realtime->WalkPan(k * dx, k * dy);
  else
    realtime->WalkTurn(k * dx, -k * dy, 1);
  return 0;
}
