#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "store/MemMem.h"

// The words of a counted int array of a dimension record, at most max of
// them; none for a handle of 0 or below.
inline std::vector<int32_t> StoredInts(int32_t handle, int32_t max) {
  std::vector<int32_t> v;
  if (handle <= 0) return v;
  v.resize(static_cast<std::size_t>(max));
  int32_t n = 0;
  MEMGETI(handle, v.data(), max, n);
  v.resize(static_cast<std::size_t>(std::clamp(n, 0, max)));
  return v;
}
