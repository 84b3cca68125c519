#pragma once

// Figures made straight in the model's store for the area tests: lines at
// height 0 and closed chains of them as kernel lists.
#include "model/AoLine.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cstdint>
#include <utility>
#include <vector>

inline int32_t StoredLine(double x0, double y0, double x1, double y1) {
  Ao::Line l;
  l.points[0] = PktMemNew(x0, y0, 0);
  l.points[1] = PktMemNew(x1, y1, 0);
  return l.Create();
}

// Lines from each point to the next and from the last back to the first.
inline int32_t ClosedChain(const std::vector<std::pair<double, double>>& p) {
  int32_t list = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto a = p[i], b = p[(i + 1) % p.size()];
    LISAPPEND(list, StoredLine(a.first, a.second, b.first, b.second));
  }
  return list;
}
