#include "commands/StoreyHeightCommands.h"

#include <memory>

#include "commands/CommandManager.h"
#include "params/ZParameter.h"

int32_t Cmd_SetGeschossHoehe::Start(GraphikInput&, int32_t, int32_t target) {
  ApplyStoreyHeight(commandId, target);
  return 0;
}

void RegisterStoreyHeightCommands(CommandManager& manager) {
  for (int32_t id : {1981, 1982, 1985, 1983, 1984})
    manager.Register(id, kKindSettings, std::make_unique<Cmd_SetGeschossHoehe>(id));
}
