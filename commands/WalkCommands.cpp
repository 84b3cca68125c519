#include "commands/WalkCommands.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "app/ErrorReport.h"
#include "commands/CommandManager.h"
#include "commands/CursorTrack.h"
#include "commands/CursorTrackMode.h"
#include "commands/GraphikInput.h"
#include "commands/KeyTable.h"
#include "commands/SceneMoveCommands.h"
#include "geom/Punkt3D.h"
#include "graphics/GraphikOutput.h"
#include "graphics/RealtimeView.h"
#include "graphics/WalkGround.h"
#include "model/CentralViewInput.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/keystate.h"
#include "resources/Accelerators.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kBar = 2216;
constexpr int32_t kParViewShown = 5031;
constexpr int32_t kParWalkEyeZ = 5724;
constexpr int32_t kParStep = 5725;
constexpr int32_t kParGravity = 5726;  // 2 ticked
constexpr int32_t kParLevelTurns = 5727;  // "Drehen nur horizontal", 2 ticked
constexpr int32_t kParJump = 5729;
constexpr int32_t kParTurn = 5730;
constexpr int32_t kTopView = 1;
constexpr int32_t kPerspectiveShown = 6;
constexpr int32_t kRenderView = 4;
constexpr int32_t kRenderGroup = 4;      // the main frame's mode word in its 3D (render) mode
constexpr int32_t kGehenPrompt = 13593;  // 13594 for the target
constexpr int32_t kWalkPrompt = 13595;
constexpr int32_t kToTopView = 1110;
constexpr int32_t kToPerspective = 1115;
constexpr int32_t kWalkMode = 2196;
constexpr int32_t kFall = 2195;
constexpr int32_t kSilentError = 1;

// Virtual keys.
constexpr int32_t kKeyEscape = 0x1B, kKeyF1 = 0x70;
constexpr int32_t kKeyUp = 0x26, kKeyDown = 0x28;
constexpr int32_t kFirstStep = 2177, kFirstJump = 2185, kFirstTurn = 2187;
constexpr int32_t kLevelSight = 2175;

double SteadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

WalkClock g_clock = SteadyMs;
double g_eye[2] = {};  // the eye of the set-up for its feedback
bool g_walking = false;
WalkOptionsHost* g_options = nullptr;

// The walk keys: one table for the program, every key and modifier slot
// overridden but F1 and ESC alone, which keep the view's meaning.
struct WalkKeys {
  KeyTable table;
  std::bitset<256 * 4> overridden;
  bool built = false;
  bool installed = false;

  void Set(int32_t key, int32_t slot, int32_t id) {
    if (key < 0 || key >= 256) return;
    const int32_t ids[1] = {id};
    if (id != 0)
      table.SetCodes(key, slot, ids);
    else
      table.ExchangeCodes(key, slot, nullptr);
    overridden.set(static_cast<std::size_t>(key * 4 + slot));
  }
  void Build() {
    if (built) return;
    built = true;
    for (int32_t key = 0; key < 256; ++key)
      for (int32_t slot = 0; slot < 4; ++slot)
        if (slot != 0 || (key != kKeyF1 && key != kKeyEscape)) Set(key, slot, 0);
    for (int32_t i = 0; i < 8; ++i) {
      Set(kCameraStepKeys[i], 0, kFirstStep + i);
      Set(kCameraStepKeys[i], 2, kFirstTurn + i);
    }
    Set(kKeyUp, 1, kFirstJump);
    Set(kKeyDown, 1, kFirstJump + 1);
    for (const AcceleratorEntry& a : WalkAccelerators()) {
      if ((a.flags & kAccelAlt) != 0 || a.key >= 256) continue;
      const bool shift = (a.flags & kAccelShift) != 0, ctrl = (a.flags & kAccelControl) != 0;
      Set(a.key, (shift ? 1 : 0) + (ctrl ? 2 : 0), a.id);
    }
  }
  // Swaps the walk bindings with the view's; a second call swaps them back.
  void Exchange(KeyTable& keys) {
    for (int32_t key = 0; key < 256; ++key)
      for (int32_t slot = 0; slot < 4; ++slot) {
        if (!overridden.test(static_cast<std::size_t>(key * 4 + slot))) continue;
        table.Exchange(keys, key, slot);
      }
    installed = !installed;
  }
};

WalkKeys& Keys() {
  static WalkKeys keys;
  return keys;
}

// The fall in progress.
struct Fall {
  FallMotion motion;
  double startMs = 0;
  double lastMs = 0;
} g_fall;


bool Gravity() { return ParInt(kParGravity) == 2; }

// The keys whose being held down walks (with the mouse, and so that several
// held keys step by one of them): the eight navigation keys as their own
// direction, then the keys the walk bindings give a step (A, S, D and W),
// at most 12, in this order. Built once, from the view's keys while the
// walk bindings are in place.
struct HeldKeys {
  std::vector<std::pair<int32_t, int32_t>> entries;  // key, direction key
  bool built = false;

