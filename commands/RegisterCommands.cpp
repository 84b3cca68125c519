#include "commands/RegisterCommands.h"

#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/KeyTable.h"
#include "commands/ViewCommands.h"

void RegisterCommands(GraphikInput& view) {
  RegisterTableCommands(view.Manager());
  RegisterBasicKeys(view);
  BuildKeyTable(view.Keys());
}
