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

// The prompts by state: "Erster Punkt Maßkette", "Position Maßkette (Abstand)",
// "Zweiter Punkt", "Position Maßkette", "Punkt", "Schnittlinie zweiter Punkt".
Cmd_BEMA_EING_MK::Cmd_BEMA_EING_MK()
    : BemaPointCommand(kBarChain, kUndoKindDimension, {13238, 13239, 13240, 13241, 13242, 13243}) {
  menuLayerParam = kParMenuLayer;
  heightParam1 = kParChainZ;
}

int32_t Cmd_BEMA_EING_MK::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  const int32_t result = Cmd_EinPunkt::ParameterChanged(view, id, current);
  if (id == kParPlacement || id == kParChainDirection) ShowPrompt(view);
  return result;
}

void Cmd_BEMA_EING_MK::Begin() {
  BEMAINIT();
  DELLIS(steps);
  steps = 0;
}

// The first pick's prompt follows the chosen layout.
int32_t Cmd_BEMA_EING_MK::PromptId() const {
  if (state != 0) return BemaPointCommand::PromptId();
  return StatePrompt(ParInt(kParChainDirection) == 4 || ParInt(kParPlacement) == 2 ? 0 : 3);
}

void Cmd_BEMA_EING_MK::ShowPrompt(GraphikInput& view) {
  cursorFlag = state <= 3 ? 1 : 0;
  // How the chain is laid out is chosen before its first pick and kept while it is entered.
  DisableParameter(kParChainDirection, state == 0 ? 0 : 1);
  DisableParameter(kParPlacement, state == 0 ? 0 : 1);
  // Points one by one or by a section line: the choice stays open while the chain is entered.
  DisableParameter(kParPositioning, 0);
  BemaPointCommand::ShowPrompt(view);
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
    : BemaPointCommand(kBarAngle, kUndoKindDimension, {13331, 13332, 13333, 13334, 13333, 13334}) {
  menuLayerParam = kParMenuLayer;
  heightParam1 = kParChainZ;
  cursorFlag = 1;
}

void Cmd_BEMA_EING_WK::Begin() {
  BEMAINIT();
  DELLIS(helperList);
  helperList = 0;
}

void Cmd_BEMA_EING_WK::Pick(double x, double y) {
  int32_t err = 1;
  switch (state) {
    case 0: {
      int32_t kind = 0;
      WKEINGFIG1(x, y, helperList, kind);
      if (kind == 1)
        state = 1;
      else if (kind >= 2)
        state = 4;
      break;
    }
    case 1:
      WKEINGFIG2(x, y, helperList, err);
      if (err == 0) state = 2;
      break;
    case 2:
      WKEINGPKT(x, y, helperList, err);
      if (err == 0) state = 3;
      break;
    case 3:
      WKERZEUG(x, y, helperList, err);
      if (err == 0) state = 0;
      break;
    case 4:
      WKEINGBOG(x, y, helperList, err);
      if (err == 0) state = 5;
      break;
    default:
      WKERZEUG2(x, y, helperList, err);
      if (err == 0) state = 0;
      break;
  }
}

void Cmd_BEMA_EING_WK::Back() {
  if (state == 0) return;
  WKEINGZURUECK(state, helperList);
  state = state == 4 ? 0 : state - 1;
}

void Cmd_BEMA_EING_WK::Reset() {
  WKEINGRESET(helperList);
  state = 0;
  Cmd_EinPunkt::Reset();
}

// ---- Cmd_BEMA_EING_BK

// The prompts by state: "Definiere Kreisbogen", "Position Maßkette",
// "Punkt = <ESC>, Ende = <F1>".
Cmd_BEMA_EING_BK::Cmd_BEMA_EING_BK()
    : BemaPointCommand(kBarArc, kUndoKindDimension, {13108, 13109, 13110}) {
  menuLayerParam = kParMenuLayer;
  heightParam1 = kParChainZ;
  cursorFlag = 1;
}

void Cmd_BEMA_EING_BK::Begin() {
  BEMAINIT();
  DELLIS(arcList);
  DELLIS(points);
  arcList = points = 0;
  picked = -1;
}

void Cmd_BEMA_EING_BK::ShowPrompt(GraphikInput& view) {
  DisableParameter(kParPlacement, state == 2 ? 0 : 1);
  BemaPointCommand::ShowPrompt(view);
}

void Cmd_BEMA_EING_BK::Pick(double x, double y) {
  int32_t err = 1;
  switch (state) {
    case 0:
      BKWAHLBOGEN(x, y, arcList, picked);
      if (arcList > 0 && picked > 0) state = 1;
      break;
    case 1:
      BKEINGBOGEN(x, y, arcList, err);
      if (err == 0) state = 2;
      break;
    default:
      BKEINGPKT(x, y, points);
      break;
  }
}

void Cmd_BEMA_EING_BK::Back() {
  if (state == 1) {
    BKEINGRESET(arcList, points);
    picked = -1;
    state = 0;
  } else if (state == 2) {
    if (points <= 0) state = 1;
    BKEINGVORSCH(points);
  }
}

void Cmd_BEMA_EING_BK::Create() {
  BKERZEUG(arcList, picked, points);
  picked = -1;
}

// ---- Cmd_BEMA_EING_FK

// The prompts by state: "Fenstermaß: erster Punkt", "Fenstermaß: zweiter Punkt".
Cmd_BEMA_EING_FK::Cmd_BEMA_EING_FK()
    : BemaPointCommand(kBarWindow, kUndoKindDimension, {13244, 13245}) {
  menuLayerParam = kParMenuLayer;
  heightParam1 = kParChainZ;
  cursorFlag = 1;
}

void Cmd_BEMA_EING_FK::Begin() { BEMAINIT(); }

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
    : BemaPointCommand(kBarHeight, kUndoKindHeight, {13228, 13229, 13230, 13231, 13232}) {
  menuLayerParam = kParHeightMenuLayer;
  heightParam1 = kParChainZ;
  cursorFlag = 1;
}

int32_t Cmd_BEMA_EING_HK::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  const int32_t result = Cmd_EinPunkt::ParameterChanged(view, id, current);
  if (id == kParChainDirection) ShowPrompt(view);
  return result;
}

void Cmd_BEMA_EING_HK::Begin() {
  BEMAINIT();
  markPoints = 0;
}

// The first pick's prompt follows the chosen direction.
int32_t Cmd_BEMA_EING_HK::PromptId() const {
  if (state != 0) return BemaPointCommand::PromptId();
  return StatePrompt(ParInt(kParChainDirection) == 4 ? 0 : 2);
}

void Cmd_BEMA_EING_HK::ShowPrompt(GraphikInput& view) {
  // The direction is chosen before the first pick and kept while the mark is entered.
  DisableParameter(kParChainDirection, state == 0 ? 0 : 1);
  BemaPointCommand::ShowPrompt(view);
}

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
      HKEINGPOS(x, y, markPoints);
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
      if (markPoints > 0) {
        HKEINGZURUECK(markPoints);
      } else {
        HKEINGRESET(markPoints);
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

void Cmd_BEMA_EING_HK::Create() { HKERZEUG(markPoints); }

// Ending the command creates the mark where it stands.
void Cmd_BEMA_EING_HK::Reset() {
  if (state == 3) state = 4;
  BemaPointCommand::Reset();
}
