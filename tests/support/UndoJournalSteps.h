#pragma once

#include "store/MemMem.h"
#include "kernel/undo_journal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The entries of the kernel's undo journal, oldest first.
struct UndoStep {
  int32_t code, data1, data2;
};

inline std::vector<UndoStep> UndoJournalSteps() {
  std::vector<UndoStep> steps;
  int32_t codes = CUNDO.undo[0], first = CUNDO.undo[1], second = CUNDO.undo[2];
  UndoStep s{};
  while (LISNEXT(codes, s.code) != 0 && LISNEXT(first, s.data1) != 0 && LISNEXT(second, s.data2) != 0)
    steps.push_back(s);
  std::reverse(steps.begin(), steps.end());
  return steps;
}
