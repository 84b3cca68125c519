#include "graphics/VisitorPktMark.h"

#include "store/PktMem.h"

void VisitorPktMark::VisitPointRef(int32_t point) {
  if (point > 0) PktMemSetTag(point, 1);
}
