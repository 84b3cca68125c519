#include "commands/library/PlacedSymbolCommands.h"

#include "app/ErrorReport.h"
#include "commands/GraphikInput.h"
#include "commands/UndoCommands.h"
#include "commands/library/LibrarySymbols.h"
#include "graphics/VisitorLayerNeuTest.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "store/MemMem.h"
#include "kernel/object_table.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/library/LibraryBackEnds.h"
#include "params/ParamRegistry.h"

namespace {

constexpr int32_t kPlacedSymbols = 8;
constexpr int32_t kParKeepLayers = 5447;
constexpr int32_t kMsgLockedLayers = 10440;
constexpr int32_t kMsgNothingMarked = 10006;
constexpr int32_t kModeSameName = 4;
constexpr int32_t kAttSymbol = 10, kAttAttached = 19, kAttMembers = 17;

}  // namespace

int32_t SameDefinitionSymbols(int32_t definition) {
  int32_t found = 0;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1 || !OBJAKTIV(obj)) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.cls == Ao::BibQuad::kObjClass && e.type == Ao::BibQuad::kTypeCode && GETATT(obj, kAttSymbol) == definition)
      found = LISPUSH(found, obj);
  }
  return found;
}

Cmd_BIBL_NEUP::Cmd_BIBL_NEUP() : SelectionRoutineCommand({1283, 5188, 13364, 13365, 13366, kPlacedSymbols, BIBLATTR}) {}

Cmd_BIBL_LOES::Cmd_BIBL_LOES() : Cmd_Select(1284, 5188, 1) {
  SetSelectionPrompts(13367, 13368, 13369);
  filterCode = kPlacedSymbols;
}

void Cmd_BIBL_LOES::Finish() {
  if (ParInt(kParKeepLayers, 2) == 2) {
    // The elements keep their layers: none of those may be locked.
    VisitorLayerNeuTest test(0);
    for (int32_t cursor = selection, placed = 0; LISNEXT(cursor, placed) != 0;) {
      if (placed < 1) continue;
      test.Run(GETATT(placed, kAttAttached), 0);
      const int32_t symbol = GETATT(placed, kAttSymbol);
      if (symbol >= 1) test.Run(GETATT(symbol, kAttMembers), 0);
    }
    test.ShowMessage(kMsgLockedLayers);
    if (test.Findings() != 0) return;
  }
  BIBLLOES(selection);
  selection = 0;
}

Cmd_BIBL_TSCH::Cmd_BIBL_TSCH() : Cmd_Select(1285, 5065, 1) {
  SetSelectionPrompts(13370, 13371, 13372);
  filterCode = kPlacedSymbols;
}

int32_t Cmd_BIBL_TSCH::AddToSelection(int32_t found) {
  if (mode == kModeSameName && found > 0) {
    // Every placed symbol of the picked one's definition.
    const int32_t all = SameDefinitionSymbols(GETATT(found, kAttSymbol));
    for (int32_t cursor = all, obj = 0; LISNEXT(cursor, obj) != 0;) Cmd_Select::AddToSelection(obj);
    int32_t list = all;
    DELLIS(list);
    return 0;
  }
  return Cmd_Select::AddToSelection(found);
}

void Cmd_BIBL_TSCH::Finish() {
  if (selection <= 0) {
    ShowError(currentView ? currentView->BoxOwner() : nullptr, kMsgNothingMarked, 0);
    return;
  }
  UndoBeginGroup();
  const int32_t symbol = RetrieveLibrarySymbol();
  if (symbol > 0) {
    BIBLTAUSCH(selection, symbol);
    selection = 0;
    windowState = 0;
  }
  UndoEndGroup();
  if (symbol <= 0) ShowPendingError(currentView ? currentView->BoxOwner() : nullptr);
}
