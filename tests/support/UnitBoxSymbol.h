#pragma once

#include <cstdint>

#include "model/AoBibSym.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

// A library symbol definition over the unit box (0, 0, 0)-(1, 1, 1), based
// at its origin, holding the one member; its object number.
inline int32_t UnitBoxSymbol(int32_t member) {
  Ao::BibSym definition;
  definition.lower = PktMemNew(0, 0, 0);
  definition.upper = PktMemNew(1, 1, 1);
  definition.base = PktMemNew(0, 0, 0);
  definition.members = LISPUSH(0, member);
  return definition.Insert();
}
