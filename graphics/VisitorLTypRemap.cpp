#include "graphics/VisitorLTypRemap.h"

#include "kernel/line_types.h"
#include "model/AObj.h"

void VisitorLTypRemap::VisitLTypRef(Ao::OTyp* object, int16_t& lineType) {
  const int32_t n = lineType;
  const int32_t mapped = LTYPMAP(n);
  if (mapped == n) return;
  lineType = static_cast<int16_t>(mapped);
  if (object) object->Update();
}
