#pragma once

#include "commands/Cmd_Multi.h"

// The wall menu command (1203): parameter 6021 "Eingabemodus" chooses the
// wall input (1) or the thickness change of marked walls (2).
class Cmd_EING_WAND : public Cmd_Multi {
 public:
  Cmd_EING_WAND();
};
