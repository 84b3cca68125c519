#include "kernel/symbol_view_tests.h"

#include <cmath>
#include <cstring>

#include "kernel/dimension_frame.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/pick_context.h"
#include "kernel/views.h"
#include "store/MemMem.h"

namespace {

constexpr double kTolerance = 1e-6;
ExportStoreyFilter g_storeyFilter = nullptr;

}  // namespace

ExportStoreyFilter SetExportStoreyFilter(ExportStoreyFilter filter) {
  const ExportStoreyFilter previous = g_storeyFilter;
  g_storeyFilter = filter;
  return previous;
}

int32_t EXPHOEHETEST(const double& z1, const double& z2) {
  double low = 0, high = 0;
  if (!g_storeyFilter || !g_storeyFilter(low, high)) return 1;
  // The view's rule for a block's heights: a flat extent lying on either
  // bound belongs to the band (a door's swing on the storey's floor).
  if (std::fabs(z1 - z2) < kTolerance) return z1 <= high + kTolerance && z2 >= low - kTolerance ? 1 : 0;
  return z1 < high - kTolerance && z2 > low + kTolerance ? 1 : 0;
}

int32_t HOEHESICHTBAR(const double& lower, const double& upper) {
  if (CLINE.windowClip == 1) {
    if (upper > 0) return 0;
  } else if (CLINE.depthClip > 0) {
    if (upper < CALLG.view.lowerLimit || lower > CALLG.view.upperLimit) return 0;
  }
  if (CALLG.view.kind != 0) return 1;
  return EXPHOEHETEST(lower, upper);
}

void EXPLINIEP(const double& x1, const double& y1, const double& x2, const double& y2, double& ox1, double& oy1,
               double& ox2, double& oy2, int32_t& visible) {
  double w1[3], w2[3], v1[3], v2[3];
  LOKWELT(x1, y1, 0.0, w1[0], w1[1], w1[2]);
  LOKWELT(x2, y2, 0.0, w2[0], w2[1], w2[2]);
  GETKOORDM(w1[0], w1[1], w1[2], v1[0], v1[1], v1[2]);
  GETKOORDM(w2[0], w2[1], w2[2], v2[0], v2[1], v2[2]);
  double c1[3], c2[3];
  LINKOORDCLIP(v1[0], v1[1], v1[2], v2[0], v2[1], v2[2], c1[0], c1[1], c1[2], c2[0], c2[1], c2[2], visible);
  if (visible == 0) return;
  PROJPKT(c1[0], c1[1], c1[2]);
  PROJPKT(c2[0], c2[1], c2[2]);
  ox1 = c1[0], oy1 = c1[1], ox2 = c2[0], oy2 = c2[1];
}

int32_t WAHLTSTBLOCK(const int32_t& record, const int32_t& viewCode) {
  int32_t head[3] = {};
  if (record <= 0 || MemGetBytes(record, head, static_cast<int32_t>(sizeof head)) < static_cast<int32_t>(sizeof head))
    return 0;
  int16_t layer = 0;
  std::memcpy(&layer, reinterpret_cast<const char*>(head) + 8, sizeof layer);
  if (EBENAUS(layer)) return 0;
  if (viewCode >= 1 && ANSVERGL(viewCode) <= 0) return 0;
  return CDATEI.selectionValue < 0 || CDATEI.selectionValue == layer ? 1 : 0;
}
