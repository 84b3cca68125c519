#include "commands/BemaEditCommands.h"

#include <memory>

#include "commands/DimEditInput.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kBarInsert = 1242;
constexpr int32_t kUndoKindEdit = 2;
constexpr int32_t kChainType = 11;
constexpr int32_t kArcType = 14;

constexpr int32_t kPromptWhichChain = 13111;  // "Welche Maßkette ?"
constexpr int32_t kPromptPoint = 13112;       // "Punkt"
constexpr int32_t kPromptDeletePoint = 13115; // "Welche Kote löschen ?"
constexpr int32_t kPromptDivide = 13118;      // "Welche Kote teilen ?"
constexpr int32_t kBarTexts = 1248;
constexpr int32_t kPromptWhichText = 13119;   // "Welchen Maßtext ?"
constexpr int32_t kPromptNewTexts = 13120;    // "Zusatztexte neu = <F1>"
constexpr int32_t kPromptFirstChain = 13255;  // "Definiere erste Maßkette"
constexpr int32_t kPromptNextChain = 13256;   // "Definiere Maßkette, Vereinen = <F1>"

std::u16string LoadText(int32_t id) { return tirk::platform::Utf8ToUtf16(tirk::res::Text(id)); }

}  // namespace

// ------------------------------------------------------------ 1242

Cmd_BEMA_PEIN::Cmd_BEMA_PEIN() : Cmd_EinPunkt(kBarInsert, kUndoKindEdit) { cursorFlag = 1; }

void Cmd_BEMA_PEIN::GetPrompt(std::u16string&) {
  dimensionList = 0;
  insertedPoints = 0;
  state = 0;
}

