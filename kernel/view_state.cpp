#include "kernel/view_state.h"

#include "kernel/KernelServices.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/view_store.h"

#include <cstring>

namespace {

constexpr double kOpenLimit = -1e10;
constexpr double kFarX = 1e10;

}  // namespace

void GETANSZUST(int32_t& kind, int32_t& projection, int32_t& slot, int32_t& depthMode, double* worldToView,
                double* viewToWorld, double* eye, double& depthMin, double& depthMax, double& refHeight) {
  const KernelView& v = CALLG.view;
  kind = v.kind;
  projection = v.projection;
  slot = GetViewStoreState().recordNumber;
  depthMode = CDATEI.sectionMode;
  std::memcpy(worldToView, v.worldToView, sizeof v.worldToView);
  std::memcpy(viewToWorld, v.viewToWorld, sizeof v.viewToWorld);
  std::memcpy(eye, v.storedEye, sizeof v.storedEye);
  depthMin = v.lowerLimit;
  depthMax = v.upperLimit;
  refHeight = v.storedPlane;
}

void SETANSZUST(const int32_t& kind, const int32_t& projection, const int32_t& slot, const int32_t& depthMode,
                const double* worldToView, const double* viewToWorld, const double* eye, const double& depthMin,
                const double& depthMax, const double& refHeight) {
  KernelView& v = CALLG.view;
  v.kind = kind;
  v.storedProjection = projection;
  v.projection = projection;
  SetViewStoreSlot(slot);
  CDATEI.sectionMode = depthMode;
  std::memmove(v.worldToView, worldToView, sizeof v.worldToView);
  std::memmove(v.viewToWorld, viewToWorld, sizeof v.viewToWorld);
  std::memmove(v.storedEye, eye, sizeof v.storedEye);
  std::memcpy(v.eye, v.storedEye, sizeof v.eye);
  v.lowerLimit = depthMin;
  v.upperLimit = depthMax;
  v.storedPlane = refHeight;
  v.plane = refHeight;
}

void SETTIEF() {
  KernelView& v = CALLG.view;
  if (v.kind == KernelView::kSectionView) {
    if (v.lowerLimit <= kOpenLimit) v.lowerLimit = v.upperLimit;
    CDATEI.sectionMode = v.lowerLimit == v.upperLimit ? 2 : 1;
  } else {
    CDATEI.sectionMode = v.kind == KernelView::kFloorPlanView ? 3 : 0;
  }
}

void RESTIEF() {
  CDATEI.sectionMode = 0;
  Services().RESFLBILD();
}

int32_t GETTIEFAKT() { return CDATEI.sectionMode; }

void CLIPLIN3D(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2, const double& zlo,
               const double& zhi, int32_t& state) {
  // Region codes on (x, z): 1 x too small, 2 too large, 8 z below zlo, 4 above zhi.
  const auto code = [&](double x, double z) { return CLIPCODE(x, z, -kFarX, zlo, kFarX, zhi); };
  state = -1;
  int32_t c1 = code(x1, z1), c2 = code(x2, z2);
  if (c1 == 0 && c2 == 0) {
    state = 0;
    return;
  }
  bool moved = false;
  while (c1 != 0 || c2 != 0) {
    if ((c1 & c2) != 0) break;
    const int32_t c = c1 != 0 ? c1 : c2;
    double limit = 0;
    if (c & 4)
      limit = zhi;
    else if (c & 8)
      limit = zlo;
    else
      break;  // the x range is never left by the coordinates of a drawing
    const double t = (limit - z1) / (z2 - z1);
    const double nx = x1 + t * (x2 - x1), ny = y1 + t * (y2 - y1);
    if (c == c1) {
      x1 = nx, y1 = ny, z1 = limit;
      c1 = code(x1, z1);
    } else {
      x2 = nx, y2 = ny, z2 = limit;
      c2 = code(x2, z2);
    }
    moved = true;
  }
  if (c1 != 0 || c2 != 0) {
    state = z1 >= zhi ? -2 : -1;
    return;
  }
  if (moved && KOORDGLEICH(x1, y1, z1, x2, y2, z2) != 0) {
    state = z1 >= zhi ? -2 : -1;
    return;
  }
  state = moved ? 1 : 0;
}
