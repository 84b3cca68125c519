#include "commands/BemaEditCommands.h"

#include <cmath>
#include <memory>

#include "commands/CursorTrack.h"
#include "commands/DimKernelAccess.h"
#include "commands/DimEditInput.h"
#include "commands/DragImage.h"
#include "commands/GraphikInput.h"
#include "graphics/GraphikOutput.h"
#include "params/ParamRegistry.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

using dimkernel::kAngleType;
using dimkernel::kArcType;
using dimkernel::kChainType;
using dimkernel::kHeightType;

constexpr int32_t kBarInsert = 1242;
constexpr int32_t kUndoKindEdit = 2;

constexpr int32_t kPromptWhichChain = 13111;  // "Welche Maßkette ?"
constexpr int32_t kPromptPoint = 13112;       // "Punkt"
constexpr int32_t kPromptReference = 13113;   // "ReferenzPunkt"
constexpr int32_t kPromptLabel = 13114;       // "KotenPunkt"
constexpr int32_t kBarTexts = 1248;
constexpr int32_t kBarMoveText = 1244;
constexpr int32_t kParDeltaX = 5979;
constexpr int32_t kParDeltaY = 5980;

}  // namespace

// ------------------------------------------------------------ 1242

Cmd_BEMA_PEIN::Cmd_BEMA_PEIN() : StepPointCommand(kBarInsert, kUndoKindEdit) { cursorFlag = 1; }

void Cmd_BEMA_PEIN::Begin() {
  dimensionList = 0;
  insertedPoints = 0;
}

int32_t Cmd_BEMA_PEIN::PromptId() const {
  if (state == 0) return kPromptWhichChain;
  if (state == 2) return kPromptLabel;
  if (dimensionType == kChainType || dimensionType == kArcType) return kPromptPoint;
  if (dimensionType == kHeightType) return kPromptReference;
  return 0;
}

void Cmd_BEMA_PEIN::Pick(double x, double y) {
  if (state == 0) {
    BEMAPEINWAHL(x, y, dimensionList, savedRecord, dimensionType);
    if (dimensionList > 0) state = 1;
  } else if (dimensionType == kChainType) {
    MKPEIN(dimensionList, insertedPoints, x, y);
  } else if (dimensionType == kArcType) {
    BKPEIN(dimensionList, insertedPoints, x, y);
  } else if (dimensionType == kHeightType && state == 1) {
    int32_t waiting = 1;
    HKPEINREF(dimensionList, x, y, waiting);
    if (waiting == 0) state = 2;
  } else if (dimensionType == kHeightType) {
    HKPEIN(dimensionList, insertedPoints, x, y);
    state = 1;
  }
}

void Cmd_BEMA_PEIN::Back() {
  if (dimensionType == kHeightType && state == 2) {
    HKPEINREFZURUECK();
    state = 1;
  } else if (insertedPoints > 0) {
    if (dimensionType == kChainType) MKPEINZURUECK(dimensionList, insertedPoints);
    if (dimensionType == kArcType) BKPEINZURUECK(dimensionList, insertedPoints);
    if (dimensionType == kHeightType) HKPEINZURUECK(dimensionList, insertedPoints);
  } else {
    BEMAPEINZURUECK(dimensionList, insertedPoints, savedRecord);
    state = 0;
  }
}

// The inserted points stay: the dimension is let go as one undo step.
void Cmd_BEMA_PEIN::Create() { BEMAPEINZURUECK(dimensionList, insertedPoints, savedRecord); }

// ------------------------------------------------------------ 1243, 1247

BemaPickCommand::BemaPickCommand(int32_t paramBarId, int32_t promptId, void (*pick)(const double& x, const double& y))
    : StepPointCommand(paramBarId, kUndoKindEdit, {promptId}), pick_(pick) {
  cursorFlag = 1;
}

// The prompt "Welche Kote löschen ?".
Cmd_BEMA_PLSC::Cmd_BEMA_PLSC() : BemaPickCommand(1243, 13115, BEMAPLSC) {}

// The prompt "Welche Kote teilen ?".
Cmd_BEMA_TEIL::Cmd_BEMA_TEIL() : BemaPickCommand(1247, 13118, BEMATEIL) {}

// ------------------------------------------------------------ 1246

// The prompts "Definiere erste Maßkette" and "Definiere Maßkette, Vereinen = <F1>".
Cmd_BEMA_VEIN::Cmd_BEMA_VEIN() : StepPointCommand(1246, kUndoKindEdit, {13255, 13256}) { cursorFlag = 1; }

void Cmd_BEMA_VEIN::Pick(double x, double y) {
  MKVEINWAHL(x, y, selection);
  state = selection > 0 ? 1 : 0;
}

void Cmd_BEMA_VEIN::Back() {
  MKVEINZURUECK(selection);
  state = selection > 0 ? 1 : 0;
}

void Cmd_BEMA_VEIN::Create() {
  MKVEIN(selection);
  selection = 0;
}

void Cmd_BEMA_VEIN::Reset() {
  MKVEINRESET(selection);
  state = 0;
  Cmd_EinPunkt::Reset();
}

