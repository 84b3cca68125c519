#pragma once

#include "commands/Cmd_Select.h"

// Command 1237 "Flächenschraffur ändern": the user marks room areas (singly,
// by window or crossing window, parameter 5482); F1 gives each the current
// hatching (type, colour, angle and scale of the bar) in one undo step, and
// the command waits for the next selection.
class Cmd_FLCH_SCHR : public SelectionRoutineCommand {
 public:
  Cmd_FLCH_SCHR();
};
