#include "kernel/axis_rotation.h"

#include <cmath>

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