// ------------------------------------------------------------ 1248, 1245 entry 5

BemaChoiceCommand::BemaChoiceCommand(int32_t paramBarId, int32_t choosePrompt, int32_t changePrompt,
                                     const BemaChoiceRoutines& routines)
    : StepPointCommand(paramBarId, kUndoKindEdit, {choosePrompt, changePrompt}), routines_(routines) {
  cursorFlag = 1;
}

void BemaChoiceCommand::ClearBar() const {
  if (routines_.clearBar) routines_.clearBar();
}

void BemaChoiceCommand::Begin() {
  ClearBar();
  choice_ = {};
}

void BemaChoiceCommand::Pick(double x, double y) {
  if (state != 0) return;
  routines_.choose(x, y, choice_);
  if (choice_.list > 0 || choice_.object > 0) state = 1;
}

void BemaChoiceCommand::Create() {
  if (state == 1) routines_.change(choice_);
  ClearBar();
}

void BemaChoiceCommand::Reset() {
  routines_.release(choice_);
  ClearBar();
  state = 0;
  Cmd_EinPunkt::Reset();
}

namespace {

// A value's additional texts: the frame of the text chosen, its dimension
// and its entry.
constexpr BemaChoiceRoutines kAdditionalTexts{
    .choose = [](const double& x, const double& y, BemaChoice& c) { BEMAZTXTWAHL(x, y, c.list, c.object, c.index); },
    .change = [](BemaChoice& c) { BEMAZTXT(c.list, c.object, c.index); },
    .release =
        [](BemaChoice& c) {
          BEMAZTXTAUS(c.list);
          c.object = 0;
        },
    .clearBar = BEMAZTXTLEER};

// A height mark's label: the list of the mark, the label's entry.
constexpr BemaChoiceRoutines kNewHeight{
    .choose = [](const double& x, const double& y, BemaChoice& c) { HKHOEHEWAHL(x, y, c.list, c.index); },
    .change = [](BemaChoice& c) { HKHOEHE(c.list, c.index); },
    .release = [](BemaChoice& c) { HKHOEHERESET(c.list); },
    .clearBar = nullptr};

}  // namespace

// The prompts "Welchen Maßtext ?" and "Zusatztexte neu = <F1>".
Cmd_BEMA_ZTXT::Cmd_BEMA_ZTXT() : BemaChoiceCommand(kBarTexts, 13119, 13120, kAdditionalTexts) {}

// The prompts "Welche Höhenkote ?" and "Neue Höhe = <F1>".
Cmd_BEMA_NEUP_HOEHE::Cmd_BEMA_NEUP_HOEHE() : BemaChoiceCommand(1535, 13236, 13237, kNewHeight) {}

// ------------------------------------------------------------ 1245

namespace {

constexpr int32_t kParChangeKind = 5418;
constexpr int32_t kParChangeSelection = 5419;
constexpr int32_t kChangeKinds = 6;
constexpr int32_t kPickChainsArcsWindows = 14;
constexpr int32_t kPickChains = 11;

// The change commands of 1245: dimensions of the pick kind are marked one
// by one or by a window (mode parameter 5419), F1 hands the marked ones to
// the kernel routine of the change, which frees them. The three selection
// prompts are firstPrompt and the two after it.
std::unique_ptr<SelectionRoutineCommand> ChangeCommand(int32_t paramBarId, int32_t pickKind, int32_t firstPrompt,
                                                       void (*change)(int32_t& selection)) {
  return std::make_unique<SelectionRoutineCommand>(SelectionRoutine{
      paramBarId, kParChangeSelection, firstPrompt, firstPrompt + 1, firstPrompt + 2, pickKind, change});
}

}  // namespace

// Entry 1 (bar 1531) gives chains, arc and window dimensions the current
// dimension parameters, entry 2 (1532) height marks the current height-mark
// parameters; entry 3 (1533) chains a new projection angle, entry 4 (1534)
// a new chain kind; entry 6 (1536) angle dimensions the current
// angle-dimension parameters.
Cmd_BEMA_NEUP::Cmd_BEMA_NEUP() {
  SetSub(1, ChangeCommand(1531, kPickChainsArcsWindows, 13246, MKNEUPAR));
  SetSub(2, ChangeCommand(1532, kHeightType, 13233, HKNEUPAR));
  SetSub(3, ChangeCommand(1533, kPickChains, 13249, MKNEUPAR));
  SetSub(4, ChangeCommand(1534, kPickChains, 13252, MKNEUPAR));
  SetSub(5, std::make_unique<Cmd_BEMA_NEUP_HOEHE>());
  SetSub(6, ChangeCommand(1536, kAngleType, 13335, WKNEUPAR));
  subCount = kChangeKinds;
  choiceParam = kParChangeKind;
}

// ------------------------------------------------------------ 1244

