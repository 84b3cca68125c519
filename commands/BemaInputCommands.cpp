#include "commands/BemaInputCommands.h"

#include <memory>

#include "commands/DimAngleInput.h"
#include "commands/DimArcInput.h"
#include "commands/DimChainInput.h"
#include "commands/DimHeightInput.h"
#include "commands/GraphikInput.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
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

constexpr int32_t kPromptFirstPoint = 13238;  // "Erster Punkt Maßkette"
constexpr int32_t kPromptAtDistance = 13239;  // "Position Maßkette (Abstand)"
constexpr int32_t kPromptSecondPoint = 13240; // "Zweiter Punkt"
constexpr int32_t kPromptPosition = 13241;    // "Position Maßkette"
constexpr int32_t kPromptPoint = 13242;       // "Punkt"
constexpr int32_t kPromptSectionEnd = 13243;  // "Schnittlinie zweiter Punkt"
constexpr int32_t kPromptWindowFirst = 13244; // "Fenstermaß: erster Punkt"
constexpr int32_t kPromptWindowSecond = 13245;
constexpr int32_t kPromptAngleFirst = 13331;   // "Winkelmaß erste Figur"
constexpr int32_t kPromptAngleSecond = 13332;  // "Winkelmaß zweite Line"
constexpr int32_t kPromptAngleArc = 13333;     // "Position Bogen"
constexpr int32_t kPromptAngleText = 13334;    // "Position Text"
constexpr int32_t kBarHeight = 1427;
constexpr int32_t kHeightEntry = 5;
constexpr int32_t kUndoKindHeight = 2;
constexpr int32_t kParHeightMenuLayer = 5296;
constexpr int32_t kPromptHeightFirst = 13228;     // "Erster Punkt Höhenkote"
constexpr int32_t kPromptHeightSecond = 13229;    // "Zweiter Punkt Höhenkote"
constexpr int32_t kPromptHeightPosition = 13230;  // "Position Maßkette"
constexpr int32_t kPromptHeightPoint = 13231;     // "Punkt"
constexpr int32_t kPromptHeightMove = 13232;      // "Neue Position Kote = <ESC>, Ende = <F1>"
constexpr int32_t kPromptArc = 13108;          // "Definiere Kreisbogen"
constexpr int32_t kPromptArcPosition = 13109;  // "Position Maßkette"
constexpr int32_t kPromptArcPoint = 13110;     // "Punkt = <ESC>, Ende = <F1>"

std::u16string LoadText(int32_t id) { return tirk::platform::Utf8ToUtf16(tirk::res::Text(id)); }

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

Cmd_BEMA_EING_MK::Cmd_BEMA_EING_MK() : BemaPointCommand(kBarChain, kUndoKindDimension) {
  menuLayerParam = kParMenuLayer;
  heightParam1 = kParChainZ;
}

int32_t Cmd_BEMA_EING_MK::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  const int32_t result = Cmd_EinPunkt::ParameterChanged(view, id, current);
  if (id == kParPlacement || id == kParChainDirection) ShowPrompt(view);
  return result;
}

void Cmd_BEMA_EING_MK::GetPrompt(std::u16string&) {
  BEMAINIT();
  DELLIS(steps);
  steps = 0;
  state = 0;
}

void Cmd_BEMA_EING_MK::ShowPrompt(GraphikInput& view) {
  int32_t id = kPromptPoint;
  switch (state) {
    case 0:
      id = ParInt(kParChainDirection) == 4 || ParInt(kParPlacement) == 2 ? kPromptFirstPoint : kPromptPosition;
      break;
    case 1: id = kPromptAtDistance; break;
    case 2: id = kPromptSecondPoint; break;
    case 3: id = kPromptPosition; break;
    case 5: id = kPromptSectionEnd; break;
    default: break;
  }
  prompt = LoadText(id);
  cursorFlag = state <= 3 ? 1 : 0;
  // How the chain is laid out is chosen before its first pick and kept while it is entered.
  DisableParameter(kParChainDirection, state == 0 ? 0 : 1);
  DisableParameter(kParPlacement, state == 0 ? 0 : 1);
  // Points one by one or by a section line: the choice stays open while the chain is entered.
  DisableParameter(kParPositioning, 0);
  Cmd_EinPunkt::ShowPrompt(view);
  if (state == 5) view.SetRubberBand(1, sectionX, sectionY, -1, 1, 1);
}

