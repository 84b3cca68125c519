#include "kernel/pyramid_clip.h"

#include "kernel/kernel_state.h"
#include "kernel/plane_geometry.h"

#include <algorithm>

int32_t PERSPCODE(const double& x, const double& y, const double& z, const double& cx, const double& cy,
                  const double& h, const double& xRight, const double& yTop, const double& zBase,
                  const double& xLeft, const double& yBottom, const double& zBase2) {
  int32_t code = 0;
  if (PKTSEITE(x, z, cx, h, xRight, zBase) == -1) code |= 1;
  if (PKTSEITE(x, z, cx, h, xLeft, zBase2) == 1) code |= 2;
  if (PKTSEITE(y, z, cy, h, yTop, zBase) == -1) code |= 4;
  if (PKTSEITE(y, z, cy, h, yBottom, zBase2) == 1) code |= 8;
  if (z > 0) code |= 16;
  return code;
}

namespace {

// Parameter along the segment (u1, z1)-(u2, z2) where it meets the line
// through (c, h) and (e, 0).
double Meet(double u1, double z1, double u2, double z2, double c, double h, double e) {
  // Points of the line: (u - c) h + (z - h) (e - c) = 0 ... in the form a u + b z = d.
  const double a = h, b = e - c, d = c * h + h * (e - c);
  const double den = a * (u2 - u1) + b * (z2 - z1);
  if (den == 0) return 0;
  return (d - a * u1 - b * z1) / den;
}

}  // namespace

double CentralNearPlane(double h) {
  constexpr double kNearDistance = 0.1;
  return h > kNearDistance ? h - kNearDistance : 0.0;
}

void ClipToPyramid(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2, double cx, double cy,
                   double h, int32_t& result, double nearZ) {
  const double xr = cx + h, yt = cy + h, xl = cx - h, yb = cy - h, zero = 0.0;
  // The side planes' codes, and bit 16 for a point in front of the near
  // plane.
  const auto code = [&](double x, double y, double z) {
    return (PERSPCODE(x, y, z, cx, cy, h, xr, yt, zero, xl, yb, zero) & ~16) | (z > nearZ ? 16 : 0);
  };
  result = -1;
  int32_t c1 = code(x1, y1, z1), c2 = code(x2, y2, z2);
  if (c1 == 0 && c2 == 0) {
    result = 0;
    return;
  }
  // Each step puts a point on a plane; a point that rounding keeps just
  // outside cannot make the walk go round for ever.
  for (int step = 0; step < 16; ++step) {
    if ((c1 & c2) != 0) return;
    const int32_t c = c1 != 0 ? c1 : c2;
    const int32_t bit = c & -c;
    double t = 0;
    switch (bit) {
      case 1: t = Meet(x1, z1, x2, z2, cx, h, xr); break;
      case 2: t = Meet(x1, z1, x2, z2, cx, h, xl); break;
      case 4: t = Meet(y1, z1, y2, z2, cy, h, yt); break;
      case 8: t = Meet(y1, z1, y2, z2, cy, h, yb); break;
      default: t = (z1 - nearZ) / (z1 - z2); break;
    }
    double nx = x1 + t * (x2 - x1), ny = y1 + t * (y2 - y1), nz = z1 + t * (z2 - z1);
    if (bit == 16) nz = nearZ;
    if (c == c1) {
      x1 = nx, y1 = ny, z1 = nz;
      c1 = code(x1, y1, z1);
    } else {
      x2 = nx, y2 = ny, z2 = nz;
      c2 = code(x2, y2, z2);
    }
    if (c1 == 0 && c2 == 0) {
      result = 1;
      return;
    }
  }
}

void CLIPLINFENST(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2, int32_t& result) {
  // The visible window: its centre, and half its larger side as the half
  // size of the square and the apex height.
  const double* w = CKONST.window;
  const double h = std::max(w[2] - w[0], w[3] - w[1]) / 2;
  ClipToPyramid(x1, y1, z1, x2, y2, z2, (w[0] + w[2]) / 2, (w[1] + w[3]) / 2, h, result,
                CentralNearPlane(std::min(h, CALLG.view.eye[2])));
}
