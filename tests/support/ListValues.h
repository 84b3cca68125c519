#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "store/ListValues.h"

// A new kernel list of the values in their order, from a braced list.
inline int32_t NewList(std::initializer_list<int32_t> values) {
  return NewList(std::span<const int32_t>(values.begin(), values.size()));
}
