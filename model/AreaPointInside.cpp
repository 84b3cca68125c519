#include "model/AreaPointInside.h"

#include "kernel/cut_geometry.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/AoFlaeche.h"
#include "model/ModelGeomServices.h"
#include "store/MemMem.h"

#include <vector>

int32_t FLCHPKTIN(const double& x, const double& y, const int32_t& area) {
  int32_t cls = 0, type = 0, activity = 0, record = 0;
  GETOBJ(area, cls, type, activity, record);
  if (cls != 5) return 0;
  int32_t subtype = 0, figures = 0, material = 0;
  GETFLCH(subtype, figures, material, area);
  int32_t figureCount = 0;
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) ++figureCount;
  if (figureCount == 0) return 0;
  // The outline's vertices: the chain's start, then every figure's far end.
  std::vector<int32_t> vertices(static_cast<size_t>(figureCount) + 1);
  int32_t n = 0;
  ModelGeomServices().GETFLCHPKTE(figures, 0, vertices.data(), nullptr, nullptr,
                                  static_cast<int32_t>(vertices.size()), n);
  if (n > 1 && vertices[static_cast<size_t>(n - 1)] == vertices[0]) --n;
  if (n < 1) return 0;
  std::vector<double> xs(static_cast<size_t>(n) + 1), ys(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i < n; ++i) {
    double z = 0.0;
    GETPKT(vertices[static_cast<size_t>(i)], xs[static_cast<size_t>(i)], ys[static_cast<size_t>(i)], z);
  }
  xs[static_cast<size_t>(n)] = xs[0];
  ys[static_cast<size_t>(n)] = ys[0];
  return PKTINPOLY(x, y, xs.data(), ys.data(), n + 1) > 0 ? 1 : 0;
}
