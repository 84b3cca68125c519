#include "commands/render/RenderCommands.h"

#include "commands/CommandTable.h"

void RegisterRenderCommands(CommandManager& manager) {
  for (const int32_t id : kRenderCommandIds) RegisterTableCommands(manager, {id});
}