  // Only while the walk bindings are in place is the table final; before,
  // the navigation keys alone count.
  void Build(const KeyTable& keys, bool walkBindings) {
    if (built) return;
    built = walkBindings;
    entries.clear();
    for (int32_t key : kCameraStepKeys) entries.push_back({key, key});
    if (!walkBindings) return;
    for (int32_t key = 0; key < 256 && entries.size() < 12; ++key) {
      const KeyTable::Codes* codes = keys.GetCodes(key, 0);
      if (!codes || codes->empty()) continue;
      const int32_t step = codes->front() - kFirstStep;
      // The plain steps Left, Down, Right and Up.
      if (step < 0 || step > 6 || step % 2 != 0) continue;
      const int32_t direction = kCameraStepKeys[step];
      if (direction != key) entries.push_back({key, direction});
    }
  }
  // The direction of the first held key in table order; 0 when none is held.
  int32_t FirstHeld() const {
    for (const auto& [key, direction] : entries)
      if (tirk::platform::IsKeyHeld(key)) return direction;
    return 0;
  }
};

HeldKeys& Held() {
  static HeldKeys held;
  return held;
}

// One step of length v in the direction of the key, shared by the keys and
// the mouse: with gravity the floor decides the height, and a step over an
// edge falls.
void Step(GraphikInput& view, RealtimeView& realtime, int32_t key, double v) {
  double e[3], t[3];
  if (!realtime.WalkCamera(e, t)) return;
  const Punkt3D eye(e[0], e[1], e[2]), target(t[0], t[1], t[2]);
  const WalkStepResult step = WalkStep(eye, target, key, v, Gravity());
  if (Gravity()) {
    if (step.outcome == 1) {
      g_fall.motion.Begin(eye, step.next);
      view.PostCommand(kFall);
      return;
    }
    if (step.outcome == 0)
      SetParDouble(kParWalkEyeZ, step.next.z);
    else
      ShowError(view.BoxOwner(), step.outcome, 0);
  }
  realtime.WalkShift(step.next.x - eye.x, step.next.y - eye.y, step.next.z - eye.z);
}

// The walk cursors: the sizing arrows of all four directions, or of west and
// east only while the mouse turns only sideways.
const MouseCursorShape kSizeAll = MouseCursorShape::SizeAll;
const MouseCursorShape kSizeWestEast = MouseCursorShape::SizeWestEast;

}  // namespace

bool WalkModeOn() { return g_walking; }

WalkOptionsHost* SetWalkOptionsHost(WalkOptionsHost* host) { return std::exchange(g_options, host); }

void WalkMouseStep(GraphikInput& view, int32_t x, int32_t y) {
  int32_t cx = 0, cy = 0;
  view.ClientCentre(cx, cy);
  if (ParInt(kParLevelTurns) == 2) y = cy;
  RealtimeView* realtime = CurrentRealtimeView();
  if (!realtime || cx <= 0) return;
  const double quarter = std::atan(1.0);
  const bool turned =
      (x != cx || y != cy) && realtime->WalkTurn(quarter * (x - cx) / cx, quarter * (y - cy) / cx, 0) != 0;
  Held().Build(view.Keys(), Keys().installed);
  if (const int32_t direction = Held().FirstHeld(); direction != 0)
    Step(view, *realtime, direction, ParDouble(kParStep));
  else if (turned)
    realtime->WalkApply();
}

WalkClock SetWalkClock(WalkClock clock) { return std::exchange(g_clock, clock ? clock : SteadyMs); }

void WalkConeFeedback(GraphikOutput& output, CursorTrack& track, int32_t) {
  const ViewCone v = PlanViewCone({g_eye[0], g_eye[1]}, {track.effectiveX, track.effectiveY});
  output.DrawLineP(v.eye, v.target);
  output.DrawLineP(v.left, v.eye);
  output.DrawLineP(v.eye, v.right);
}

// ---- Cmd_TRAF_GEH

Cmd_TRAF_GEH::Cmd_TRAF_GEH() : PlanViewInput(kBar, kGehenPrompt, 1, {{kParWalkEyeZ, 1}}, {g_eye, -2, WalkConeFeedback}) {
  heightParam1 = kParWalkEyeZ;
}

void Cmd_TRAF_GEH::AddPoint(double x, double y) {
  if (ParInt(kParViewShown) != kTopView) {
    if (m_view) m_view->PostCommand(kToTopView);
    return;
  }
  if (m_state == 0) {
    TakeBase(x, y);
    return;
  }
  ReadBase();
  int32_t error = 1;
  GEHANS(g_eye[0], g_eye[1], ParDouble(kParWalkEyeZ), x, y, error);
  if (error != 0) return;
  CameraPlaced(0);
}

void Cmd_TRAF_GEH::OnF1(GraphikInput& view) {
  if (m_state != 0) {
    ShowError(view.BoxOwner(), kSilentError, 0);
    return;
  }
  view.PostCommand(ParInt(kParViewShown) == kPerspectiveShown ? kWalkMode : kToPerspective);
}


// ---- Cmd_Gehen

Cmd_Gehen::Cmd_Gehen(int32_t id) {
  if (id >= kFirstTurn) {
    m_mode = 2;
    m_key = kCameraStepKeys[(id - kFirstTurn) % 8];
  } else if (id >= kFirstJump) {
    m_mode = 1;
    m_key = id == kFirstJump ? kKeyUp : kKeyDown;
  } else {
    m_key = kCameraStepKeys[(id - kFirstStep) % 8];
  }
}

