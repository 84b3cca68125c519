#include "kernel/arc_drawing.h"

#include "kernel/kernel_state.h"
#include "kernel/startup.h"
#include "kernel/views.h"
#include "geom/Punkt3D.h"

#include <cmath>

namespace {

KernelDrawHooks g_hooks;
constexpr int32_t kMaxArcSteps = 2000;

double Angle0To2Pi(double dy, double dx) {
  double a = std::atan2(dy, dx);
  if (a < 0.0) a += 2.0 * kKernelPi;
  return a;
}

// The sweep from s to e counter-clockwise; equal ends give the full turn.
double Sweep(const double* m, const double* s, const double* e) {
  const double a0 = Angle0To2Pi(s[1] - m[1], s[0] - m[0]);
  double a1 = Angle0To2Pi(e[1] - m[1], e[0] - m[0]);
  if (a1 <= a0) a1 += 2.0 * kKernelPi;
  if (GLEICH(a0, a1)) a1 += 2.0 * kKernelPi;
  return a1 - a0;
}

using LineFn = void (*)(double, double, double, double);

void DrawSteps(const double* m, const double* s, const double* e, int32_t n, double step, LineFn line) {
  if (g_hooks.begin) g_hooks.begin();
  const double rx = s[0] - m[0], ry = s[1] - m[1];
  double px = s[0], py = s[1];
  for (int32_t k = 1; k <= n; ++k) {
    const double a = k * step;
    const double qx = m[0] + rx * std::cos(a) - ry * std::sin(a);
    const double qy = m[1] + rx * std::sin(a) + ry * std::cos(a);
    if (line) line(px, py, qx, qy);
    px = qx;
    py = qy;
  }
  if (line) line(px, py, e[0], e[1]);
  if (g_hooks.end) g_hooks.end();
}

}  // namespace

void SetKernelDrawHooks(const KernelDrawHooks& hooks) { g_hooks = hooks; }

void KernelLine(double x1, double y1, double x2, double y2) {
  if (g_hooks.line) g_hooks.line(x1, y1, x2, y2);
}

void KernelPen(int32_t colour, int32_t lineType) {
  if (g_hooks.pen) g_hooks.pen(colour, lineType);
}

void KernelArc(int32_t kind, double cx, double cy, double sx, double sy, double ex, double ey, int32_t colour) {
  if (g_hooks.arc) g_hooks.arc(kind, cx, cy, sx, sy, ex, ey, colour);
}

void KernelFill(int32_t n, const double* xs, const double* ys, int32_t colour) {
  if (g_hooks.fill) g_hooks.fill(n, xs, ys, colour);
}

int32_t ArcSteps(double sweep, double radius, double tolerance, double& step) {
  step = sweep;
  if (!(tolerance < radius) || !(sweep > 0.0)) return 0;
  step = 2.0 * std::acos(1.0 - (tolerance / 2.0) / radius);
  if (!(step > 0.0)) {
    step = sweep / kMaxArcSteps;
    return kMaxArcSteps;
  }
  const double n = std::floor(sweep / step);
  if (n > kMaxArcSteps) {
    step = sweep / kMaxArcSteps;
    return kMaxArcSteps;
  }
  return static_cast<int32_t>(n);
}

void ZEIGBOGEN(const double* m, const double* s, const double* e) {
  const double h = (g_hooks.pixels10 ? g_hooks.pixels10() : 10.0) / 10.0;
  const double r = std::hypot(s[0] - m[0], s[1] - m[1]);
  double step = 0.0;
  const int32_t n = ArcSteps(Sweep(m, s, e), r, h, step);
  DrawSteps(m, s, e, n, step, g_hooks.exportLine);
}

void ZEIGBOGEN5(const double* m, const double* s, const double* e) {
  const double step = 5.0 * kKernelPi / 180.0;
  const double sweep = Sweep(m, s, e);
  int32_t n = static_cast<int32_t>(std::floor(sweep / step));
  if (n > kMaxArcSteps) n = kMaxArcSteps;
  DrawSteps(m, s, e, n, step, g_hooks.line);
}

void MARKPKT(const double& x, const double& y, const double& z, const int32_t& kind) {
  if (GETZEIGSPERRE() > 0) return;
  double px = x, py = y, pz = z;
  PROJPKT(px, py, pz);
  if (g_hooks.marker) g_hooks.marker(px, py, kind);
}
