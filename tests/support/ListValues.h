#pragma once

#include <cstdint>
#include <vector>

#include "store/MemMem.h"

// The values of a list, head first.
inline std::vector<int32_t> ListValues(int32_t list) {
  std::vector<int32_t> v;
  for (int32_t cursor = list, value = 0; LISNEXT(cursor, value) != 0;) v.push_back(value);
  return v;
}
