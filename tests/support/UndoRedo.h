#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "kernel/undo_journal.h"

// The last step taken back as the undo command takes it, the input's undo
// state reset first; the journal must have held a step.
inline void Undo() {
  UNDOEINGSTAT(0);
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
}

// The step taken back last done again.
inline void Redo() {
  int32_t result = 1;
  REDOAUSF(result);
  EXPECT_EQ(result, 0);
}
