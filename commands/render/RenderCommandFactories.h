#pragma once

#include <cstdint>
#include <memory>

#include "commands/Command.h"

// Factories of the command table's render rows: one object of the class per
// id, made with a constant of the row (a mode or a placement switch).
template <class C, int32_t Value>
std::unique_ptr<Command> MakeWithValue(int32_t) {
  return std::make_unique<C>(Value);
}
