#define VOVU2D01A_BUILDING
#include "polyclip/vovu2d01a.h"

#include "polyclip/ClipDriver.h"

extern "C" int32_t ClipPoly_(ClipEntry* entries, const int32_t* edgeCapacity, int32_t* edgeCount, ClipPoint* points,
                             const int32_t* pointCapacity, int32_t* pointCount) {
  return vovu::ClipDriver(entries, edgeCapacity, edgeCount, points, pointCapacity, pointCount);
}
