#include "commands/StoreyHeightCommands.h"

#include <memory>

#include "commands/CommandManager.h"
#include "params/ZParameter.h"

int32_t Cmd_SetGeschossHoehe::Start(GraphikInput&, int32_t, int32_t target) {
  ApplyStoreyHeight(commandId, target);
  return 0;
}
