#include "kernel/central_views.h"

#include "kernel/KernelServices.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/startup.h"
#include "kernel/view_background.h"
#include "kernel/view_store.h"
#include "kernel/views.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Kernel parameter numbers (id - 5000).
constexpr int32_t kParViewKind = 31;
constexpr int32_t kParBackground = 217;
constexpr int32_t kParCentreX = 715;
constexpr int32_t kParEyeX = 718;
constexpr int32_t kParOpening = 960;
constexpr double kTurnDistance = 0.1;
constexpr int32_t kPlainBackground = 3;

// Unit vector from a to b; (1, 0, 0) for equal points.
void UnitFromTo(const double* a, const double* b, double* d) {
  const double l = ABST3D(a[0], a[1], a[2], b[0], b[1], b[2]);
  if (l > 0) {
    for (int i = 0; i < 3; ++i) d[i] = (b[i] - a[i]) / l;
  } else {
    d[0] = 1, d[1] = 0, d[2] = 0;
  }
}

// The target's view position and the eye distance become the eye in force
// and the stored one, with a central projection.
void CentralFrom(const double* target, double distance) {
  KernelView& v = CALLG.view;
  double t[3];
  TRAFPKT(v.worldToView, target[0], target[1], target[2], t[0], t[1], t[2]);
  v.plane = v.storedPlane = 0;
  v.eye[0] = t[0];
  v.eye[1] = t[1];
  v.eye[2] = distance;
  std::memcpy(v.storedEye, v.eye, sizeof v.eye);
  v.projection = v.storedProjection = KernelView::kCentralProjection;
}

// Eye and target of a turn: the eye at the fraction of a turn around the
// centre, the target 0.1 from it towards the centre.
void TurnedEye(double fraction, const double* centre, double* eye, double* target) {
  const double angle = std::atan2(eye[1] - centre[1], eye[0] - centre[0]) + fraction * 2 * kKernelPi;
  const double r = std::hypot(eye[0] - centre[0], eye[1] - centre[1]);
  eye[0] = centre[0] + r * std::cos(angle);
  eye[1] = centre[1] + r * std::sin(angle);
  double d[3];
  UnitFromTo(eye, centre, d);
  for (int i = 0; i < 3; ++i) target[i] = eye[i] + kTurnDistance * d[i];
}

void ParameterPoint(int32_t first, double* p) {
  for (int i = 0; i < 3; ++i) p[i] = Services().GETPAR(first + i);
}

}  // namespace

void ANSAUGZIEL(const double& ex, const double& ey, const double& ez, const double& tx, const double& ty,
                const double& tz) {
  KernelView& v = CALLG.view;
  v.kind = KernelView::kPerspectiveView;
  const double e[3] = {ex, ey, ez}, t[3] = {tx, ty, tz};
  double d[3];
  UnitFromTo(t, e, d);
  const double o[3] = {0, 0, 0}, up[3] = {0, 0, 1};
  double n1[3], n2[3];
  NORMAL3K(o, up, d, n1[0], n1[1], n1[2]);
  NORMAL3K(o, d, n1, n2[0], n2[1], n2[2]);
  KernelIdentity(v.worldToView);
  KernelIdentity(v.viewToWorld);
  // Rows of the world-to-view matrix: N1, N2, d; its transpose back.
  const double* axes[3] = {n1, n2, d};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      v.worldToView[r + 4 * c] = axes[r][c];
      v.viewToWorld[c + 4 * r] = axes[r][c];
    }
  v.windowNumber = 1;
  const double centre[3] = {(v.windows[0][0] + v.windows[0][2]) / 2, (v.windows[0][1] + v.windows[0][3]) / 2, 0};
  double p[3];
  TRAFPKT(v.worldToView, tx, ty, tz, p[0], p[1], p[2]);
  MATVERSCH(v.worldToView, v.viewToWorld, p, centre);
}

