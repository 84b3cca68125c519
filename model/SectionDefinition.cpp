#include "model/SectionDefinition.h"

#include <cmath>
#include <cstring>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/axis_rotation.h"
#include "kernel/copy_move.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/view_store.h"
#include "kernel/views.h"
#include "model/AnsiPar.h"
#include "model/AoLine.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kParViewZ = 786;
constexpr int32_t kParSectionZ = 787;
constexpr int32_t kParLineAngle = 36;
constexpr int32_t kParBaseHeight = 35;
constexpr int32_t kParPlaneAngle = 446;
constexpr int32_t kParInputMode = 320;
constexpr int32_t kParViewShown = 31;
constexpr int32_t kParProjection = 32;
constexpr int32_t kElevation = 7;
constexpr int32_t kSection = 6;
constexpr double kNoSideDepth = 100000.0;
constexpr double kOnLineDepth = 1e10;

int32_t& AuxLines() { return CALLG.auxGeo[0]; }
int32_t& AuxPoints() { return CALLG.auxGeo[6]; }


void Draw(int32_t obj, int32_t mode) { Services().ZEIGELEM(obj, mode); }

// Moves the matrices so that the view point p goes to q.
void MoveView(const double p[3], const double q[3]) {
  MATVERSCH(CALLG.view.worldToView, CALLG.view.viewToWorld, p, q);
}

// The midpoint of P1-P2 onto the centre of the picture, then the new window
// (window shape by parameter 5320) handed to the active view.
void PlaceWindow(const double p1[3], const double p2[3]) {
  KernelView& v = CALLG.view;
  const double* box = v.windows[0];
  double mid[3];
  TRAFPKT(v.worldToView, (p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, (p1[2] + p2[2]) / 2, mid[0], mid[1], mid[2]);
  const double centre[3] = {(box[0] + box[2]) / 2, (box[1] + box[3]) / 2, 0.0};
  MoveView(mid, centre);
  double x1, y1, z1, x2, y2, z2;
  TRAFPKT(v.worldToView, p1[0], p1[1], p1[2], x1, y1, z1);
  TRAFPKT(v.worldToView, p2[0], p2[1], p2[2], x2, y2, z2);
  const double dx = x2 - x1;
  double windows[10][4];
  std::memcpy(windows[0], box, sizeof windows[0]);
  if (Services().IGTPAR(kParInputMode) == 1) {
    const double m = (x1 + x2) / 2;
    const double clip[4] = {m - 0.6 * dx, y1 - 0.1 * dx, m + 0.6 * dx, y1 + 0.9 * dx};
    std::memcpy(windows[1], clip, sizeof clip);
  } else {
    const double clip[4] = {x1, y1, x2 + dx, y1 + 2 * dx};
    std::memcpy(windows[1], clip, sizeof clip);
  }
  for (int i = 2; i < 10; ++i) {
    windows[i][0] = box[0];
    windows[i][1] = box[1];
    windows[i][2] = box[0] - 1;
    windows[i][3] = box[1] - 1;
  }
  std::memcpy(v.windows, windows, sizeof windows);
  v.windowNumber = 2;
  Services().SETZOOMBOXES(2, windows);
}

// The common start of both finishes: the previous view saved, a parallel
// projection, the view along P1-P2 at the plane's base height and angle.
void ViewAlongPlane(const double p1[3], const double p2[3], int32_t kind) {
  ANSSPEICH();
  const double base = Services().GETPAR(kParBaseHeight);
  const double angle = Services().GETPAR(kParPlaneAngle);
  CALLG.view.storedProjection = 0;
  CALLG.view.projection = 0;
  Services().PUTPAR(kParProjection, 1);
  int32_t flag = 0;
  ANSLINIE(p1[0], p1[1], base, p2[0], p2[1], angle, kind, flag);
  Services().PUTPAR(kParViewShown, kind == kSection ? 7 : 8);
}

void RawPoint(int32_t n, double p[3]) { PKTGET(n, p[0], p[1], p[2]); }

// The two auxiliary lines of the plane, L1 first, taken off their list.
void PopPlaneLines(int32_t& l1, int32_t& l2) {
  AuxLines() = LISPOP(AuxLines(), l1);
  AuxLines() = LISPOP(AuxLines(), l2);
}

// L1's ends in world coordinates; both lines are deleted.
void TakePlaneLine(int32_t l1, int32_t l2, double p1[3], double p2[3]) {
  int32_t points[2] = {};
  AuxLinePoints(l1, points);
  RawPoint(points[0], p1);
  RawPoint(points[1], p2);
  LOESOBJ(l1);
  LOESOBJ(l2);
}

// A line's ends in view coordinates.
void LineEndsInView(int32_t obj, double a[3], double b[3]) {
  int32_t points[2] = {};
  AuxLinePoints(obj, points);
  GETPKT(points[0], a[0], a[1], a[2]);
  GETPKT(points[1], b[0], b[1], b[2]);
}

}  // namespace

