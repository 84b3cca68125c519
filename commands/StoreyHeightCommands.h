#pragma once

#include <cstdint>

#include "commands/Command.h"

// The storey-height commands of the height inputs' value menu (1981 raw
// floor, 1982 finished floor, 1983 wall heights, 1984 slab heights, 1985
// plan section height): each sets the height parameter named by the third
// argument of Start (the input's control id), or 5012 and 5013, from the
// current storey, and ends at once so the interrupted command resumes.
class Cmd_SetGeschossHoehe : public Command {
 public:
  explicit Cmd_SetGeschossHoehe(int32_t commandId) : commandId(commandId) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t target) override;

 private:
  int32_t commandId;
};
