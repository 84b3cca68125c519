#include "kernel/figure_cuts.h"

#include <cmath>

#include "geom/Punkt3D.h"
#include "kernel/geometry.h"
#include "kernel/plane_geometry.h"

namespace {

// Line intersection once the lines are known to cross: P1 + t (P2 - P1);
// false for lines that are exactly parallel after all.
bool Crossing(const double* p1, const double* p2, const double* q1, const double* q2, double* result) {
  const double d1x = p2[0] - p1[0], d1y = p2[1] - p1[1];
  const double d2x = q2[0] - q1[0], d2y = q2[1] - q1[1];
  const double den = d1x * d2y - d1y * d2x;
  if (den == 0.0) return false;
  const double t = ((q1[0] - p1[0]) * d2y - (q1[1] - p1[1]) * d2x) / den;
  result[0] = p1[0] + t * d1x;
  result[1] = p1[1] + t * d1y;
  return true;
}

// Both lines non-degenerate: the line intersection with its parallel test.
void LinesNonDegenerate(const double* p1, const double* p2, const double* q1, const double* q2, double* result,
                        int32_t& status) {
  const double d1x = p2[0] - p1[0], d1y = p2[1] - p1[1];
  const double d2x = q2[0] - q1[0], d2y = q2[1] - q1[1];
  const double a = d1x * d2y, b = d1y * d2x;
  status = 1;
  const double lengths = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
  if (GLEICH(a, b) != 0 && std::fabs(a - b) / lengths < 1e-6) {
    status = 0;
    if (PKTSEITE(p1[0], p1[1], p2[0], p2[1], q1[0], q1[1]) == 0) status = -1;
    return;
  }
  if (!Crossing(p1, p2, q1, q2, result)) status = 0;
}

bool Straight(int32_t kind) { return kind == 1 || kind == 10; }

}  // namespace

void SCHNLINLIN(const double* p1, const double* p2, const double* q1, const double* q2, double* result,
                int32_t& status) {
  status = 0;
  if (XYGLEICH(p1[0], p1[1], p2[0], p2[1]) != 0 || XYGLEICH(q1[0], q1[1], q2[0], q2[1]) != 0) return;
  LinesNonDegenerate(p1, p2, q1, q2, result, status);
}

void SCHNFIGFIG(const int32_t& kind1, const double* s1, const double* e1, const double* m1, const int32_t& kind2,
                const double* s2, const double* e2, const double* m2, double* first, double* second,
                int32_t& status) {
  status = 0;
  const bool straight1 = Straight(kind1);
  const bool straight2 = straight1 ? Straight(kind2) : kind2 == 1;
  if (straight1 && straight2) {
    // A figure whose start equals its end gives no direction: no intersection.
    if (XYGLEICH(s1[0], s1[1], e1[0], e1[1]) != 0 || XYGLEICH(s2[0], s2[1], e2[0], e2[1]) != 0) return;
    LinesNonDegenerate(s1, e1, s2, e2, first, status);
    return;
  }
  int32_t count = 0;
  if (straight1 || straight2) {
    const double* ls = straight1 ? s1 : s2;
    const double* le = straight1 ? e1 : e2;
    const double* cs = straight1 ? s2 : s1;
    const double* cm = straight1 ? m2 : m1;
    if (XYGLEICH(ls[0], ls[1], le[0], le[1]) != 0) return;
    SCHNLINKRS(ls, le, cs, cs, cm, first, second, count);
    status = count;
    return;
  }
  if (XYGLEICH(m1[0], m1[1], m2[0], m2[1]) != 0) {
    const double r1 = ABST2D(s1[0], s1[1], m1[0], m1[1]);
    const double r2 = ABST2D(s2[0], s2[1], m2[0], m2[1]);
    status = GLEICH(r1, r2) != 0 ? -1 : 0;
    return;
  }
  // Start given as the end too: the whole circles.
  SCHNKRSKRS(m1, s1, s1, m2, s2, s2, first, second, count);
  status = count;
}

namespace {

// The sides of P1 and P2 against the line Q1Q2: false with the status set
// when the segment lies on the line (-1) or wholly on one side (0).
bool EndsOnBothSides(const double* p1, const double* p2, const double* q1, const double* q2, int32_t& status) {
  const int32_t s1 = PKTSEITE(p1[0], p1[1], q1[0], q1[1], q2[0], q2[1]);
  const int32_t s2 = PKTSEITE(p2[0], p2[1], q1[0], q1[1], q2[0], q2[1]);
  status = s1 == 0 && s2 == 0 ? -1 : 0;
  return status == 0 && s1 != s2;
}

}  // namespace

void SCHNSTRSTR(const double* p1, const double* p2, const double* q1, const double* q2, double* result,
                int32_t& status) {
  if (!EndsOnBothSides(p1, p2, q1, q2, status)) return;
  const int32_t t1 = PKTSEITE(q1[0], q1[1], p1[0], p1[1], p2[0], p2[1]);
  const int32_t t2 = PKTSEITE(q2[0], q2[1], p1[0], p1[1], p2[0], p2[1]);
  if (t1 == t2) return;
  status = Crossing(p1, p2, q1, q2, result) ? 1 : 0;
}

void SCHNSTRGER(const double* p1, const double* p2, const double* q1, const double* q2, double* result,
                int32_t& status) {
  if (!EndsOnBothSides(p1, p2, q1, q2, status)) return;
  status = Crossing(p1, p2, q1, q2, result) ? 1 : 0;
}
