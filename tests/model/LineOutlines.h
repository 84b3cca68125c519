#pragma once
// Area elements over chains of lines, for the tests of outline readers.

#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <array>
#include <vector>

// An area (subtype 1) over lines through the plan corners at height 0; closed
// chains end on the first corner's point. With alternate every second line
// runs backwards, as shared edges do.
inline int32_t AreaOverLines(const std::vector<std::array<double, 2>>& corners, bool closed, bool alternate) {
  std::vector<int32_t> pts;
  for (const auto& c : corners) pts.push_back(PktMemNew(c[0], c[1], 0.0));
  if (closed) pts.push_back(pts.front());
  int32_t list = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Ao::Line l;
    const bool back = alternate && i % 2 == 1;
    l.points[0] = back ? pts[i + 1] : pts[i];
    l.points[1] = back ? pts[i] : pts[i + 1];
    PKTREF(l.points[0]);
    PKTREF(l.points[1]);
    LISAPPEND(list, l.Create());
  }
  int32_t area = 0;
  PUTFLCH(1, list, 0, area);
  return area;
}
