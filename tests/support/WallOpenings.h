#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "kernel/body_input.h"
#include "kernel/points.h"
#include "model/FigureKernel.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

// An opening through the wall as the opening command makes it: the plan
// outline (at the height 0.5, or the base given) closed into the base face,
// its copy at the top height and the void between them attached to the wall.
inline void MakeWallOpening(int32_t wall, std::initializer_list<std::pair<double, double>> corners,
                            double base = 0.5) {
  std::vector<int32_t> points;
  for (const auto& [x, y] : corners) {
    int32_t p = 0;
    NEWPKT(x, y, base, p);
    points.push_back(p);
  }
  int32_t outline = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const int32_t pts[2] = {points[i], points[(i + 1) % points.size()]};
    PKTREF(pts[0]);
    PKTREF(pts[1]);
    int32_t obj = 0;
    PUTFIG(1, 5, 1, pts, 0, obj);
    outline = LISPUSH(outline, obj);
  }
  int32_t faces = 0, none = 0;
  FLSCHLIESS(outline, faces);
  FLSCHLIESS(none, faces);
  LEER2FL(faces, wall);
}
