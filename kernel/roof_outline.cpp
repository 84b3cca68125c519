// Refusal of roof outlines that cross, touch or overlap themselves.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/geometry.h"
#include "kernel/plane_geometry.h"
#include "kernel/roof_grid.h"
#include "kernel/roof_solver.h"

namespace {

bool InUnit(double t) { return (t >= 0.0 || GLEICH(t, 0.0)) && (t <= 1.0 || GLEICH(t, 1.0)); }

bool OnEdge(const double* p, const double* a, const double* b) {
  return PointOnSegment2D(p[0], p[1], a[0], a[1], b[0], b[1]);
}

bool EdgesMeet(const double* a1, const double* a2, const double* b1, const double* b2) {
  const int32_t s1 = PKTSEITE(a1[0], a1[1], b1[0], b1[1], b2[0], b2[1]);
  const int32_t s2 = PKTSEITE(a2[0], a2[1], b1[0], b1[1], b2[0], b2[1]);
  if (s1 == s2 && s1 != 0) return false;
  const int32_t s3 = PKTSEITE(b1[0], b1[1], a1[0], a1[1], a2[0], a2[1]);
  const int32_t s4 = PKTSEITE(b2[0], b2[1], a1[0], a1[1], a2[0], a2[1]);
  if (s3 == s4 && s3 != 0) return false;
  const double det = (a2[0] - a1[0]) * (b2[1] - b1[1]) - (a2[1] - a1[1]) * (b2[0] - b1[0]);
  if (!GLEICH(det, 0.0)) {
    double x[2] = {0.0, 0.0};
    int32_t err = 0;
    SCHNLINLIN2(a1, a2, b1, b2, x[0], x[1], err);
    if (err == 0 && InUnit(PlanParameterOnSegment(a1, a2, x)) && InUnit(PlanParameterOnSegment(b1, b2, x))) return true;
  }
  return OnEdge(a1, b1, b2) || OnEdge(a2, b1, b2) || OnEdge(b1, a1, a2) || OnEdge(b2, a1, a2);
}

}  // namespace

bool OutlineSelfIntersects(const double* pts, int32_t n) {
  if (n < 4) return false;
  auto p = [pts, n](int32_t k) { return pts + 3 * (k % n); };
  // Two edges meet only near both: where their lines cross, the point found
  // lies on the first edge's line within its rounding, within the
  // tolerance of its length beyond an end, and off the true crossing by
  // the rounding over the sine of their angle (more than the tolerance);
  // else one end lies within the tolerance of the other edge's box. Each
  // edge's box, grown by a bound of that for its length and the outline's
  // size, is listed in a grid, and only the pairs whose grown boxes meet
  // are tried, every pair of edges not side by side once.
  double largest = 0.0;
  for (int32_t k = 0; k < n; ++k) largest = std::max({largest, std::fabs(p(k)[0]), std::fabs(p(k)[1])});
  const double span = 2 * largest + 1.0;
  std::vector<RoofBoxGrid::Box> boxes(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) {
    const double* a = p(k);
    const double* b = p(k + 1);
    const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
    double grow = 1e-5 + 1e-5 * len;
    if (len > 0.0) grow += 1e-8 * span * span / len;
    if (!std::isfinite(grow)) grow = std::numeric_limits<double>::infinity();
    boxes[static_cast<size_t>(k)] = {std::min(a[0], b[0]) - grow, std::max(a[0], b[0]) + grow,
                                     std::min(a[1], b[1]) - grow, std::max(a[1], b[1]) + grow};
  }
  RoofBoxGrid grid;
  grid.Build(boxes);
  std::vector<int32_t> near;
  for (int32_t i = 0; i + 2 < n; ++i) {
    grid.Search(boxes[static_cast<size_t>(i)], near);
    for (const int32_t j : near) {
      if (j < i + 2 || (i == 0 && j == n - 1)) continue;
      if (EdgesMeet(p(i), p(i + 1), p(j), p(j + 1))) return true;
    }
  }
  return false;
}