int32_t NewAuxLine(int32_t a, int32_t b) {
  int32_t obj = 0;
  const int32_t points[2] = {a, b};
  PUTLIN(obj, 7, 1, points);
  return obj;
}

void AuxLinePoints(int32_t obj, int32_t points[2]) {
  int32_t pen = 0, lineType = 0;
  GETLIN(ReadObj(obj).rec, pen, lineType, points);
}

void ANSLINIE(const double& x1, const double& y1, const double& z, const double& x2, const double& y2,
              const double& angle, const int32_t& kind, int32_t& flag) {
  KernelView& v = CALLG.view;
  flag = 0;
  v.kind = kind;
  const double l = std::hypot(x2 - x1, y2 - y1);
  const double ux = (x2 - x1) / l, uy = (y2 - y1) / l;
  const double a = 2 * CKONST.pi - angle;
  double line[16], back[16], r[16];
  for (int i = 0; i < 16; ++i) line[i] = back[i] = i % 5 == 0 ? 1.0 : 0.0;
  line[0] = ux, line[1] = -uy, line[4] = uy, line[5] = ux;
  back[0] = ux, back[1] = uy, back[4] = -uy, back[5] = ux;
  DREHMAT(1, a, r);
  MATMUL4(r, line, v.worldToView);
  DREHMAT(1, -a, r);
  MATMUL4(back, r, v.viewToWorld);
  double m[3];
  TRAFPKT(v.worldToView, (x1 + x2) / 2, (y1 + y2) / 2, z, m[0], m[1], m[2]);
  const double w = (v.windows[0][2] - v.windows[0][0]) * 0.5;
  const double to[3] = {w, 1.0, 0.0};
  MoveView(m, to);
  GETZNGEXT(1);
  v.camera[0] = w;
  v.camera[1] = 1;
  // The drawing's lowest point to height 1 of the view.
  const double ymin = v.extent[2];
  if (v.extent[0] > v.extent[1]) return;
  const double from[3] = {0.0, ymin, 0.0};
  const double onto[3] = {0.0, 1.0, 0.0};
  MoveView(from, onto);
  v.camera[1] += 1 - ymin;
  v.extent[3] += 1 - ymin;
  v.extent[2] = 1;
}

void ANSILINEING(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& error) {
  error = 1;
  if (XYGLEICH(x1, y1, x2, y2) != 0) return;
  error = 0;
  const double z = Services().GETPAR(kParViewZ);
  int32_t n1 = 0, n2 = 0;
  NEWPKT(x1, y1, z, n1);
  NEWPKT(x2, y2, z, n2);
  int32_t l1 = NewAuxLine(n1, n2);
  int32_t l2 = 0;
  double p1[3], p2[3];
  RawPoint(n1, p1);
  RawPoint(n2, p2);
  double angle = 0;
  if (std::fabs(p1[2] - p2[2]) <= CALLG.tolerance) {
    // A level line: the plane stands square to it, at the plan's angle when
    // the line was drawn looking down.
    const double d = std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
    double a[3], b[3];
    TRAFPKT(CALLG.view.worldToView, p1[0], p1[1], p1[2], a[0], a[1], a[2]);
    TRAFPKT(CALLG.view.worldToView, p1[0], p1[1], p1[2] + d, b[0], b[1], b[2]);
    if (XYGLEICH(a[0], a[1], b[0], b[1]) != 0) {
      angle = Services().GETPAR(kParLineAngle);
    } else {
      double c[3];
      TRAFPKT(CALLG.view.worldToView, p2[0], p2[1], p2[2], c[0], c[1], c[2]);
      if (a[0] > c[0]) {
        int32_t pts[2] = {n2, n1};
        SETLIN(ReadObj(l1).rec, 7, 1, pts);
        std::swap(n1, n2);
        RawPoint(n1, p1);
        RawPoint(n2, p2);
      }
    }
    // The second line: from P1 as long as the first, square to it in plan.
    const double nx = -(p2[1] - p1[1]) / d, ny = (p2[0] - p1[0]) / d;
    const int32_t n4 = PktMemNew(p1[0] - d * nx, p1[1] - d * ny, p1[2]);
    PKTREF(n1);
    l2 = NewAuxLine(n1, n4);
  } else {
    // Drawn in another view: the plane rises along the line in the view.
    double a[3], b[3];
    TRAFPKT(CALLG.view.worldToView, p1[0], p1[1], p1[2], a[0], a[1], a[2]);
    TRAFPKT(CALLG.view.worldToView, p2[0], p2[1], p2[2], b[0], b[1], b[2]);
    angle = std::atan2(std::fabs(b[1] - a[1]), std::fabs(b[0] - a[0]));
    double d = std::hypot(b[0] - a[0], b[1] - a[1]);
    if ((b[0] >= a[0] && a[1] > b[1]) || (b[0] < a[0] && a[1] < b[1])) d = -d;
    int32_t n3 = 0;
    NEWPKT(a[0], a[1], a[2] + d, n3);
    PKTREF(n1);
    const int32_t second = NewAuxLine(n1, n3);
    l2 = l1;
    l1 = second;
  }
  Services().PUTPAR(kParPlaneAngle, angle);
  Services().PUTPAR(kParBaseHeight, p1[2]);
  AuxLines() = LISPUSH(LISPUSH(0, l2), l1);
  Draw(l1, 1);
  Draw(l2, 1);
}

