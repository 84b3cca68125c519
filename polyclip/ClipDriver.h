#pragma once

#include <cstdint>
#include <vector>

#include "polyclip/CSG_Contour.h"
#include "polyclip/CSG_PointStore.h"
#include "polyclip/vovu2d01a.h"

namespace vovu {

// One result region: an outer contour and its holes, as indices.
struct ResultGroup {
  int32_t outer;
  std::vector<int32_t> holes;
};

// Groups result contours (orientation computed, pieces not merged): every
// outer contour starts a group in order; every hole joins the group of the
// smallest outer contour around a point inside it.
std::vector<ResultGroup> GroupContours(const CSG_PointStore& ps, const std::vector<CSG_Contour>& contours);

// The whole clipping call on the caller's arrays; see ClipPoly_.
int32_t ClipDriver(ClipEntry* entries, const int32_t* edgeCapacity, int32_t* edgeCount, ClipPoint* points,
                   const int32_t* pointCapacity, int32_t* pointCount);

}  // namespace vovu
