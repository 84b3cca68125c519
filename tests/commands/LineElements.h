#pragma once

// Lines made straight in the kernel for the command tests, and their ends
// read back.
#include <cstdint>
#include <vector>

#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "store/PktMem.h"

// A line from (x1, y1) to (x2, y2) at height 0, pen 1 and line type 1,
// entered in the object table.
inline int32_t NewLine(double x1, double y1, double x2, double y2) {
  int32_t obj = 0;
  const int32_t points[2] = {PktMemNew(x1, y1, 0), PktMemNew(x2, y2, 0)};
  PUTLIN(obj, 1, 1, points);
  ADDOBJ(obj);
  return obj;
}

// The x and y of both ends of a line object.
inline std::vector<double> LineEnds(int32_t obj) {
  int32_t pen = 0, lineType = 0, p[2] = {0, 0};
  int32_t c, t, a, r;
  GETOBJ(obj, c, t, a, r);
  GETLIN(r, pen, lineType, p);
  std::vector<double> v;
  for (int32_t n : p) {
    double x, y, z;
    PktMemGet(n, x, y, z);
    v.push_back(x);
    v.push_back(y);
  }
  return v;
}