namespace {

double Step(int32_t id) {
  const double v = ParDouble(id);
  return std::fabs(v) < 1e-6 ? 0.0 : v;
}

// side(P; X, Y): +1 when (Y - X) x (P - X) >= 0, else -1.
int32_t Side(double px, double py, const double* x, const double* y) {
  return (y[0] - x[0]) * (py - x[1]) - (y[1] - x[1]) * (px - x[0]) >= 0 ? 1 : -1;
}

void Unit(const double* from, const double* to, double& ux, double& uy) {
  const double dx = to[0] - from[0], dy = to[1] - from[1], l = std::hypot(dx, dy);
  if (l <= 1e-12) {
    ux = 1, uy = 0;
    return;
  }
  ux = dx / l, uy = dy / l;
}

}  // namespace

// The prompts "Welchen Maßtext ?" and "Wohin ?".
Cmd_BEMA_TVER::Cmd_BEMA_TVER() : StepPointCommand(kBarMoveText, kUndoKindEdit, {13116, 13117}) {
  cursorFlag = 1;
}

int32_t Cmd_BEMA_TVER::MoveMode() const {
  const bool record = textList > 0 && LISVAL(textList) < 0;
  return record && (Step(kParDeltaX) != 0 || Step(kParDeltaY) != 0) ? 2 : 1;
}

void Cmd_BEMA_TVER::SteppedTarget(double x, double y, double& tx, double& ty) const {
  SteppedDimensionTarget(x, y, pickX, pickY, tx, ty);
}

void SteppedDimensionTarget(double x, double y, double pickX, double pickY, double& tx, double& ty) {
  const double dx = x - pickX, dy = y - pickY;
  double ax = 0, ay = 0;
  const DragImageStore& image = DragImage();
  if (image.quadCount >= 1) {
    const Vektor2* c = image.baseQuads[0];  // C0 .. C3 relative to the pick point
    const double c0[2] = {c[0].x, c[0].y}, c1[2] = {c[1].x, c[1].y}, c2[2] = {c[2].x, c[2].y}, c3[2] = {c[3].x, c[3].y};
    double ux = 1, uy = 0, vx = 1, vy = 0;
    Unit(c0, c1, ux, uy);
    Unit(c0, c3, vx, vy);
    const double sx = Step(kParDeltaX), sy = Step(kParDeltaY);
    if (Side(dx, dy, c0, c1) == -1) {
      ax -= sy * vx, ay -= sy * vy;
    } else if (Side(dx, dy, c2, c3) == -1) {
      ax += sy * vx, ay += sy * vy;
    }
    if (Side(dx, dy, c1, c2) == -1) {
      ax += sx * ux, ay += sx * uy;
    } else if (Side(dx, dy, c3, c0) == -1) {
      ax -= sx * ux, ay -= sx * uy;
    }
  }
  tx = pickX + ax;
  ty = pickY + ay;
}

void Cmd_BEMA_TVER::PrepareOutline(GraphikInput& view) {
  const Vektor2 pick{pickX, pickY};
  DragImageFromDimension(textList, state == 2 ? &pick : nullptr);
  if (DragImage().quadCount < 1 && DragImage().lineCount < 1) return;
  ShowDragImage(view);
}

void DimensionDragCallback(GraphikOutput& output, CursorTrack& track, int32_t draw) {
  const DragImageStore& image = DragImage();
  if (image.kind != 2) {
    DrawDragImage(output, track, draw);
    return;
  }
  double x = track.effectiveX, y = track.effectiveY;
  SteppedDimensionTarget(x, y, image.reference.x, image.reference.y, x, y);
  DrawDragImageAt(output, x, y);
}

int32_t Cmd_BEMA_TVER::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (state != 0 && (id == kParDeltaX || id == kParDeltaY)) {
    const int32_t mode = MoveMode();
    if (mode != state) {
      state = mode;
      PrepareOutline(view);
    }
  }
  return Cmd_EinPunkt::ParameterChanged(view, id, current);
}

void Cmd_BEMA_TVER::ShowPrompt(GraphikInput& view) {
  view_ = &view;
  StepPointCommand::ShowPrompt(view);
  if (state != 0) PrepareOutline(view);
}

void Cmd_BEMA_TVER::Pick(double x, double y) {
  if (state == 0) {
    double px = x, py = y;
    BEMATVERWAHL(px, py, textList);
    if (textList <= 0) return;
    pickX = px;
    pickY = py;
    state = MoveMode();
    if (view_) view_->PostCursorMove(px, py, 0);
  } else {
    double tx = x, ty = y;
    if (state == 2) SteppedTarget(x, y, tx, ty);
    BEMATVER(tx, ty, textList);
    state = 0;
  }
}

// Backspace only takes the dragged frame back, and the prompt shows it
// again: the move stays pending. Without a frame to drag it cancels.
void Cmd_BEMA_TVER::Back() {
  if (state != 0 && (DragImage().quadCount > 0 || DragImage().lineCount > 0)) return;
  Reset();
}

void Cmd_BEMA_TVER::Reset() {
  BEMATVERRESET(textList);
  state = 0;
  DragImage().quadCount = DragImage().lineCount = 0;
  Cmd_EinPunkt::Reset();
}
