#include "model/CentralViewInput.h"

#include <cmath>

#include "kernel/KernelServices.h"
#include "kernel/central_views.h"
#include "kernel/copy_move.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "model/SectionDefinition.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kParEyeZ = 37;
constexpr int32_t kParTargetZ = 38;
constexpr int32_t kParOpening = 960;
constexpr int32_t kAllMarkers = 999;
constexpr double kWalkDistance = 0.1;

int32_t& AuxLines() { return CALLG.auxGeo[0]; }

// Draws (1) or erases (0) the auxiliary lines, between redraws of the markers.
void ShowLines(int32_t mode) {
  KernelServices& s = Services();
  s.ZEIGMARKPKT(kAllMarkers);
  int32_t cursor = AuxLines(), obj = 0;
  while (LISNEXT(cursor, obj) != 0) s.ZEIGELEM(obj, mode);
  s.ZEIGMARKPKT(kAllMarkers);
}

void DeleteLines() {
  LOESOBJLIS(AuxLines());
  AuxLines() = 0;
}

// The target moved 0.1 from the eye towards it: only what lies beyond the
// target is drawn, so a walking eye sees what is in front of it.
void NearTarget(const double* eye, double* target) {
  const double l = ABST3D(eye[0], eye[1], eye[2], target[0], target[1], target[2]);
  for (int i = 0; i < 3; ++i) target[i] = l > 0 ? eye[i] + kWalkDistance * (target[i] - eye[i]) / l : eye[i];
  if (l <= 0) target[0] += kWalkDistance;
}

}  // namespace

void PERSLINIEN(const double& ex, const double& ey, const double& tx, const double& ty, int32_t& error) {
  KernelServices& s = Services();
  const double ez = s.GETPAR(kParEyeZ), tz = s.GETPAR(kParTargetZ);
  error = 1;
  if (KOORDGLEICH(ex, ey, ez, tx, ty, tz) != 0) return;
  const double t = std::tan(s.GETPAR(kParOpening) / 2);
  const double dx = tx - ex, dy = ty - ey;
  const int32_t e = PktMemNew(ex, ey, ez);
  const int32_t l = PktMemNew(tx + t * dy, ty - t * dx, tz);
  const int32_t r = PktMemNew(tx - t * dy, ty + t * dx, tz);
  for (const int32_t n : {e, l, r}) PKTREF(n);
  ShowLines(0);
  DeleteLines();
  AuxLines() = LISPUSH(LISPUSH(LISPUSH(0, NewAuxLine(r, e)), NewAuxLine(l, r)), NewAuxLine(e, l));
  ShowLines(1);
  error = 0;
}

void PERSLOES() {
  ShowLines(0);
  DeleteLines();
}

void PERSENDE(int32_t& error) {
  error = 1;
  int32_t lines[3] = {}, count = 0;
  for (int32_t cursor = AuxLines(), obj = 0; count < 3 && LISNEXT(cursor, obj) != 0;) lines[count++] = obj;
  if (count < 3) return;
  int32_t el[2] = {}, lr[2] = {};
  AuxLinePoints(lines[0], el);
  AuxLinePoints(lines[1], lr);
  double eye[3], a[3], b[3];
  PKTGET(el[0], eye[0], eye[1], eye[2]);
  PKTGET(lr[0], a[0], a[1], a[2]);
  PKTGET(lr[1], b[0], b[1], b[2]);
  const double target[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
  const double distance = ABST3D(eye[0], eye[1], eye[2], target[0], target[1], target[2]);
  ShowLines(0);
  DeleteLines();
  PERSAUFBAU(eye, target, distance);
  error = 0;
}

void GEHANS(const double& x1, const double& y1, const double& eyeZ, const double& x2, const double& y2,
            int32_t& error) {
  const double eye[3] = {x1, y1, eyeZ};
  double target[3] = {x2, y2, eyeZ};
  NearTarget(eye, target);
  PERSAUFBAU(eye, target, kWalkDistance);
  error = 0;
}