void Cmd_BEMA_EING_MK::AddPoint(double x, double y) {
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
  inputActive = state != 0 ? 1 : 0;
}

void Cmd_BEMA_EING_MK::UndoPoint() {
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
    default: break;
  }
  inputActive = state != 0 ? 1 : 0;
}

void Cmd_BEMA_EING_MK::Finish() {
  MKERZEUG(steps, chainKind);
  state = 0;
  Cmd_EinPunkt::Finish();
}

void Cmd_BEMA_EING_MK::Reset() {
  Finish();
  Cmd_EinPunkt::Reset();
}

// ---- Cmd_BEMA_EING_WK

Cmd_BEMA_EING_WK::Cmd_BEMA_EING_WK() : BemaPointCommand(kBarAngle, kUndoKindDimension) {
  menuLayerParam = kParMenuLayer;
  heightParam1 = kParChainZ;
  cursorFlag = 1;
}

void Cmd_BEMA_EING_WK::GetPrompt(std::u16string&) {
  BEMAINIT();
  DELLIS(helperList);
  helperList = 0;
  state = 0;
}

void Cmd_BEMA_EING_WK::ShowPrompt(GraphikInput& view) {
  static constexpr int32_t kPrompts[6] = {kPromptAngleFirst, kPromptAngleSecond, kPromptAngleArc,
                                          kPromptAngleText,  kPromptAngleArc,    kPromptAngleText};
  prompt = LoadText(kPrompts[state >= 0 && state < 6 ? state : 0]);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_BEMA_EING_WK::AddPoint(double x, double y) {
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
  inputActive = state != 0 ? 1 : 0;
}

void Cmd_BEMA_EING_WK::UndoPoint() {
  if (state == 0) return;
  WKEINGZURUECK(state, helperList);
  state = state == 4 ? 0 : state - 1;
  inputActive = state != 0 ? 1 : 0;
}

void Cmd_BEMA_EING_WK::Finish() {}

void Cmd_BEMA_EING_WK::Reset() {
  WKEINGRESET(helperList);
  state = 0;
  Cmd_EinPunkt::Reset();
}

// ---- Cmd_BEMA_EING_BK

Cmd_BEMA_EING_BK::Cmd_BEMA_EING_BK() : BemaPointCommand(kBarArc, kUndoKindDimension) {
  menuLayerParam = kParMenuLayer;
  heightParam1 = kParChainZ;
  cursorFlag = 1;
}

void Cmd_BEMA_EING_BK::GetPrompt(std::u16string&) {
  BEMAINIT();
  DELLIS(arcList);
  DELLIS(points);
  arcList = points = 0;
  picked = -1;
  state = 0;
}

void Cmd_BEMA_EING_BK::ShowPrompt(GraphikInput& view) {
  prompt = LoadText(state == 0 ? kPromptArc : state == 1 ? kPromptArcPosition : kPromptArcPoint);
  DisableParameter(kParPlacement, state == 2 ? 0 : 1);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_BEMA_EING_BK::AddPoint(double x, double y) {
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
    default: BKEINGPKT(x, y, points); break;
  }
  inputActive = state != 0 ? 1 : 0;
}

void Cmd_BEMA_EING_BK::UndoPoint() {
  if (state == 1) {
    BKEINGRESET(arcList, points);
    picked = -1;
    state = 0;
  } else if (state == 2) {
    if (points <= 0) state = 1;
    BKEINGVORSCH(points);
  }
  inputActive = state != 0 ? 1 : 0;
}

void Cmd_BEMA_EING_BK::Finish() {
  BKERZEUG(arcList, picked, points);
  picked = -1;
  state = 0;
  Cmd_EinPunkt::Finish();
}

void Cmd_BEMA_EING_BK::Reset() {
  Finish();
  Cmd_EinPunkt::Reset();
}

// ---- Cmd_BEMA_EING_FK

Cmd_BEMA_EING_FK::Cmd_BEMA_EING_FK() : BemaPointCommand(kBarWindow, kUndoKindDimension) {
  menuLayerParam = kParMenuLayer;
  heightParam1 = kParChainZ;
  cursorFlag = 1;
}

void Cmd_BEMA_EING_FK::GetPrompt(std::u16string&) {
  BEMAINIT();
  state = 0;
}

void Cmd_BEMA_EING_FK::ShowPrompt(GraphikInput& view) {
  prompt = LoadText(state == 0 ? kPromptWindowFirst : kPromptWindowSecond);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_BEMA_EING_FK::AddPoint(double x, double y) {
  int32_t err = 1;
  FKEINGPKT(x, y, err);
  if (err == 0) state = state == 0 ? 1 : 0;
  inputActive = state;
}

void Cmd_BEMA_EING_FK::UndoPoint() { Finish(); }

void Cmd_BEMA_EING_FK::Finish() {
  FKEINGRESET();
  state = 0;
  Cmd_EinPunkt::Finish();
}

void Cmd_BEMA_EING_FK::Reset() {
  Finish();
  Cmd_EinPunkt::Reset();
}

// ------------------------------------------------------------ height mark

Cmd_BEMA_EING_HK::Cmd_BEMA_EING_HK() : BemaPointCommand(kBarHeight, kUndoKindHeight) {
  menuLayerParam = kParHeightMenuLayer;
  heightParam1 = kParChainZ;
  cursorFlag = 1;
}

int32_t Cmd_BEMA_EING_HK::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  const int32_t result = Cmd_EinPunkt::ParameterChanged(view, id, current);
  if (id == kParChainDirection) ShowPrompt(view);
  return result;
}

void Cmd_BEMA_EING_HK::GetPrompt(std::u16string&) {
  BEMAINIT();
  markPoints = 0;
  state = 0;
}

void Cmd_BEMA_EING_HK::ShowPrompt(GraphikInput& view) {
  int32_t id = kPromptHeightFirst;
  switch (state) {
    case 0: id = ParInt(kParChainDirection) == 4 ? kPromptHeightFirst : kPromptHeightPosition; break;
    case 1: id = kPromptHeightSecond; break;
    case 2: id = kPromptHeightPosition; break;
    case 3: id = kPromptHeightPoint; break;
    case 4: id = kPromptHeightMove; break;
    default: break;
  }
  prompt = LoadText(id);
  // The direction is chosen before the first pick and kept while the mark is entered.
  DisableParameter(kParChainDirection, state == 0 ? 0 : 1);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_BEMA_EING_HK::AddPoint(double x, double y) {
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
    default: HKEINGPOS(x, y, markPoints); break;
  }
  inputActive = state != 0 ? 1 : 0;
}

void Cmd_BEMA_EING_HK::UndoPoint() {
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
    case 4: state = 3; break;
    default: break;
  }
  inputActive = state != 0 ? 1 : 0;
}

void Cmd_BEMA_EING_HK::Finish() {
  if (state == 3) {
    state = 4;
  } else {
    HKERZEUG(markPoints);
    state = 0;
  }
  inputActive = state != 0 ? 1 : 0;
}

void Cmd_BEMA_EING_HK::Reset() {
  if (state == 3) state = 4;
  Finish();
  Cmd_EinPunkt::Reset();
}
