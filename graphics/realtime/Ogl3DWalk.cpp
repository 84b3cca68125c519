#include "app/ErrorReport.h"
#include "graphics/DrawServices.h"
#include "graphics/realtime/Ogl3D.h"
#include "kernel/views.h"
#include "params/ParamIds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kRedraw = 1017;
constexpr int32_t kBadTilt = 10237;
constexpr double kMaxTilt = 1.5706217938696971;  // 89.99 degrees
constexpr double kMinEyeDistance = 0.1;

}  // namespace

bool Ogl3D::Walking() const {
  return IsActive() != 0 && DrawParInt(kParViewKind) == 6 && DrawParInt(kParRenderMode) == 4;
}

void Ogl3D::WalkApply() {
  if (!Walking()) return;
  KAMERASETZ(camera.eye[0], camera.eye[1], camera.eye[2], camera.target[0], camera.target[1], camera.target[2],
             eyeDistance);
  GetDrawServices().PostViewCommand(kRedraw);
}

void Ogl3D::MoveInView(double dx, double dy, double dz) {
  for (double* p : {camera.eye, camera.target}) {
    double v[3];
    WELTANS(p[0], p[1], p[2], v[0], v[1], v[2]);
    v[0] += dx;
    v[1] += dy;
    v[2] += dz;
    ANSWELT(v[0], v[1], v[2], p[0], p[1], p[2]);
  }
}

void Ogl3D::WalkMove(double sideways, double forward) {
  if (!Walking()) return;
  MoveInView(sideways, 0, -forward);
  if (forward > 0) eyeDistance = std::max(eyeDistance - forward, kMinEyeDistance);
  WalkApply();
}

void Ogl3D::WalkPan(double sideways, double upward) {
  if (!Walking()) return;
  MoveInView(sideways, upward, 0);
  WalkApply();
}

bool Ogl3D::WalkCamera(double* eye, double* target) const {
  if (!Walking()) return false;
  std::copy(camera.eye, camera.eye + 3, eye);
  std::copy(camera.target, camera.target + 3, target);
  return true;
}

void Ogl3D::WalkShift(double dx, double dy, double dz) {
  if (!Walking()) return;
  const double d[3] = {dx, dy, dz};
  for (int i = 0; i < 3; ++i) {
    camera.eye[i] += d[i];
    camera.target[i] += d[i];
  }
  if (dy > 0) eyeDistance = std::max(eyeDistance - dy, kMinEyeDistance);
  WalkApply();
}

int32_t Ogl3D::WalkTurn(double turn, double tilt, int32_t apply) {
  if (!Walking()) return 0;
  if (std::fabs(tilt) > 1e-6) {
    int32_t kind = 0;
    double front = 0, back = 0, e[3] = {0, 0, 0};
    GETPROJPAR(kind, front, back, e);
    double a[3], b[3];
    ANSWELT(e[0], e[1], e[2], a[0], a[1], a[2]);
    ANSWELT(e[0], e[1], e[2] + 1, b[0], b[1], b[2]);
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    const double current = std::atan2(d[2], std::hypot(d[0], d[1]));
    if ((tilt >= 0 && current - tilt < -kMaxTilt) || (tilt < 0 && current - tilt > kMaxTilt)) {
      SetPendingError(kBadTilt, 0);
      ShowPendingError();
      return 0;
    }
  }
  const double d[3] = {camera.target[0] - camera.eye[0], camera.target[1] - camera.eye[1],
                       camera.target[2] - camera.eye[2]};
  const double phi = std::atan2(d[2], std::hypot(d[0], d[1]));
  const double theta = std::atan2(d[1], d[0]);
  // The new direction is the rotation's first row, the new up its third.
  double r[16];
  ROTMAT3(0.0, tilt - phi, theta - turn, r);
  for (int i = 0; i < 3; ++i) {
    camera.target[i] = camera.eye[i] + r[i];
    camera.up[i] = r[8 + i];
  }
  if (apply != 0) WalkApply();
  return 1;
}

void Ogl3D::WalkLevel() {
  if (!Walking()) return;
  camera.target[2] = camera.eye[2];
  if (std::fabs(camera.target[0] - camera.eye[0]) <= 1e-6 && std::fabs(camera.target[1] - camera.eye[1]) <= 1e-6)
    camera.target[1] += 1;
  camera.up[0] = 0;
  camera.up[1] = 0;
  camera.up[2] = 1;
  WalkApply();
}
