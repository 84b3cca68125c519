#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"

// A dimension input or edit that goes through numbered states as the
// points are picked (0 the first pick); State() is what its tests read.
class BemaPointCommand : public Cmd_EinPunkt {
 public:
  using Cmd_EinPunkt::Cmd_EinPunkt;

  int32_t State() const { return state; }

 protected:
  int32_t state = 0;
};
