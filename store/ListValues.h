#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/MemMem.h"

// The values of a kernel list, in list order.
inline std::vector<int32_t> ListValues(int32_t list) {
  std::vector<int32_t> values;
  for (int32_t cursor = list, value = 0; MemListNext(cursor, value) != 0;) values.push_back(value);
  return values;
}

// A new kernel list of the values in their order; 0 for none.
inline int32_t NewList(std::span<const int32_t> values) {
  int32_t list = 0;
  for (auto it = values.rbegin(); it != values.rend(); ++it) list = LISPUSH(list, *it);
  return list;
}
