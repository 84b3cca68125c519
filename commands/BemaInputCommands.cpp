#include "commands/BemaInputCommands.h"

#include <memory>

#include "commands/DimAngleInput.h"
#include "commands/DimArcInput.h"
#include "commands/DimChainInput.h"
#include "commands/DimHeightInput.h"
#include "commands/GraphikInput.h"
#include "params/ParamRegistry.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kBarChain = 1424;
constexpr int32_t kBarWindow = 1430;
constexpr int32_t kBarArc = 1429;
constexpr int32_t kArcEntry = 7;
constexpr int32_t kBarAngle = 1428;
constexpr int32_t kAngleEntry = 6;
constexpr int32_t kUndoKindDimension = 11;
constexpr int32_t kParDimensionKind = 5321;
constexpr int32_t kParChainDirection = 5322;
constexpr int32_t kParPositioning = 5323;
constexpr int32_t kParPlacement = 5326;
constexpr int32_t kParMenuLayer = 5295;
constexpr int32_t kParChainZ = 5332;
constexpr int32_t kChainKinds = 4;
constexpr int32_t kDimensionKinds = 8;
constexpr int32_t kWindowEntry = 8;

constexpr int32_t kBarHeight = 1427;
constexpr int32_t kHeightEntry = 5;
constexpr int32_t kUndoKindHeight = 2;
constexpr int32_t kParHeightMenuLayer = 5296;

}  // namespace

Cmd_BEMA_EING::Cmd_BEMA_EING() {
  for (int32_t n = 1; n <= kChainKinds; ++n) SetSub(n, std::make_unique<Cmd_BEMA_EING_MK>());
  SetSub(kHeightEntry, std::make_unique<Cmd_BEMA_EING_HK>());
  SetSub(kAngleEntry, std::make_unique<Cmd_BEMA_EING_WK>());
  SetSub(kArcEntry, std::make_unique<Cmd_BEMA_EING_BK>());
  SetSub(kWindowEntry, std::make_unique<Cmd_BEMA_EING_FK>());
  subCount = kDimensionKinds;
  choiceParam = kParDimensionKind;
}

// ---- BemaInputCommand

BemaInputCommand::BemaInputCommand(int32_t paramBarId, int32_t undoKind, std::initializer_list<int32_t> prompts,
                                   int32_t menuLayer, const BemaLine* line)
    : StepPointCommand(paramBarId, undoKind, prompts), line_(line) {
  menuLayerParam = menuLayer;
  heightParam1 = kParChainZ;
  cursorFlag = 1;
}

void BemaInputCommand::Begin() {
  BEMAINIT();
  DELLIS(figures);
  DELLIS(steps);
}

int32_t BemaInputCommand::FirstState() const {
  for (const BemaLine::Field& f : line_->fields)
    if (ParInt(f.id) == f.byPoints) return f.state;
  return line_->entriesState;
}

int32_t BemaInputCommand::PromptId() const {
  if (state != 0 || !line_) return StepPointCommand::PromptId();
  return StatePrompt(FirstState() == line_->entriesState ? line_->placingState : 0);
}

const BemaLine::Step* BemaInputCommand::LineStep() const {
  if (line_)
    for (const BemaLine::Step& s : line_->steps)
      if (s.state == state) return &s;
  return nullptr;
}

bool BemaInputCommand::LinePick(double x, double y) {
  if (!line_) return false;
  const BemaLine::Step* step = LineStep();
  if (state != 0 && !step) return false;
  int32_t err = 1;
  line_->point(state, x, y, err);
  if (err == 0) state = step ? step->next : FirstState();
  return true;
}

bool BemaInputCommand::LineBack() {
  const BemaLine::Step* step = LineStep();
  if (!step) return false;
  BEMAPKTZURUECK();
  state = step->back;
  return true;
}

int32_t BemaInputCommand::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  const int32_t result = Cmd_EinPunkt::ParameterChanged(view, id, current);
  if (line_)
    for (const BemaLine::Field& f : line_->fields)
      if (f.id == id) ShowPrompt(view);
  return result;
}

void BemaInputCommand::RedrawKept() { BEMANEUZEIG(); }