void PERSPFENST() {
  KernelView& v = CALLG.view;
  double* view = v.windows[0];
  double* clip = v.windows[1];
  clip[0] = view[0];
  clip[2] = view[0] - 1;
  const double t = std::tan(Services().GETPAR(kParOpening) * 0.5);
  const double w1 = v.eye[0], w2 = v.eye[1], w3 = v.eye[2];
  if (!(w1 - view[0] > t * w3)) return;
  const double e = v.aspect > 0 ? v.aspect : 1.0;
  const double f = t * w3;
  const double hw = f * std::max(1.0, e), hh = f * std::min(1.0, e);
  clip[0] = w1 - hw;
  clip[1] = w2 - hh;
  clip[2] = w1 + hw;
  clip[3] = w2 + hh;
  v.windowNumber = 2;
  v.windows[2][2] = v.windows[2][0] - 1;
}

void PERSAUFBAU(const double* eye, const double* target, const double& distance) {
  KernelView& v = CALLG.view;
  KernelServices& s = Services();
  ANSSPEICH();
  int32_t position = 0, missing = 0;
  SUCHANSDAT(KernelView::kPerspectiveView, position, missing);
  if (missing == 0) {
    int32_t error = 0;
    LESANSDAT(position, error);
  }
  ANSAUGZIEL(eye[0], eye[1], eye[2], target[0], target[1], target[2]);
  GETZNGEXT(1);
  if (v.extent[5] < 0) v.extent[5] = 0;
  SETZBEREICH(v.extent[4], v.extent[5]);
  CentralFrom(target, distance);
  PERSPFENST();
  SETZBEREICH(v.extent[4], v.extent[5]);
  s.PUTPAR(kParViewKind, KernelView::kPerspectiveView + 1);
  SETPROJSCHALTER();
  s.SETZOOMBOXES(v.windowNumber, v.windows);
  if (s.IGTPAR(kParBackground) == kPlainBackground) {
    CurrentViewBackground().Reset();  // kind 1: no background
  }
  ANSNEU();
}

void DREHANS(const double& fraction, int32_t& error) {
  double centre[3], eye[3], target[3];
  ParameterPoint(kParCentreX, centre);
  ParameterPoint(kParEyeX, eye);
  TurnedEye(fraction, centre, eye, target);
  PERSAUFBAU(eye, target, kTurnDistance);
  error = 0;
}

void DREHSCHRITT(const double& fraction, const double& eyeZ, const double& centreZ) {
  KernelView& v = CALLG.view;
  double centre[3], eye[3], target[3];
  ParameterPoint(kParCentreX, centre);
  ParameterPoint(kParEyeX, eye);
  centre[2] = centreZ;
  eye[2] = eyeZ;
  TurnedEye(fraction, centre, eye, target);
  ANSAUGZIEL(eye[0], eye[1], eye[2], target[0], target[1], target[2]);
  CentralFrom(target, kTurnDistance);
  PERSPFENST();
  WELTBOXANS();
  const int32_t w = v.windowNumber == 2 ? 1 : 0;
  SETFENSTER(v.windows[w][0], v.windows[w][1], v.windows[w][2], v.windows[w][3]);
}

void FirstPerspective() {
  KernelView& v = CALLG.view;
  GETZNGEXT(1);
  const double* e = v.worldBox;  // xmin, xmax, ymin, ymax, zmin, zmax
  const double target[3] = {(e[0] + e[1]) / 2, (e[2] + e[3]) / 2, (e[4] + e[5]) / 2};
  const double size = std::max({e[1] - e[0], e[3] - e[2], e[5] - e[4], 1.0});
  const double eye[3] = {target[0], e[2] - size, target[2] + size / 2};
  // Only what lies beyond the target is drawn: the target stands just in
  // front of the eye, looking at the middle.
  double d[3], near[3];
  UnitFromTo(eye, target, d);
  for (int i = 0; i < 3; ++i) near[i] = eye[i] + kTurnDistance * d[i];
  PERSAUFBAU(eye, near, kTurnDistance);
}