int32_t Cmd_Gehen::Start(GraphikInput& view, int32_t, int32_t) {
  RealtimeView* realtime = CurrentRealtimeView();
  double value = 0, unused = 0;
  view.ParseTypedValues(value, unused);
  double e[3], t[3];
  if (!realtime || !realtime->WalkCamera(e, t)) return 0;
  const Punkt3D eye(e[0], e[1], e[2]);
  if (m_mode == 2) {
    double dx = 0, dy = 0;
    CameraKeyDirection(m_key, dx, dy);
    const double v = value != 0 ? value : ParDouble(kParTurn);
    realtime->WalkTurn(v * dx, -v * dy, 1);
    return 0;
  }
  if (m_mode == 1) {
    const double v = value != 0 ? value : ParDouble(kParJump);
    double dx = 0, dy = 0;
    CameraKeyDirection(m_key, dx, dy);
    const double dz = dy * v;
    if (!Gravity()) {
      realtime->WalkShift(0, 0, dz);
      return 0;
    }
    double z = eye.z + dz;
    int32_t status = 0;
    GEHBODEN(eye.x, eye.y, eye.x, eye.y, z, status);
    if (status == 0)
      SetParDouble(kParWalkEyeZ, z);
    else
      view.Beep();
    realtime->WalkShift(0, 0, z - eye.z);
    return 0;
  }
  // A held key steps through the mouse handler while the mouse moves; of
  // several held keys only the first in the table's order steps.
  if (!view.MouseAtCentre()) return 0;
  Held().Build(view.Keys(), Keys().installed);
  if (Held().FirstHeld() != m_key) return 0;
  Step(view, *realtime, m_key, value != 0 ? value : ParDouble(kParStep));
  return 0;
}

// ---- Cmd_Fallen

int32_t Cmd_Fallen::Start(GraphikInput& view, int32_t, int32_t) {
  RealtimeView* realtime = CurrentRealtimeView();
  const double now = g_clock();
  if (g_fall.motion.State() == 0) {
    view.Beep();
    g_fall.startMs = g_fall.lastMs = now;
  }
  const FallMotion::Frame frame = g_fall.motion.Next(now - g_fall.startMs, now - g_fall.lastMs);
  g_fall.lastMs = now;
  if (realtime) realtime->WalkShift(frame.move.x, frame.move.y, frame.move.z);
  if (frame.done)
    SetParDouble(kParWalkEyeZ, g_fall.motion.Eye().z);
  else
    view.PostCommand(kFall);
  return 0;
}

// ---- Cmd_Gehen_Start

int32_t Cmd_Gehen_Start::Start(GraphikInput& view, int32_t, int32_t) {
  if (view.MainFrameLeftGroup() != kRenderGroup || ParInt(kParViewShown) != kPerspectiveShown) return 0;
  if (ParInt(kParRenderMode.id) != kRenderView) {
    SetRenderModeParams(kRenderView);
    view.PostCommand(kRedraw);
  }
  WalkKeys& keys = Keys();
  keys.Build();
  if (!keys.installed) keys.Exchange(view.Keys());
  if (RealtimeView* realtime = CurrentRealtimeView()) realtime->SetFilledAreaReplay(0);
  g_walking = true;
  view.CentreMouse();
  UpdateState(view);
  return 1;
}

void Cmd_Gehen_Start::UpdateState(GraphikInput& view) {
  const std::u16string prompt = tirk::res::Text16(kWalkPrompt);
  view.SetPrompt(prompt);
  CursorTrackMode mode;
  mode.kind = 9;
  mode.colour = -2;
  mode.placementMode = 0;
  const MouseCursorShape* cursor = ParInt(kParLevelTurns) == 2 ? &kSizeWestEast : &kSizeAll;
  mode.mouseCursor = cursor;
  mode.callback = [](GraphikOutput&, CursorTrack&, int32_t) {};
  view.Track().SetMode(view, mode, 1);
  ShowMouseCursorShape(*cursor);
}

int32_t Cmd_Gehen_Start::Point(GraphikInput& view, double, double) {
  if (!g_options) return 1;
  const int32_t level = ParInt(kParLevelTurns);
  const int32_t ended = g_options->RunOptions();
  if (ParInt(kParLevelTurns) != level) UpdateState(view);
  if (ended == kFirstJump || ended == kLevelSight) view.PostCommand(ended);
  return 1;
}

int32_t Cmd_Gehen_Start::Key(GraphikInput& view, int32_t code) {
  if (code != kCodeF1) return 1;
  End(view, 0);
  return 0;
}

void Cmd_Gehen_Start::End(GraphikInput& view, int32_t) {
  WalkKeys& keys = Keys();
  if (keys.installed) keys.Exchange(view.Keys());
  if (RealtimeView* realtime = CurrentRealtimeView()) realtime->SetFilledAreaReplay(1);
  ShowMouseCursorShape(MouseCursorShape::Arrow);
  g_walking = false;
}
