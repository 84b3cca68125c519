#pragma once

#include <cstdint>
#include <string>

#include "commands/Command.h"

// A command that shows its parameter bar and a prompt and acts when the user
// presses F1 (Execute: 0 ends the command).
class F1Command : public Command {
 public:
  F1Command(int32_t paramBarId, int32_t promptId);
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t Key(GraphikInput& view, int32_t code) override;
  virtual int32_t Execute(GraphikInput& view);

 protected:
  std::u16string prompt;
  int32_t paramBarId = 0;
};
