#include "commands/F1Command.h"

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "resources/StringTable.h"

F1Command::F1Command(int32_t paramBarId, int32_t promptId)
    : prompt(tirk::res::Text16(promptId)), paramBarId(paramBarId) {}

int32_t F1Command::Start(GraphikInput& view, int32_t, int32_t) {
  view.SetCursorMode(0, 1);
  view.SetPrompt(prompt);
  view.ShowParamBar(paramBarId);
  return 1;
}

int32_t F1Command::Key(GraphikInput& view, int32_t code) { return code == kCodeF1 ? Execute(view) : 1; }

int32_t F1Command::Execute(GraphikInput&) { return 1; }
