#include "kernel/drawing_view_state.h"

#include <cstring>

#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/section_list.h"
#include "kernel/view_state.h"

namespace {

constexpr int32_t kFloorPlanCode = 3;

KernelView& V() { return CALLG.view; }

}  // namespace

void ZOOMLISHOL(double* boxes, int32_t& state) {
  std::memcpy(boxes, V().windows, sizeof V().windows);
  state = V().windowNumber;
}

void ZOOMLISSETZ(const double* boxes, const int32_t& state) {
  KernelView& v = V();
  std::memcpy(v.windows, boxes, sizeof v.windows);
  v.windowNumber = state;
  Services().SETZOOMBOXES(v.windowNumber, v.windows);
}

void ZNGFENSTSICH() {
  KernelView& v = V();
  v.projection = v.storedProjection;
  if (v.projection == KernelView::kCentralProjection) {
    std::memcpy(v.eye, v.storedEye, sizeof v.eye);
    v.plane = v.storedPlane;
  }
}

void ANSDATENHOL(int32_t& projection, double* worldToView, double* viewToWorld, double* window, double& depthMin,
                 double& depthMax, double& fourth, int32_t& code) {
  int32_t kind = 0, slot = 0, depthMode = 0;
  GETANSZUST(kind, projection, slot, depthMode, worldToView, viewToWorld, window, depthMin, depthMax, fourth);
  code = kind == KernelView::kFloorPlanView ? kFloorPlanCode : depthMode;
}

void ANSDATENSETZ(const int32_t& projection, const double* worldToView, const double* viewToWorld,
                  const double* window, const double& depthMin, const double& depthMax, const double& fourth,
                  const int32_t& code, const int32_t& viewCode) {
  KernelView& v = V();
  std::memcpy(v.worldToView, worldToView, sizeof v.worldToView);
  std::memcpy(v.viewToWorld, viewToWorld, sizeof v.viewToWorld);
  std::memcpy(v.storedEye, window, sizeof v.storedEye);
  v.storedProjection = projection;
  v.lowerLimit = depthMin;
  v.upperLimit = depthMax;
  v.storedPlane = fourth;
  v.projection = projection;
  if (projection == KernelView::kCentralProjection) {
    std::memcpy(v.eye, v.storedEye, sizeof v.eye);
    v.plane = v.storedPlane;
  }
  CDATEI.sectionMode = code;
  if (code == 1 || code == 2) {
    v.kind = KernelView::kSectionView;
  } else if (code == kFloorPlanCode) {
    v.kind = KernelView::kFloorPlanView;
  } else if (projection == KernelView::kCentralProjection) {
    // A perspective is made again from its eye: without a near distance.
    v.kind = KernelView::kPerspectiveView;
    v.plane = 0;
  } else {
    v.kind = KernelView::kElevationView;
  }
  if (viewCode < 0) return;
  if (viewCode <= 4)
    v.kind = viewCode;
  else if (viewCode == 5)
    v.kind = KernelView::kFloorPlanView;
  else {
    v.kind = KernelView::kSectionView;
    SETSCHNITTAKT(viewCode);
  }
}
