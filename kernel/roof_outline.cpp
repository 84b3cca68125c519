// Refusal of roof outlines that cross, touch or overlap themselves.
#include <cmath>

#include "geom/Punkt3D.h"
#include "kernel/geometry.h"
#include "kernel/plane_geometry.h"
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
  for (int32_t j = 2; j <= n - 2; ++j)
    if (EdgesMeet(p(0), p(1), p(j), p(j + 1))) return true;
  for (int32_t i = 1; i <= n - 3; ++i)
    for (int32_t j = i + 2; j <= n - 1; ++j)
      if (EdgesMeet(p(i), p(i + 1), p(j), p(j + 1))) return true;
  return false;
}
