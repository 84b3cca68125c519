#pragma once

#include <cstdint>

#include "polyclip/vovu2d01a.h"

namespace vovu {

// The whole clipping call on the caller's arrays; see ClipPoly_.
int32_t ClipDriver(ClipEntry* entries, const int32_t* edgeCapacity, int32_t* edgeCount, ClipPoint* points,
                   const int32_t* pointCapacity, int32_t* pointCount);

}  // namespace vovu
