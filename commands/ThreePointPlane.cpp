#include "commands/ThreePointPlane.h"

#include <algorithm>
#include <cmath>

#include "commands/SnapServices.h"
#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "model/AoLine.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kParBaseHeight = 35;   // 5035
constexpr int32_t kParPlaneAngle = 446;  // 5446
constexpr int32_t kPointElement = 1;
constexpr int32_t kMsgNoPoint = 25;
constexpr int32_t kMsgVertical = 26;
constexpr int32_t kMsgEmpty = 1;

// The input's auxiliary lines and its picked points.
int32_t& AuxLines() { return CALLG.auxGeo[0]; }
int32_t& AuxPoints() { return CALLG.auxGeo[6]; }

Punkt3D Raw(int32_t n) {
  Punkt3D p;
  PKTGET(n, p.x, p.y, p.z);
  return p;
}

Punkt3D Unit(Punkt3D v) {
  NormalizePunkt3D(v);
  return v;
}

int32_t NewLine(const Punkt3D& a, const Punkt3D& b) {
  int32_t obj = 0;
  const int32_t points[2] = {PktMemNew(a.x, a.y, a.z), PktMemNew(b.x, b.y, b.z)};
  PUTLIN(obj, 7, 1, points);
  return obj;
}

void FreePickedPoints() {
  while (AuxPoints() > 0) {
    int32_t n = 0;
    AuxPoints() = LISPOP(AuxPoints(), n);
    PKTLOES(n);
  }
}

}  // namespace

void ANSI3PPKT(const double& x, const double& y, int32_t& error) {
  error = 1;
  double sx = 0, sy = 0, sz = 0;
  int32_t point = 0;
  KernelSnapTypedPoint(kPointElement, x, y, sx, sy, sz, point);
  if (point <= 0) {
    Services().MELDUNG(kMsgNoPoint);
    return;
  }
  RPROJPKT(sx, sy, sz);
  int32_t n = 0;
  NEWPKT(sx, sy, sz, n);
  AuxPoints() = LISPUSH(AuxPoints(), n);
  error = 0;
}

void ANSI3PZURUECK() {
  if (AuxPoints() <= 0) return;
  int32_t n = 0;
  AuxPoints() = LISPOP(AuxPoints(), n);
  PKTLOES(n);
}

void ANSI3PEBENE(int32_t& error) {
  error = 1;
  int32_t numbers[3] = {};
  int32_t cursor = AuxPoints();
  int count = 0;
  for (int32_t n = 0; count < 3 && LISNEXT(cursor, n) != 0; ++count) numbers[2 - count] = n;
  if (count < 3) {
    Services().MELDUNG(kMsgEmpty);
    return;
  }
  const Punkt3D p1 = Raw(numbers[0]);
  Punkt3D p2 = Raw(numbers[1]), p3 = Raw(numbers[2]);
  const Punkt3D m = (p1 + p2 + p3) / 3.0;
  const double h = std::max({Distance(m, p1), Distance(m, p2), Distance(m, p3)});
  Punkt3D d;
  if (PKTSEITE(p3.x, p3.y, p1.x, p1.y, p2.x, p2.y) != 0) {
    // A plane off the vertical: its normal upwards; in the plane a level
    // axis and one square to it that rises.
    Punkt3D n = Unit(Cross(p2 - p1, p3 - p1));
    if (n.z < 0) n = n * -1.0;
    const Punkt3D level = std::hypot(n.x, n.y) > 1e-12 ? Unit(Punkt3D(-n.y, n.x, 0)) : Punkt3D(1, 0, 0);
    p2 = p1 + level;
    p3 = p1 + Cross(n, level);
    d = p1 + n;
  } else {
    // A vertical plane through the plan line P1-P2.
    if (XYGLEICH(p1.x, p1.y, p2.x, p2.y) != 0) {
      p2.x = p3.x;
      p2.y = p3.y;
    }
    if (XYGLEICH(p1.x, p1.y, p2.x, p2.y) != 0) {
      Services().MELDUNG(kMsgVertical);
      ANSI3PZURUECK();
      error = kMsgVertical;
      return;
    }
    p2.z = p1.z;
    p3 = Punkt3D(p1.x, p1.y, p1.z + 1);
    d = p3;
  }
  const Punkt3D u = Unit(p2 - p1);
  const Punkt3D v = Unit(p3 - p1);
  const Punkt3D s = m - (u + v) * h;
  const Punkt3D su = s + u * h, sv = s + v * h;
  const int32_t l1 = NewLine(s, su);
  const int32_t l2 = NewLine(s, sv);
  const double horizontal = std::hypot(sv.x - s.x, sv.y - s.y);
  const double rise = h * v.z;
  const double angle = s.z <= d.z ? std::atan2(rise, horizontal) : std::atan2(-rise, horizontal) + CKONST.pi;
  Services().PUTPAR(kParPlaneAngle, angle);
  Services().PUTPAR(kParBaseHeight, s.z);
  Services().ZEIGHILFSGEO(0);
  FreePickedPoints();
  AuxLines() = LISPUSH(LISPUSH(AuxLines(), l2), l1);
  Services().ZEIGHILFSGEO(1);
  error = 0;
}
