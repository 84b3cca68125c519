#pragma once
// Word-store records of dimensions as the tests build them: int and real
// arrays, a style block, a dimension text.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/BemText.h"
#include "store/MemMem.h"

inline int32_t Ints(const std::vector<int32_t>& v) {
  int32_t h = 0;
  MEMPUTI(h, v.data(), static_cast<int32_t>(v.size()));
  return h;
}
inline int32_t Reals(const std::vector<double>& v) {
  std::vector<int32_t> w(2 * v.size());
  std::memcpy(w.data(), v.data(), v.size() * sizeof(double));
  return Ints(w);
}
// A style block of the words, its font a vector font where the kind keeps
// its font number.
inline int32_t Style(int32_t words) {
  std::vector<int32_t> w;
  for (int32_t i = 0; i < words; ++i) w.push_back(1000 + i);
  if (words == 31)
    w[11] = 3;
  else
    w[words == 19 ? 8 : 7] = (3 << 16) | 1000;
  return Ints(w);
}
inline int32_t DimensionText(double along, const std::u16string& after, const std::u16string& below = u"") {
  BemText t;
  t.along = along;
  t.after = after;
  t.below = below;
  return t.Store();
}
