#include "commands/UndoCommands.h"

#include <memory>

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "graphics/KernelDrawing.h"
#include "kernel/undo_journal.h"

int32_t Cmd_Undo::Start(GraphikInput& view, int32_t, int32_t) {
  int32_t out = 0;
  UNDOAUSF(out);
  view.PostCommand(out > 0 ? kCodeBackspace : kCodeUndone);
  return 0;
}

int32_t Cmd_Redo::Start(GraphikInput& view, int32_t, int32_t) {
  int32_t out = 0;
  REDOAUSF(out);
  if (out == 0) view.PostCommand(kCodeRedone);
  return 0;
}

void UndoPushStep(int32_t code, int32_t data1, int32_t data2) { UNDOPUSH(code, data1, data2); }

void UndoBeginGroup() { UNDOANF(); }

void UndoEndGroup() { UNDOENDE(); }

// An input that opens changes nothing of the drawing yet: the drawing is
// marked changed by the steps the input records, not by the input's picks.
int32_t SetUndoInputState(int32_t n) {
  UNDOEINGSTAT(n);
  return CUNDO.inputState;
}
