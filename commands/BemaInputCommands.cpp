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
                                   int32_t menuLayer, std::initializer_list<BemaLayoutField> layout,
                                   int32_t placingState)
    : BemaPointCommand(paramBarId, undoKind, prompts), layout_(layout), placingState_(placingState) {
  menuLayerParam = menuLayer;
  heightParam1 = kParChainZ;
  cursorFlag = 1;
}

void BemaInputCommand::Begin() {
  BEMAINIT();
  DELLIS(figures);
  DELLIS(steps);
}

int32_t BemaInputCommand::PromptId() const {
  if (state != 0 || layout_.empty()) return BemaPointCommand::PromptId();
  for (const BemaLayoutField& f : layout_)
    if (ParInt(f.id) == f.byPoints) return StatePrompt(0);
  return StatePrompt(placingState_);
}

int32_t BemaInputCommand::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  const int32_t result = Cmd_EinPunkt::ParameterChanged(view, id, current);
  for (const BemaLayoutField& f : layout_)
    if (f.id == id) ShowPrompt(view);
  return result;
}

void BemaInputCommand::ShowPrompt(GraphikInput& view) {
  for (const BemaLayoutField& f : layout_) DisableParameter(f.id, state == 0 ? 0 : 1);
  BemaPointCommand::ShowPrompt(view);
}

// The prompts by state: "Erster Punkt Maßkette", "Position Maßkette (Abstand)",
// "Zweiter Punkt", "Position Maßkette", "Punkt", "Schnittlinie zweiter Punkt".
// A chain through two points (direction 4) or at a set distance (placement
// 2) takes its first point first, a free chain is placed by its first pick.
Cmd_BEMA_EING_MK::Cmd_BEMA_EING_MK()
    : BemaInputCommand(kBarChain, kUndoKindDimension, {13238, 13239, 13240, 13241, 13242, 13243}, kParMenuLayer,
                       {{kParChainDirection, 4}, {kParPlacement, 2}}, 3) {}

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
  int32_t err = 1;
  switch (state) {
    case 0: {
      MKEINGPKT(state, x, y, err);
      if (err != 0) return;
      if (ParInt(kParChainDirection) == 4)
        state = 2;
      else if (ParInt(kParPlacement) == 2)
        state = 1;
      else
        state = 4;
      break;
    }
    case 1:
    case 3:
      MKEINGPKT(state, x, y, err);
      if (err == 0) state = 4;
      break;
    case 2:
      MKEINGPKT(state, x, y, err);
      if (err == 0) state = 3;
      break;
    case 4:
      if (ParInt(kParPositioning) == 1) {
        MKEINGPOS(x, y, steps);
      } else {
        MKEINGNEUPKT(x, y);
        sectionX = x;
        sectionY = y;
        state = 5;
      }
      break;
    default:
      MKEINGPKT2(x, y, steps);
      state = 4;
      break;
  }
}

void Cmd_BEMA_EING_MK::Back() {
  switch (state) {
    case 1:
    case 2:
      BEMAPKTZURUECK();
      state = 0;
      break;
    case 3:
      BEMAPKTZURUECK();
      state = 2;
      break;
    case 4:
      if (steps <= 0) {
        BEMAPKTLOESALL(steps);
        state = 0;
      } else {
        MKEINGVORSCH(steps);
      }
      break;
    case 5:
      BEMAPKTZURUECK();
      state = 4;
      break;
    default:
      break;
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
// A mark through two points (direction 4) takes its first point first.
Cmd_BEMA_EING_HK::Cmd_BEMA_EING_HK()
    : BemaInputCommand(kBarHeight, kUndoKindHeight, {13228, 13229, 13230, 13231, 13232}, kParHeightMenuLayer,
                       {{kParChainDirection, 4}}, 2) {}

void Cmd_BEMA_EING_HK::Pick(double x, double y) {
  int32_t err = 1;
  switch (state) {
    case 0:
      HKEINGPKT(state, x, y, err);
      if (err == 0) state = ParInt(kParChainDirection) == 4 ? 1 : 3;
      break;
    case 1:
      HKEINGPKT(state, x, y, err);
      if (err == 0) state = 2;
      break;
    case 2:
    case 4:
      HKEINGPKT(state, x, y, err);
      if (err == 0) state = 3;
      break;
    default:
      HKEINGPOS(x, y, steps);
      break;
  }
}

void Cmd_BEMA_EING_HK::Back() {
  switch (state) {
    case 1:
      BEMAPKTZURUECK();
      state = 0;
      break;
    case 2:
      BEMAPKTZURUECK();
      state = 1;
      break;
    case 3:
      if (steps > 0) {
        HKEINGZURUECK(steps);
      } else {
        HKEINGRESET(steps);
        state = 0;
      }
      break;
    case 4:
      state = 3;
      break;
    default:
      break;
  }
}

// The first F1 after the element points asks for the mark's new place.
void Cmd_BEMA_EING_HK::Finish() {
  if (state == 3) {
    state = 4;
    inputActive = 1;
  } else {
    BemaPointCommand::Finish();
  }
}

void Cmd_BEMA_EING_HK::Create() { HKERZEUG(steps); }

// Ending the command creates the mark where it stands.
void Cmd_BEMA_EING_HK::Reset() {
  if (state == 3) state = 4;
  BemaPointCommand::Reset();
}
