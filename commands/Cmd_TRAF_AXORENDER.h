#pragma once

#include <cstdint>

#include "commands/Command.h"

// Command 1218: the whole model as a rendered axonometric view, switched on
// and off by parameter 5309 ("AXO-Ansicht"). It remembers the view it left
// and, when it ends, returns to it (unless the user chose another view
// meanwhile); ended by the switch, it starts the command that ran before.
class Cmd_TRAF_AXORENDER : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;

 private:
  int32_t m_previous = 0;
  int32_t m_viewCode = 0;
  int32_t m_section = 0;
};
