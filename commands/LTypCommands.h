#pragma once

#include "commands/Command.h"

#include <cstdint>

class GraphikInput;

// The line-type management (1048): shows its sheet and ends. It is there
// once the program's windows can show the sheet.
class LTypCmd0 : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;
};

// The next line type (1311): the current line type (5009) steps through
// the first six line types.
class LTypCmdIncrement : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};