void BemaInputCommand::ShowPrompt(GraphikInput& view) {
  if (line_)
    for (const BemaLine::Field& f : line_->fields) DisableParameter(f.id, state == 0 ? 0 : 1);
  StepPointCommand::ShowPrompt(view);
}

namespace {

// A chain through two points (direction 4): its first point, the second
// (state 2), then its place (3); at a set distance (placement 2): its first
// point, then the side it lies on (1); free: placed by the first pick.
const BemaLine kChainLine{.fields = {{kParChainDirection, 4, 2}, {kParPlacement, 2, 1}},
                          .placingState = 3,
                          .entriesState = 4,
                          .point = MKEINGPKT,
                          .steps = {{1, 4, 0}, {2, 3, 0}, {3, 4, 2}}};

// A mark through two points (direction 4): its first point, the second
// (state 1), then its place (2); else placed by the first pick.
const BemaLine kHeightLine{.fields = {{kParChainDirection, 4, 1}},
                           .placingState = 2,
                           .entriesState = 3,
                           .point = HKEINGPKT,
                           .steps = {{1, 2, 0}, {2, 3, 1}}};

}  // namespace

// The prompts by state: "Erster Punkt Maßkette", "Position Maßkette (Abstand)",
// "Zweiter Punkt", "Position Maßkette", "Punkt", "Schnittlinie zweiter Punkt".
Cmd_BEMA_EING_MK::Cmd_BEMA_EING_MK()
    : BemaInputCommand(kBarChain, kUndoKindDimension, {13238, 13239, 13240, 13241, 13242, 13243}, kParMenuLayer,
                       &kChainLine) {}

void Cmd_BEMA_EING_MK::ShowPrompt(GraphikInput& view) {
  cursorFlag = state <= 3 ? 1 : 0;
  // Points one by one or by a section line: the choice stays open while the chain is entered.
  DisableParameter(kParPositioning, 0);
  BemaInputCommand::ShowPrompt(view);
  if (state == 5) view.SetRubberBand(1, sectionX, sectionY, -1, 1, 1);
}

void Cmd_BEMA_EING_MK::Pick(double x, double y) {
  chainKind = ParInt(kParDimensionKind);
  if (chainKind < 1 || chainKind > kChainKinds) chainKind = 1;
  if (LinePick(x, y)) return;
  if (state != 4) {
    MKEINGPKT2(x, y, steps);
    state = 4;
  } else if (ParInt(kParPositioning) == 1) {
    MKEINGPOS(x, y, steps);
  } else {
    MKEINGNEUPKT(x, y);
    sectionX = x;
    sectionY = y;
    state = 5;
  }
}

void Cmd_BEMA_EING_MK::Back() {
  if (LineBack()) return;
  if (state == 4 && steps <= 0) {
    BEMAPKTLOESALL(steps);
    state = 0;
  } else if (state == 4) {
    MKEINGVORSCH(steps);
  } else if (state == 5) {
    BEMAPKTZURUECK();
    state = 4;
  }
}

void Cmd_BEMA_EING_MK::Create() { MKERZEUG(steps, chainKind); }

// ---- Cmd_BEMA_EING_WK

// The prompts by state: "Winkelmaß erste Figur", "Winkelmaß zweite Line",
// "Position Bogen", "Position Text", and for an arc again "Position Bogen"
// and "Position Text".
Cmd_BEMA_EING_WK::Cmd_BEMA_EING_WK()
    : BemaInputCommand(kBarAngle, kUndoKindDimension, {13331, 13332, 13333, 13334, 13333, 13334}, kParMenuLayer) {}

void Cmd_BEMA_EING_WK::Pick(double x, double y) {
  int32_t err = 1;
  switch (state) {
    case 0: {
      int32_t kind = 0;
      WKEINGFIG1(x, y, figures, kind);
      if (kind == 1)
        state = 1;
      else if (kind >= 2)
        state = 4;
      break;
    }
    case 1:
      WKEINGFIG2(x, y, figures, err);
      if (err == 0) state = 2;
      break;
    case 2:
      WKEINGPKT(x, y, figures, err);
      if (err == 0) state = 3;
      break;
    case 3:
      WKERZEUG(x, y, figures, err);
      if (err == 0) state = 0;
      break;
    case 4:
      WKEINGBOG(x, y, figures, err);
      if (err == 0) state = 5;
      break;
    default:
      WKERZEUG2(x, y, figures, err);
      if (err == 0) state = 0;
      break;
  }
}

