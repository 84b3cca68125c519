#include "commands/RegisterCommands.h"

#include <memory>

#include "commands/Cmd_EING_WAND.h"
#include "commands/Cmd_PKons.h"
#include "commands/Cmd_WAND_DB.h"
#include "commands/CommandManager.h"
#include "commands/DeleteCommands.h"
#include "commands/GraphikInput.h"
#include "commands/MenuCommands.h"
#include "commands/SnapCommands.h"
#include "commands/LTypCommands.h"
#include "commands/ManipulationCommands.h"
#include "commands/RoofInputCommands.h"
#include "commands/StoreyHeightCommands.h"
#include "commands/UndoCommands.h"
#include "commands/ViewCommands.h"

namespace {

constexpr int32_t kEmptyCommandId = 1388;

}  // namespace

void RegisterCommands(GraphikInput& view) {
  CommandManager& manager = view.Manager();
  manager.Register(kEmptyCommandId, kKindInput, std::make_unique<EmptyCommand>());
  // The command families register here, in the registry's order, as they come.
  RegisterWheelCommand(view);
  RegisterViewCommands(view);
  RegisterBasicKeys(view);
  BuildKeyTable(view.Keys());
  RegisterUndoCommands(manager);
  RegisterStoreyHeightCommands(manager);
  RegisterMenuCommands(manager);
  RegisterSubmenuCommands(manager);
  RegisterAutoSaveCommand(manager);
  RegisterWallInputCommands(manager);
  RegisterSnapCommands(manager);
  RegisterPointConstructionCommands(manager);
  RegisterWallOpeningCommands(manager);
  RegisterDeleteCommands(manager);
  RegisterManipulationCommands(manager);
  RegisterBodyInputCommands(manager);
  RegisterLineTypeCommands(view);
}
