#include "kernel/zoom_fit.h"

#include <algorithm>

void FitZoomWindowsInto(double set[10][4], const double reference[4]) {
  const double rxmin = reference[0], rymin = reference[1], rxmax = reference[2], rymax = reference[3];
  for (int i = 1; i < 10; ++i) {
    double* w = set[i];
    if (w[0] > w[2]) break;
    // Aligned with the lower and left edges first, then moved back by the
    // excess over the upper and right edges, then cut.
    if (const double dx = rxmin - w[0]; dx > 0) w[0] += dx, w[2] += dx;
    if (const double dy = rymin - w[1]; dy > 0) w[1] += dy, w[3] += dy;
    if (const double ex = w[2] - rxmax; ex > 0) w[0] -= ex, w[2] -= ex;
    if (const double ey = w[3] - rymax; ey > 0) w[1] -= ey, w[3] -= ey;
    w[1] = std::max(w[1], rymin);
    w[3] = std::min(w[3], rymax);
    w[0] = std::max(w[0], rxmin);
    w[2] = std::min(w[2], rxmax);
  }
  std::copy(reference, reference + 4, set[0]);
}
