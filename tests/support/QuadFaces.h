#pragma once

#include <cstdint>

#include "kernel/face_lists.h"
#include "model/AoLine.h"
#include "store/PktMem.h"

// A face (area) of the subtype on four stored points whose outline runs in
// the given order: counter-clockwise seen from the side its normal points
// to. FLFGLIS takes its figures last first, so they are handed over so.
inline int32_t QuadFace(int32_t subtype, const int32_t* points) {
  int32_t figures[4];
  for (int i = 0; i < 4; ++i) {
    const int32_t ends[2] = {points[i], points[(i + 1) % 4]};
    PKTREF(ends[0]);
    PKTREF(ends[1]);
    PUTLIN(figures[3 - i], 1, 1, ends);
  }
  int32_t count = 0, area = 0, error = 0;
  FLFGLIS(subtype, figures, 4, count, area, error);
  return error == 0 ? area : 0;
}
