#include "kernel/texture_matrix.h"

#include "kernel/face_lists.h"
#include "kernel/points.h"
#include "kernel/views.h"

#include <algorithm>
#include <cmath>

void TEXMATRIX(const int32_t& area, const double normal[3], const double* mapping, int32_t& mode, double matrix[16],
               const int32_t& width, const int32_t& height) {
  const double angle = mapping[4];
  const double tileU = mapping[5], tileV = mapping[6];
  double offsetU = mapping[7], offsetV = mapping[8];
  double m[16], mi[16];
  ANSMATRIX(normal[0], normal[1], normal[2], angle, m, mi);

  // The face's box in the turned frame.
  double low[3] = {1e300, 1e300, 1e300}, high[2] = {-1e300, -1e300};
  int32_t points[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(area, 0, points, nullptr, nullptr, kMaxOutline, n);
  for (int32_t i = 1; i <= n; ++i) {
    double x, y, z, tx, ty, tz;
    GETPKT(points[i], x, y, z);
    TRAFPKT(m, x, y, z, tx, ty, tz);
    low[0] = std::min(low[0], tx), low[1] = std::min(low[1], ty), low[2] = std::min(low[2], tz);
    high[0] = std::max(high[0], tx), high[1] = std::max(high[1], ty);
  }
  if (n < 1) low[0] = low[1] = low[2] = high[0] = high[1] = 0;
  const double origin[3] = {0, 0, 0};
  MATVERSCH(m, mi, low, origin);
  const double w = high[0] - low[0], h = high[1] - low[1];
  const double pw = width, ph = height;

  double lu = w, lv = h;
  switch (mode) {
    case 1:
      lu = tileU, lv = tileV;
      break;
    case 2:
      lu = pw != 0 ? (2 + pw) * tileU / pw : tileU;
      lv = ph != 0 ? (2 + ph) * tileV / ph : tileV;
      if (pw != 0) offsetU -= tileU / pw;
      if (ph != 0) offsetV -= tileV / ph;
      break;
    case 3:
      lu = pw != 0 ? w * (1 + pw) / pw : w;
      lv = ph != 0 ? h * (1 + ph) / ph : h;
      offsetU = offsetV = 0;
      break;
    case 4:
      lu = w, lv = tileV;
      offsetU = 0;
      break;
    case 5:
      lu = tileU, lv = h;
      offsetV = 0;
      break;
    case 6: {
      const double nu = tileU != 0 ? std::round(w / tileU) : 0;
      const double nv = tileV != 0 ? std::round(h / tileV) : 0;
      lu = nu != 0 ? w / nu : w;
      lv = nv != 0 ? h / nv : h;
      break;
    }
    default:
      break;
  }
  if (mode >= 2 && mode <= 6) mode = 1;
  if (lu == 0) lu = 1;
  if (lv == 0) lv = 1;
  for (int r = 0; r < 4; ++r) {
    m[r * 4 + 0] /= lu;
    m[r * 4 + 1] /= lv;
  }
  const double shift[3] = {offsetU / lu, offsetV / lv, 0};
  MATVERSCH(m, mi, shift, origin);
  std::copy(m, m + 16, matrix);
}
