#include "kernel/dimension_input.h"

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/startup.h"
#include "kernel/views.h"

namespace {

constexpr int32_t kMsgOutsidePlanHeights = 231;
constexpr int32_t kMsgOutsideSectionHeights = 232;

bool Within(double v, double lower, double upper) {
  return (lower < v && v < upper) || GLEICH(v, lower) != 0 || GLEICH(v, upper) != 0;
}

}  // namespace

void ZKOORDTEST(const int32_t& n, int32_t& error) {
  error = 0;
  int32_t mode = 0;
  double plane = 0.0, lower = 0.0, upper = 0.0;
  GETANSGRENZ(mode, plane, lower, upper);
  if (GETMAKROSTAT() == 1 || mode <= 0) return;
  const double v = Services().GETPAR(n);
  switch (mode) {
    case 1:
      if (!Within(v, lower, upper)) error = kMsgOutsideSectionHeights;
      break;
    case 2:
      if (GLEICH(v, lower) == 0) error = kMsgOutsideSectionHeights;
      break;
    case 3:
      if (!Within(v, lower, upper)) error = kMsgOutsidePlanHeights;
      break;
    default: break;
  }
  if (error > 0) Services().MELDUNG(error);
}
