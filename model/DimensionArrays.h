#pragma once

#include <algorithm>
#include <cstring>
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

// A counted int array of values[1..n] (0 for none).
inline int32_t StoreIntsFrom1(const int32_t* values, int32_t n) {
  if (n <= 0) return 0;
  int32_t h = 0;
  MEMPUTI(h, values + 1, n);
  return h;
}

// n reals values[1..n] as 2n words (0 for none).
inline int32_t StoreRealsFrom1(const double* values, int32_t n) {
  if (n <= 0) return 0;
  std::vector<int32_t> w(static_cast<std::size_t>(2 * n));
  std::memcpy(w.data(), values + 1, static_cast<std::size_t>(n) * sizeof(double));
  int32_t h = 0;
  MEMPUTI(h, w.data(), 2 * n);
  return h;
}

// The words of a counted int array into out[1..]; the count taken.
inline int32_t LoadIntsTo1(int32_t handle, int32_t* out, int32_t max) {
  const std::vector<int32_t> v = StoredInts(handle, max);
  std::copy(v.begin(), v.end(), out + 1);
  return static_cast<int32_t>(v.size());
}

// The reals of a counted array of 2n words into out[1..]; their count.
inline int32_t LoadRealsTo1(int32_t handle, double* out, int32_t max) {
  const std::vector<int32_t> w = StoredInts(handle, 2 * max);
  const auto n = static_cast<int32_t>(w.size() / 2);
  if (n > 0) std::memcpy(out + 1, w.data(), static_cast<std::size_t>(n) * sizeof(double));
  return n;
}
