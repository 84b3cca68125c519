#include "commands/BlockCommands.h"

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "kernel/block_forming.h"
#include "kernel/list_walkers.h"
#include "kernel/macro_renewal.h"
#include "kernel/marker_lists.h"
#include "macro/MacroRuntime.h"
#include "model/BlockDefine.h"
#include "model/MacroBlocks.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kDefineBar = 1274;
constexpr int32_t kEditBar = 1275;
constexpr int32_t kDissolveBar = 1277;
constexpr int32_t kDefinitionMode = 5017;
constexpr int32_t kGroupableElements = 20;
constexpr int32_t kBlocks = 21;
constexpr int32_t kEditableBlocks = 42;
constexpr int32_t kRenewBar = 1276;
constexpr int32_t kMacroBlocks = 43;
constexpr int32_t kFirstMacroPrompt = 13104;  // "Definiere erstes Makro"
constexpr int32_t kCodeRenew = 522;

// The command wants only the list taken, not the new block's number.
void DefineBlock(int32_t& list) { VERBDEF(list); }

}  // namespace

Cmd_ATTR_VDEF::Cmd_ATTR_VDEF()
    : SelectionRoutineCommand({kDefineBar, kDefinitionMode, 13095, 13096, 13097, kGroupableElements, DefineBlock}) {}

Cmd_ATTR_VEDT::Cmd_ATTR_VEDT()
    : SelectionRoutineCommand({kEditBar, kDefinitionMode, 13098, 13099, 13100, kEditableBlocks, VERBEDIT}) {}

Cmd_ATTR_LOES::Cmd_ATTR_LOES()
    : SelectionRoutineCommand({kDissolveBar, kDefinitionMode, 13105, 13106, 13107, kBlocks, VERBLOES}) {}

Cmd_ATTR_MNEU::Cmd_ATTR_MNEU() : Cmd_Select(kRenewBar, kDefinitionMode, 1) {
  SetSelectionPrompts(13101, 13102, 13103);
  firstPrompt = tirk::platform::Utf8ToUtf16(std::string(tirk::res::Text(kFirstMacroPrompt)));
  filterCode = kMacroBlocks;
}

int32_t Cmd_ATTR_MNEU::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  if (RunQueuedMacro(view) != 0) return 1;
  return Cmd_Select::Start(view, previous, restart);
}

int32_t Cmd_ATTR_MNEU::Point(GraphikInput& view, double x, double y) {
  if (selection != 0) return Cmd_Select::Point(view, x, y);
  currentView = &view;
  PickAt(view, x, y);
  AfterPoint(view, x, y);
  ShowState(view);
  return 1;
}

int32_t Cmd_ATTR_MNEU::Key(GraphikInput& view, int32_t code) {
  if (code == kCodeF1) {
    view.PostCommand(kCodeRenew);
    return 1;
  }
  if (code == kCodeRenew) {
    currentView = &view;
    view.TakeKeyboardFocus();
    Finish();
    ShowState(view);
    RunQueuedMacro(view);
    return 1;
  }
  return Cmd_Select::Key(view, code);
}

void Cmd_ATTR_MNEU::GetPrompt(std::u16string& text) {
  if (selection == 0) text = firstPrompt;
  else Cmd_Select::GetPrompt(text);
}

void Cmd_ATTR_MNEU::ShowCursor(GraphikInput& view) {
  if (selection == 0) view.SetCursorMode(1, 1);
  else Cmd_Select::ShowCursor(view);
}

int32_t Cmd_ATTR_MNEU::Reference() const {
  int32_t last = 0;
  for (int32_t cursor = selection, obj = 0; LISNEXT(cursor, obj) != 0;) last = obj;
  return last;
}

void Cmd_ATTR_MNEU::PickAt(GraphikInput&, double x, double y) {
  int32_t found = 0;
  KernelSelectPick(filterCode, modeIndex, selection, x, y, found);
  if (found > 0 && selection != 0) {
    int32_t candidates = LISPUSH(0, found);
    MAKROGLEICH(Reference(), candidates);
    found = 0;
    if (candidates > 0) LISNEXT(candidates, found);
    DELLIS(candidates);
  }
  AddToSelection(found);
}

void Cmd_ATTR_MNEU::SelectWindow(double x1, double y1, double x2, double y2) {
  int32_t found = 0;
  WAHLFENSTER(filterCode, clickMode, selection, x1, y1, x2, y2, found);
  if (selection != 0) MAKROGLEICH(Reference(), found);
  WAHLMISCH(selection, found, 4);
}

void Cmd_ATTR_MNEU::Finish() { MAKRONEU(selection); }
