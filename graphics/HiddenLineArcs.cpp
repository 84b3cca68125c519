#include <cmath>
#include <numbers>

#include "graphics/HiddenLine.h"
#include "graphics/KernelGraphics.h"
#include "kernel/element_kinds.h"
#include "kernel/arc_export.h"
#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/view_state.h"

namespace {

constexpr double kTol = 1e-6;
constexpr double kTurn = 2 * std::numbers::pi;

struct Circle {
  double cx, cy, r;
  double Angle(double x, double y) const { return std::atan2(y - cy, x - cx); }
  void At(double a, double& x, double& y) const {
    x = cx + r * std::cos(a);
    y = cy + r * std::sin(a);
  }
};

}  // namespace

void HDLBOG4P(const int32_t& figure, const int32_t& layer, const int32_t& mode, HiddenLine& state) {
  int32_t sub = 0, pen = 0, lineType = 0, q[5] = {};
  if (figure < 1 || Records().getFig(figure, sub, pen, lineType, q, 5) < 4 || sub != type_code::kFourPointArc ||
      pen == 0)
    return;
  double p[4][3];
  for (int k = 0; k < 4; ++k) GETPKTM(q[k], p[k][0], p[k][1], p[k][2]);
  // The chord within the depth range, and of some length.
  if (GETTIEFAKT() > 0) {
    double a[3] = {p[0][0], p[0][1], p[0][2]}, b[3] = {p[3][0], p[3][1], p[3][2]};
    int32_t result = 0;
    CLIPLIN3D(a[0], a[1], a[2], b[0], b[1], b[2], CALLG.view.lowerLimit - kTol, CALLG.view.upperLimit + kTol, result);
    if (result < 0) return;
  }
  const double dx = p[3][0] - p[0][0], dy = p[3][1] - p[0][1];
  if (std::hypot(dx, dy) <= kTol) return;
  HiddenLinePoint a{p[0][0], p[0][1], p[0][2], 0, 0, 0}, b{p[3][0], p[3][1], p[3][2], 0, 0, 0};
  double parts[200];
  const int32_t n = state.VisibleParts(a, b, parts, 200);
  if (n < 2) return;
  Circle c{0, 0, 0};
  BOG4PMITTE(q, c.cx, c.cy, c.r);
  // The way round from the first point to the last: counter-clockwise when
  // the second point lies right of the chord.
  const bool ccw = dx * (p[1][1] - p[0][1]) - dy * (p[1][0] - p[0][0]) < 0;
  const double a0 = c.Angle(p[0][0], p[0][1]);
  double sweep = c.Angle(p[3][0], p[3][1]) - a0;
  if (ccw)
    while (sweep <= 0) sweep += kTurn;
  else
    while (sweep >= 0) sweep -= kTurn;
  const int32_t copy = 1;
  GRFARBE(pen, copy, lineType);
  for (int32_t i = 0; i + 1 < n; i += 2) {
    double sx = p[0][0] + parts[i] * dx, sy = p[0][1] + parts[i] * dy;
    double ex = p[0][0] + parts[i + 1] * dx, ey = p[0][1] + parts[i + 1] * dy;
    if (c.r <= 0) {
      GRLINIE(sx, sy, ex, ey);
      if (mode == 2) {
        EXPBOGFLUSH();
        Export2D().ZNGLINIE(sx, sy, ex, ey, layer, pen, lineType);
      }
      continue;
    }
    // Radially onto the circle; an arc of more than half a turn, whose
    // chord lies across from it, by its angle.
    double from = c.Angle(sx, sy) - a0, to = c.Angle(ex, ey) - a0;
    if (std::fabs(sweep) > std::numbers::pi) {
      from = parts[i] * sweep;
      to = parts[i + 1] * sweep;
    } else {
      from = std::remainder(from, kTurn);
      to = std::remainder(to, kTurn);
    }
    c.At(a0 + from, sx, sy);
    c.At(a0 + to, ex, ey);
    double mx = 0, my = 0;
    c.At(a0 + (from + to) / 2, mx, my);
    GRBOGEN(ccw ? 3 : 4, c.cx, c.cy, sx, sy, ex, ey, pen, copy, lineType);
    if (mode == 2) EXPBOGPUF(sx, sy, ex, ey, c.cx, c.cy, c.r, mx, my, layer, pen, lineType);
  }
}
