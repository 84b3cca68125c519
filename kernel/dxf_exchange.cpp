#include "kernel/dxf_exchange.h"

#include "kernel/KernelServices.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"

#include <cmath>

namespace {

int32_t g_parked = 0;

void Cross(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

void Normalise(double* v) {
  const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 0.0)
    for (int i = 0; i < 3; ++i) v[i] /= l;
}

}  // namespace

void DXFINTAUSCH() { g_parked = SETOBJLIS(g_parked); }

int32_t DxfParkedList() { return g_parked; }

void SetDxfParkedList(int32_t list) { g_parked = list; }

void OCSMAT(const double& nx, const double& ny, const double& nz, double* matrix) {
  double n[3] = {nx, ny, nz};
  Normalise(n);
  if (!(n[0] * n[0] + n[1] * n[1] + n[2] * n[2] > 0.5)) n[0] = 0.0, n[1] = 0.0, n[2] = 1.0;
  constexpr double kLimit = 1.0 / 64.0;
  const double wy[3] = {0.0, 1.0, 0.0}, wz[3] = {0.0, 0.0, 1.0};
  double ax[3], ay[3];
  Cross(std::fabs(n[0]) < kLimit && std::fabs(n[1]) < kLimit ? wy : wz, n, ax);
  Normalise(ax);
  Cross(n, ax, ay);
  Normalise(ay);
  const double rows[3][3] = {{ax[0], ax[1], ax[2]}, {ay[0], ay[1], ay[2]}, {n[0], n[1], n[2]}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) matrix[r * 4 + c] = rows[r][c];
    matrix[r * 4 + 3] = 0.0;
  }
  matrix[12] = matrix[13] = matrix[14] = 0.0;
  matrix[15] = 1.0;
}

int32_t TrafoMirrorFlag(const double* a) {
  const double det = a[0] * (a[5] * a[10] - a[6] * a[9]) + a[1] * (a[6] * a[8] - a[4] * a[10]) +
                     a[2] * (a[4] * a[9] - a[5] * a[8]);
  return det < 0.0 ? 4 : 0;
}

int32_t DXFGRENZEN(double* limits, double* extent) {
  const double* window = CALLG.view.windows[0];
  for (int i = 0; i < 4; ++i) limits[i] = extent[i] = window[i];
  extent[4] = extent[5] = 0.0;
  double box[6] = {1e20, 1e20, 1e20, -1e20, -1e20, -1e20};
  Services().ObjListExtentInView(0, GETOBJLIS(), box);
  if (box[0] >= 1e10 || box[0] > box[3]) return 0;
  const double ordered[6] = {box[0], box[1], box[3], box[4], box[2], box[5]};
  for (int i = 0; i < 6; ++i) extent[i] = ordered[i];
  return 1;
}
