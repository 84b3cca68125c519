#include "commands/DeleteCommands.h"

#include <memory>

#include "app/ErrorReport.h"
#include "commands/CommandManager.h"
#include "commands/UndoCommands.h"
#include "kernel/copy_move.h"
#include "kernel/marker_lists.h"
#include "kernel/undo_journal.h"

namespace {

constexpr int32_t kDeleteElements = 1251;
constexpr int32_t kModeParam = 5017;
constexpr int32_t kDeleteFilter = 1;
constexpr int32_t kNothingDefined = 10006;

}  // namespace

Cmd_LSCH_ELEM::Cmd_LSCH_ELEM() : Cmd_Select(kDeleteElements, kModeParam, 1) {
  SetSelectionPrompts(13456, 13457, 13458);
  filterCode = kDeleteFilter;
}

void Cmd_LSCH_ELEM::Finish() {
  if (selection == 0) {
    ShowError(nullptr, kNothingDefined, 0);
    return;
  }
  int32_t list = 0;
  NIMMMARKLIS(list, 4);
  // The slot holds the selection; a command whose slot was emptied meanwhile
  // still deletes what it marked.
  if (list == 0) list = selection;
  LOESLISORDNE(list, 1);
  UndoBeginGroup();
  ELEMLOESLIS(list);
  UndoPushStep(kUndoDeleted, list, 0);
  UndoEndGroup();
  selection = 0;
}

void RegisterDeleteCommands(CommandManager& manager) {
  manager.Register(kDeleteElements, kKindInput, std::make_unique<Cmd_LSCH_ELEM>());
}