void Cmd_BEMA_EING_WK::Back() {
  if (state == 0) return;
  WKEINGZURUECK(state, figures);
  state = state == 4 ? 0 : state - 1;
}

void Cmd_BEMA_EING_WK::Reset() {
  WKEINGRESET(figures);
  state = 0;
  Cmd_EinPunkt::Reset();
}

// ---- Cmd_BEMA_EING_BK

// The prompts by state: "Definiere Kreisbogen", "Position Maßkette",
// "Punkt = <ESC>, Ende = <F1>".
Cmd_BEMA_EING_BK::Cmd_BEMA_EING_BK()
    : BemaInputCommand(kBarArc, kUndoKindDimension, {13108, 13109, 13110}, kParMenuLayer) {}

void Cmd_BEMA_EING_BK::ShowPrompt(GraphikInput& view) {
  DisableParameter(kParPlacement, state == 2 ? 0 : 1);
  BemaInputCommand::ShowPrompt(view);
}

void Cmd_BEMA_EING_BK::Pick(double x, double y) {
  int32_t err = 1;
  switch (state) {
    case 0:
      BKWAHLBOGEN(x, y, figures, picked);
      if (figures > 0 && picked > 0) state = 1;
      break;
    case 1:
      BKEINGBOGEN(x, y, figures, err);
      if (err == 0) state = 2;
      break;
    default:
      BKEINGPKT(x, y, steps);
      break;
  }
}

void Cmd_BEMA_EING_BK::Back() {
  if (state == 1) {
    BKEINGRESET(figures, steps);
    picked = -1;
    state = 0;
  } else if (state == 2) {
    if (steps <= 0) state = 1;
    BKEINGVORSCH(steps);
  }
}

void Cmd_BEMA_EING_BK::Create() {
  BKERZEUG(figures, picked, steps);
  picked = -1;
}

// ---- Cmd_BEMA_EING_FK

// The prompts by state: "Fenstermaß: erster Punkt", "Fenstermaß: zweiter Punkt".
Cmd_BEMA_EING_FK::Cmd_BEMA_EING_FK()
    : BemaInputCommand(kBarWindow, kUndoKindDimension, {13244, 13245}, kParMenuLayer) {}

void Cmd_BEMA_EING_FK::Pick(double x, double y) {
  int32_t err = 1;
  FKEINGPKT(x, y, err);
  if (err == 0) state = state == 0 ? 1 : 0;
}

void Cmd_BEMA_EING_FK::Create() { FKEINGRESET(); }

// ------------------------------------------------------------ height mark

// The prompts by state: "Erster Punkt Höhenkote", "Zweiter Punkt Höhenkote",
// "Position Maßkette", "Punkt", "Neue Position Kote = <ESC>, Ende = <F1>".
Cmd_BEMA_EING_HK::Cmd_BEMA_EING_HK()
    : BemaInputCommand(kBarHeight, kUndoKindHeight, {13228, 13229, 13230, 13231, 13232}, kParHeightMenuLayer,
                       &kHeightLine) {}

void Cmd_BEMA_EING_HK::Pick(double x, double y) {
  if (LinePick(x, y)) return;
  if (state != 4) {
    HKEINGPOS(x, y, steps);
    return;
  }
  int32_t err = 1;
  HKEINGPKT(state, x, y, err);
  if (err == 0) state = 3;
}

void Cmd_BEMA_EING_HK::Back() {
  if (LineBack()) return;
  if (state == 3 && steps > 0) {
    HKEINGZURUECK(steps);
  } else if (state == 3) {
    HKEINGRESET(steps);
    state = 0;
  } else if (state == 4) {
    state = 3;
  }
}

// The first F1 after the element points asks for the mark's new place.
void Cmd_BEMA_EING_HK::Finish() {
  if (state == 3) {
    state = 4;
    inputActive = 1;
  } else {
    StepPointCommand::Finish();
  }
}

void Cmd_BEMA_EING_HK::Create() { HKERZEUG(steps); }

// Ending the command creates the mark where it stands.
void Cmd_BEMA_EING_HK::Reset() {
  if (state == 3) state = 4;
  StepPointCommand::Reset();
}
