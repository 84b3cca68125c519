#include "commands/Cmd_DLG_UEBERNAHME.h"

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/KernelSnapServices.h"
#include "commands/UndoCommands.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPickState = 3;

}  // namespace

Cmd_DLG_UEBERNAHME::Cmd_DLG_UEBERNAHME(int32_t pickFilter, int32_t promptId)
    : prompt(tirk::res::Text16(promptId)), pickFilter(pickFilter) {}

int32_t Cmd_DLG_UEBERNAHME::Start(GraphikInput& view, int32_t, int32_t) {
  Prepare();
  if (RunDialog() != kTakeOverButton) return 0;
  SetUndoInputState(kPickState);
  view.SetPrompt(prompt);
  view.SetCursorMode(0, 1);
  return 1;
}

void Cmd_DLG_UEBERNAHME::End(GraphikInput& view, int32_t) { EndPick(view); }

int32_t Cmd_DLG_UEBERNAHME::Point(GraphikInput& view, double x, double y) {
  const int32_t element = SnapElementOfKind(x, y, pickFilter);
  if (element > 0 && TakeOver(element) != 0 && RunDialog() != kTakeOverButton) {
    EndPick(view);
    return 0;
  }
  return 1;
}

int32_t Cmd_DLG_UEBERNAHME::Key(GraphikInput& view, int32_t code) {
  return code == kCodeBackspace ? OnBackspace(view) : 1;
}

void Cmd_DLG_UEBERNAHME::Prepare() {}

int32_t Cmd_DLG_UEBERNAHME::OnBackspace(GraphikInput& view) {
  EndPick(view);
  return 0;
}

void Cmd_DLG_UEBERNAHME::EndPick(GraphikInput&) { SetUndoInputState(-kPickState); }
