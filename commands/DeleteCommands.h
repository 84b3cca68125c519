#pragma once

#include <cstdint>

#include "commands/Cmd_Select.h"

class CommandManager;

// Deleting whole elements (1251): the marked elements, completed with what
// depends on them, are hidden in one undo step.
class Cmd_LSCH_ELEM : public Cmd_Select {
 public:
  Cmd_LSCH_ELEM();
  void Finish() override;
};

// Creates the delete commands and registers them with kind 4.
void RegisterDeleteCommands(CommandManager& manager);
