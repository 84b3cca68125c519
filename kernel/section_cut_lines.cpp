#include "kernel/section_cut_lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/debug_file.h"
#include "kernel/edge_export.h"
#include "kernel/export2d_polygons.h"
#include "kernel/export2d_writers.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/plane_geometry.h"
#include "kernel/section_buffer.h"
#include "kernel/views.h"

namespace {

constexpr int32_t kMaxCutPoints = 50;

struct CutPoint {
  double x, y;
};

// The crossings of the outline with z = h, walked from the last entry down
// to the first and closed, projected; at most capacity kept, a further one
// overwriting the last. Sorted by x, or by y when the cut runs along y.
std::vector<CutPoint> CutPoints(double h, const double (*entries)[6], int32_t first, int32_t last,
                                int32_t capacity) {
  std::vector<CutPoint> cuts;
  if (first > last || capacity < 1) return cuts;
  const auto add = [&](const double* a, const double* b) {
    if ((a[2] > h) == (b[2] > h)) return;
    double x = 0, z = 0, y = 0;
    int32_t flag = 0;
    SCHNLINLIN3(a[0], a[2], a[1], b[0], b[2], b[1], 0.0, h, 1.0, h, x, z, y, flag);
    z = h;
    PROJPKT(x, y, z);
    if (static_cast<int32_t>(cuts.size()) < capacity) {
      cuts.push_back({x, y});
    } else {
      cuts.back() = {x, y};
    }
  };
  for (int32_t i = last; i > first; --i) add(entries[i], entries[i - 1]);
  add(entries[first], entries[last]);
  if (cuts.size() < 2) return cuts;
  bool alongY = true;
  for (const CutPoint& c : cuts) alongY = alongY && GLEICH(c.x, cuts.front().x);
  std::stable_sort(cuts.begin(), cuts.end(),
                   [alongY](const CutPoint& a, const CutPoint& b) { return alongY ? a.y < b.y : a.x < b.x; });
  return cuts;
}

}  // namespace

void SCHNHOEHE(const double& h, const int32_t& colour, const int32_t& lineType, const double (*entries)[6],
               const int32_t& first, const int32_t& last, const int32_t& mode, const int32_t& value) {
  const std::vector<CutPoint> cuts = CutPoints(h, entries, first, last, kMaxCutPoints);
  if (cuts.size() < 2) return;
  if (mode == 1) KernelPen(colour, lineType);
  for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
    const CutPoint a = cuts[i], b = cuts[i + 1];
    if (mode == 1) {
      KernelLine(a.x, a.y, b.x, b.y);
    } else if (mode == 2) {
      Export2D().ZNGLINIE(a.x, a.y, b.x, b.y, value, colour, lineType);
    } else if (mode == 3) {
      LINDATSCHR(a.x, a.y, b.x, b.y, colour, lineType);
    }
  }
}

void SCHNHOEHEPKT(const double& h, const double (*entries)[6], const int32_t& first, const int32_t& last,
                  double* points, const int32_t& capacity, int32_t& count) {
  count = 0;
  const std::vector<CutPoint> cuts = CutPoints(h, entries, first, last, capacity);
  if (cuts.size() < 2) return;
  for (const CutPoint& c : cuts) {
    points[2 * count] = c.x;
    points[2 * count + 1] = c.y;
    ++count;
  }
}

void ZCLIPPOLY(int32_t& n) {
  const int32_t colour = Services().IGTPAR(302), lineType = Services().IGTPAR(303);
  ZCLIPPOLY2(n, colour, lineType);
}

void ZCLIPPOLY2(int32_t& n, const int32_t& cutColour, const int32_t& cutLineType) {
  int32_t storey = 0;
  double zl = 0, zu = 0;
  GESCHAKTUELL(storey, zl, zu);
  if (storey == 0 || n < 1) return;
  const bool mapped = CALLG.view.kind != 0;
  const auto map = [&](bool toWorld) {
    for (int32_t k = 1; k <= n; ++k) {
      double* p = CDBUF.DBUF[DBUFTOP(k)];
      double x = 0, y = 0, z = 0;
      if (toWorld) {
        ANSWELT(p[0], p[1], p[2], x, y, z);
      } else {
        WELTANS(p[0], p[1], p[2], x, y, z);
        if (std::fabs(z) <= CALLG.tolerance) z = 0.0;
      }
      p[0] = x;
      p[1] = y;
      p[2] = z;
    }
  };
  if (mapped) map(true);
  double lo = 1e6, hi = -1e6;
  for (int32_t k = 1; k <= n; ++k) {
    lo = std::min(lo, CDBUF.DBUF[DBUFTOP(k)][2]);
    hi = std::max(hi, CDBUF.DBUF[DBUFTOP(k)][2]);
  }
  const double tol = CALLG.tolerance;
  // The cuts build their output in the open range, which must stay below
  // the top polygon and above what the lower stack and the edge buffer of
  // the running export hold.
  const int32_t start = std::max({CDBUF.DBUFANZ, CDBUF.DBUFUNT, CKANT.last + 1, 1});
  if (start + 2 * n > DBUFTOP(n)) {
    W10Line(" DBUFFER OVERFLOW!");
    if (mapped) map(false);
    return;
  }
  if (lo < zl - tol) {
    DBUFSCHNITT(zl, cutColour, cutLineType, n, start, -1);
    CDBUF.DBUFANZ = start;
  }
  if (n > 0 && hi > zu + tol) {
    DBUFSCHNITT(zu, cutColour, cutLineType, n, start, 1);
    CDBUF.DBUFANZ = start;
  }
  if (mapped) map(false);
}
