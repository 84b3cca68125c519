#pragma once

#include <cstdint>
#include <memory>

#include "commands/Command.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"

// An input command that runs until it is ended and counts how often it is
// taken up again after a command that came between.
class RunningInput : public Command {
 public:
  int32_t Start(GraphikInput&, int32_t, int32_t) override { return 1; }
  int32_t Resume(GraphikInput&) override {
    ++resumed;
    return 1;
  }
  int resumed = 0;
};

// A running input registered in the place of the wall input (1203) and
// started in the view.
inline RunningInput* StartRunningInput(GraphikInput& view) {
  auto wall = std::make_unique<RunningInput>();
  RunningInput* input = wall.get();
  view.Manager().Register(1203, kKindInput, std::move(wall));
  view.Manager().Execute(view, 1203, 0);
  return input;
}
