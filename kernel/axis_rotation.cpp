#include "kernel/axis_rotation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/kernel_state.h"
#include "kernel/views.h"

void DREHMAT(const int32_t& axis, const double& angle, double* m) {
  const int a = axis % 3, b = (a + 1) % 3;
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0 : 0.0;
  m[5 * a] = m[5 * b] = std::cos(angle);
  m[4 * a + b] = std::sin(angle);
  m[4 * b + a] = -std::sin(angle);
}

void LINRICHT(const double& x1, const double& y1, const double& x2, const double& y2, double& c, double& s) {
  const double l = std::hypot(x2 - x1, y2 - y1);
  c = (x2 - x1) / l;
  s = -(y2 - y1) / l;
}

void BOXANSICHT(const int32_t& code, double& rx, double& ry, double& rz, double& xmin, double& ymin, double& zmin,
                double& xmax, double& ymax, double& zmax) {
  if (code == 2 || code == 4) {
    std::swap(ymin, zmin);
    std::swap(ymax, zmax);
    std::swap(ry, rz);
  } else if (code == 3) {
    const auto turn = [](double& x, double& y, double& z) {
      const double old = x;
      x = y;
      y = z;
      z = old;
    };
    turn(xmin, ymin, zmin);
    turn(xmax, ymax, zmax);
    turn(rx, ry, rz);
  }
  if (code != 4) return;
  zmax -= zmin;
  zmin = 0;
  int32_t& projection = CALLG.view.projection;
  const int32_t saved = projection;
  projection = 2;
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (int corner = 0; corner < 8; ++corner) {
    double p[3] = {corner & 1 ? xmax : xmin, corner & 2 ? ymax : ymin, corner & 4 ? zmax : zmin};
    PROJPKT(p[0], p[1], p[2]);
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  }
  xmin = lo[0], ymin = lo[1], zmin = lo[2];
  xmax = hi[0], ymax = hi[1], zmax = hi[2];
  PROJPKT(rx, ry, rz);
  projection = saved;
}