void Cmd_BEMA_PEIN::ShowPrompt(GraphikInput& view) {
  if (state == 0)
    prompt = LoadText(kPromptWhichChain);
  else if (dimensionType == kChainType || dimensionType == kArcType)
    prompt = LoadText(kPromptPoint);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_BEMA_PEIN::AddPoint(double x, double y) {
  if (state == 0) {
    BEMAPEINWAHL(x, y, dimensionList, savedRecord, dimensionType);
    if (dimensionList > 0) state = 1;
  } else if (dimensionType == kChainType) {
    MKPEIN(dimensionList, insertedPoints, x, y);
  } else if (dimensionType == kArcType) {
    BKPEIN(dimensionList, insertedPoints, x, y);
  }
  inputActive = state;
}

void Cmd_BEMA_PEIN::UndoPoint() {
  if (insertedPoints > 0) {
    if (dimensionType == kChainType) MKPEINZURUECK(dimensionList, insertedPoints);
    if (dimensionType == kArcType) BKPEINZURUECK(dimensionList, insertedPoints);
  } else {
    BEMAPEINZURUECK(dimensionList, insertedPoints, savedRecord);
    state = 0;
  }
  inputActive = state;
}

void Cmd_BEMA_PEIN::Finish() {
  BEMAPEINZURUECK(dimensionList, insertedPoints, savedRecord);
  state = 0;
  inputActive = 0;
}

void Cmd_BEMA_PEIN::Reset() {
  BEMAPEINZURUECK(dimensionList, insertedPoints, savedRecord);
  Cmd_EinPunkt::Reset();
}

// ------------------------------------------------------------ 1243, 1247

Cmd_BEMA_PLSC::Cmd_BEMA_PLSC() : Cmd_EinPunkt(1243, kUndoKindEdit) { cursorFlag = 1; }

void Cmd_BEMA_PLSC::ShowPrompt(GraphikInput& view) {
  prompt = LoadText(kPromptDeletePoint);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_BEMA_PLSC::AddPoint(double x, double y) { BEMAPLSC(x, y); }

Cmd_BEMA_TEIL::Cmd_BEMA_TEIL() : Cmd_EinPunkt(1247, kUndoKindEdit) { cursorFlag = 1; }

void Cmd_BEMA_TEIL::ShowPrompt(GraphikInput& view) {
  prompt = LoadText(kPromptDivide);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_BEMA_TEIL::AddPoint(double x, double y) { BEMATEIL(x, y); }

// ------------------------------------------------------------ 1246

Cmd_BEMA_VEIN::Cmd_BEMA_VEIN() : Cmd_EinPunkt(1246, kUndoKindEdit) { cursorFlag = 1; }

void Cmd_BEMA_VEIN::ShowPrompt(GraphikInput& view) {
  prompt = LoadText(selection > 0 ? kPromptNextChain : kPromptFirstChain);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_BEMA_VEIN::AddPoint(double x, double y) {
  MKVEINWAHL(x, y, selection);
  inputActive = selection > 0 ? 1 : 0;
}

void Cmd_BEMA_VEIN::UndoPoint() {
  MKVEINZURUECK(selection);
  inputActive = selection > 0 ? 1 : 0;
}

void Cmd_BEMA_VEIN::Finish() {
  MKVEIN(selection);
  selection = 0;
  inputActive = 0;
}

void Cmd_BEMA_VEIN::Reset() {
  MKVEINRESET(selection);
  inputActive = 0;
  Cmd_EinPunkt::Reset();
}

// ------------------------------------------------------------ 1248

Cmd_BEMA_ZTXT::Cmd_BEMA_ZTXT() : Cmd_EinPunkt(kBarTexts, kUndoKindEdit) { cursorFlag = 1; }

void Cmd_BEMA_ZTXT::GetPrompt(std::u16string&) {
  BEMAZTXTLEER();
  frameList = 0;
  state = 0;
}

void Cmd_BEMA_ZTXT::ShowPrompt(GraphikInput& view) {
  prompt = LoadText(state == 0 ? kPromptWhichText : kPromptNewTexts);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_BEMA_ZTXT::AddPoint(double x, double y) {
  if (state != 0) return;
  BEMAZTXTWAHL(x, y, frameList, textObject, textIndex);
  if (frameList > 0 || textObject > 0) state = 1;
  inputActive = state;
}

void Cmd_BEMA_ZTXT::Finish() {
  if (state == 1) BEMAZTXT(frameList, textObject, textIndex);
  BEMAZTXTLEER();
  state = 0;
  inputActive = 0;
}

void Cmd_BEMA_ZTXT::Reset() {
  BEMAZTXTAUS(frameList);
  textObject = 0;
  BEMAZTXTLEER();
  state = 0;
  Cmd_EinPunkt::Reset();
}

// ------------------------------------------------------------ 1245

namespace {

constexpr int32_t kParChangeKind = 5418;
constexpr int32_t kParChangeSelection = 5419;
constexpr int32_t kChangeKinds = 6;
constexpr int32_t kPickChainsArcsWindows = 14;
constexpr int32_t kPickChains = 11;

}  // namespace

Cmd_BEMA_NEUP::Cmd_BEMA_NEUP() {
  SetSub(1, std::make_unique<Cmd_BEMA_MKNEU>(1531, kPickChainsArcsWindows, 13246));
  SetSub(3, std::make_unique<Cmd_BEMA_MKNEU>(1533, kPickChains, 13249));
  SetSub(4, std::make_unique<Cmd_BEMA_MKNEU>(1534, kPickChains, 13252));
  subCount = kChangeKinds;
  choiceParam = kParChangeKind;
}

Cmd_BEMA_MKNEU::Cmd_BEMA_MKNEU(int32_t paramBarId, int32_t pickKind, int32_t firstPrompt)
    : Cmd_Select(paramBarId, kParChangeSelection, 1) {
  SetSelectionPrompts(firstPrompt, firstPrompt + 1, firstPrompt + 2);
  filterCode = pickKind;
}

void Cmd_BEMA_MKNEU::Finish() {
  int32_t list = selection;
  selection = 0;
  MKNEUPAR(list);  // takes the highlighted selection back and frees it
}