void ANSIHILFLOES() {
  Services().ZEIGHILFSGEO(0);
  while (AuxPoints() > 0) {
    int32_t n = 0;
    AuxPoints() = LISPOP(AuxPoints(), n);
    PKTLOES(n);
  }
  LOESOBJLIS(AuxLines());
  AuxLines() = 0;
}

void ANSIENDE(int32_t& error) {
  error = 0;
  int32_t l1 = 0, l2 = 0;
  PopPlaneLines(l1, l2);
  Draw(l1, 0);
  Draw(l2, 0);
  double p1[3], p2[3];
  TakePlaneLine(l1, l2, p1, p2);
  ViewAlongPlane(p1, p2, kElevation);
  PlaceWindow(p1, p2);
  ANSIPARLOAD(0);
  ANSNEU();
}

void SCHNLINIE(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& error) {
  const double angle = Services().GETPAR(kParLineAngle);
  const double z = Services().GETPAR(kParViewZ);
  Services().PUTPAR(kParLineAngle, CKONST.pi / 2);
  Services().PUTPAR(kParViewZ, Services().GETPAR(kParSectionZ));
  ANSILINEING(x1, y1, x2, y2, error);
  Services().PUTPAR(kParLineAngle, angle);
  Services().PUTPAR(kParViewZ, z);
}

void SCHNSEITE(const double& x, const double& y) {
  if (AuxPoints() > 0) {
    int32_t n = 0;
    AuxPoints() = LISPOP(AuxPoints(), n);
    PKTLOES(n);
  }
  int32_t n = 0;
  NEWPKT(x, y, 0.0, n);
  AuxPoints() = LISPUSH(AuxPoints(), n);
}

void SCHNENDE() {
  Services().ZEIGHILFSGEO(0);
  int32_t l1 = 0, l2 = 0;
  PopPlaneLines(l1, l2);
  double depth = kNoSideDepth;
  if (AuxPoints() > 0) {
    int32_t side = 0;
    AuxPoints() = LISPOP(AuxPoints(), side);
    double s[3], a[3], b[3];
    GETPKT(side, s[0], s[1], s[2]);
    PKTLOES(side);
    LineEndsInView(l1, a, b);
    if (XYGLEICH(a[0], a[1], b[0], b[1]) != 0) LineEndsInView(l2, a, b);
    double fx = 0, fy = 0, distance = 0;
    int32_t flag = 0;
    LOTPKT(a[0], a[1], b[0], b[1], s[0], s[1], fx, fy, distance, flag);
    depth = distance > 0 ? distance : kOnLineDepth;
  }
  double p1[3], p2[3];
  TakePlaneLine(l1, l2, p1, p2);
  ViewAlongPlane(p1, p2, kSection);
  CALLG.view.lowerLimit = -depth;
  CALLG.view.upperLimit = 0;
  PlaceWindow(p1, p2);
  ANSIPARLOAD(0);
}
