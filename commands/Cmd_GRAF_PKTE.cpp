#include "commands/Cmd_GRAF_PKTE.h"

#include <algorithm>

#include "commands/GraphikInput.h"
#include "commands/UndoCommands.h"
#include "geom/PlaneIntersect.h"
#include "geom/Vektor2.h"
#include "kernel/KernelServices.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AoMarker.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kBar = 1332;
constexpr int32_t kParMode = 5947, kParPointType = 5826, kParSize = 5827, kParFirst = 5948, kParSecond = 5949;
constexpr int32_t kParLayer = 5007, kParColour = 5008, kParZ = 5029;
constexpr int32_t kParMenuLayer = 5911;
constexpr int32_t kPromptSet = 13708, kPromptConstruct = 13709;  // ... 13711

}  // namespace

Cmd_GRAF_PKTE::Cmd_GRAF_PKTE() : StepPointCommand(kBar, 1) {
  cursorFlag = 1;
  menuLayerParam = kParMenuLayer;
}

int32_t Cmd_GRAF_PKTE::Resume(GraphikInput& view) {
  ShowPrompt(view);
  return 1;
}

int32_t Cmd_GRAF_PKTE::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (id != kParMode) return StepPointCommand::ParameterChanged(view, id, current);
  const int32_t mode = ParInt(kParMode, 1);
  if (mode != inputMode && inputMode == 2) Finish();
  inputMode = mode;
  if (current) UpdateState(view);
  return 1;
}

// Starting always begins with setting points, whatever the mode parameter
// shows; its change takes effect when the user makes one.
void Cmd_GRAF_PKTE::Begin() { inputMode = 1; }

int32_t Cmd_GRAF_PKTE::PromptId() const { return inputMode == 1 ? kPromptSet : kPromptConstruct + std::min(state, 2); }

void Cmd_GRAF_PKTE::PlaceGraphicPoint(double x, double y) {
  double px = x, py = y, pz = ParDouble(kParZ, 0.0);
  RPROJPKT(px, py, pz);
  int32_t point = 0;
  NEWPKT(px, py, pz, point);
  PktMemAddRef(point, 1, 1);
  const double size = ParDouble(kParSize, 1.0) * ParDouble(kParLayerFactor, 1.0) * 0.5;
  int32_t obj = 0;
  PUTMARKER(obj, ParInt(kParLayer, 0), 0, ParInt(kParColour, 1), ParInt(kParPointType, 1), point, size);
  if (obj <= 0) return;
  Services().ZEIGELEM(obj, 1);
  ADDOBJ(obj);
  UndoPushStep(kUndoCreated, LISPUSH(0, obj), 0);
  // The next pick counts as a first point again.
  pointCount = 0;
}

void Cmd_GRAF_PKTE::Pick(double x, double y) {
  if (inputMode != 2) {
    PlaceGraphicPoint(x, y);
    return;
  }
  const double here[2] = {x, y};
  if (state == 0) {
    firstMarker.Set(here);
    state = 1;
    return;
  }
  if (state == 1) {
    secondMarker.Set(here);
    state = 2;
    return;
  }
  Vektor2 a, b;
  firstMarker.GetPoint(a.x, a.y);
  secondMarker.GetPoint(b.x, b.y);
  const double d1 = ParDouble(kParFirst, 1.0), d2 = ParDouble(kParSecond, 1.0);
  if (!(d1 > 0) || !(d2 > 0)) {
    Services().MELDUNG(1);
    return;
  }
  Vektor2 p1, p2;
  const int n = IntersectCircles(a, d1, b, d2, p1, p2);
  if (n == 0) {
    Services().MELDUNG(1);
    return;
  }
  Vektor2 chosen = p1;
  if (n == 2 && Vektor2Side({x, y}, a, b) != Vektor2Side(p1, a, b)) chosen = p2;
  const double* w = CKONST.window;
  if (chosen.x < w[0] || chosen.x > w[2] || chosen.y < w[1] || chosen.y > w[3]) {
    Services().MELDUNG(1);
    return;
  }
  PlaceGraphicPoint(chosen.x, chosen.y);
  firstMarker.Clear();
  secondMarker.Clear();
  state = 0;
}

void Cmd_GRAF_PKTE::Back() {
  if (state == 1) {
    firstMarker.Clear();
    state = 0;
  } else if (state == 2) {
    secondMarker.Clear();
    state = 1;
  }
}

void Cmd_GRAF_PKTE::Create() {
  firstMarker.Clear();
  secondMarker.Clear();
}
