#pragma once

#include "styles/LTypTable.h"

#include <initializer_list>

// A pattern of the name whose elements alternate dash, gap, dash, ... with
// the given lengths.
inline LinienMuster NamedPattern(const char16_t* name, std::initializer_list<double> lengths) {
  LinienMuster p;
  p.SetName(name);
  for (double l : lengths) {
    auto& e = p.elements[p.elementCount];
    e.kind = p.elementCount % 2 == 0 ? 1 : 0;
    e.value = l;
    ++p.elementCount;
  }
  p.Finish();
  return p;
}
