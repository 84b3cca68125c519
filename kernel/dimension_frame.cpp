#include "kernel/dimension_frame.h"

#include <cmath>
#include <utility>

#include "kernel/arc_pieces.h"
#include "kernel/dimension_block.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "store/PktMem.h"

namespace {

void Get(int32_t n, double* p) { PKTGET(n, p[0], p[1], p[2]); }

double Len(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Unit vector from a to b in space; (1, 0, 0) for a zero distance.
void Unit3(const double* a, const double* b, double* u) {
  double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double l = Len(d);
  if (l <= kKernelTolerance) {
    u[0] = 1;
    u[1] = u[2] = 0;
    return;
  }
  for (int i = 0; i < 3; ++i) u[i] = d[i] / l;
}

void Cross(const double* a, const double* b, double* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

void Unit2(double x, double y, double& ux, double& uy) { EINHVEK2D(0.0, 0.0, x, y, ux, uy); }

void Put(int32_t n, const double* p) { PKTPUT(n, p[0], p[1], p[2]); }

}  // namespace

void NORMAL3P(const double* p1, const double* p2, const double* p3, double* normal) {
  const double a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const double b[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  double c[3];
  Cross(a, b, c);
  const double l = Len(c);
  if (l <= kKernelTolerance * kKernelTolerance) {
    normal[0] = normal[1] = 0;
    normal[2] = 1;
    return;
  }
  for (int i = 0; i < 3; ++i) normal[i] = c[i] / l;
}

void NewFramePoints(double x, double y, double z) {
  KernelDimensionBlock& b = CBEMA;
  NEWPKT(x, y, z, b.refPoints[1]);
  NEWPKT(x + 1, y, z, b.refPoints[2]);
  NEWPKT(x, y + 1, z, b.refPoints[3]);
  b.refCount = 3;
  for (int i = 1; i <= 3; ++i) b.savedFrame[i] = b.refPoints[i];
}

void NewDirectionPoint(double x, double y, double z, double dx, double dy) {
  KernelDimensionBlock& b = CBEMA;
  NEWPKT(x + dx, y + dy, z, b.refPoints[4]);
  b.refCount = 4;
}

void NewFramePointsAlong(double x, double y, double z, double dx, double dy) {
  NewFramePoints(x, y, z);
  NewDirectionPoint(x, y, z, dx, dy);
}

void NewLegPoints(double ax, double ay, double bx, double by, double z, int32_t legs[2]) {
  KernelDimensionBlock& b = CBEMA;
  NEWPKT(ax, ay, z, legs[0]);
  NEWPKT(bx, by, z, legs[1]);
  b.refPoints[4] = legs[0];
  b.refPoints[5] = legs[1];
  b.refCount = 5;
  WKRAHMEN();
}

void BEMMATRIX() {
  KernelDimensionBlock& b = CBEMA;
  double p1[3], p2[3], p3[3];
  Get(b.refPoints[1], p1);
  Get(b.refPoints[2], p2);
  Get(b.refPoints[3], p3);
  double ex[3], n[3], ey[3];
  Unit3(p1, p2, ex);
  NORMAL3P(p1, p2, p3, n);
  Cross(n, ex, ey);
  const double l = Len(ey);
  if (l > 0)
    for (double& v : ey) v /= l;
  // Local to world: columns ex, ey, n, origin.
  for (int r = 0; r < 3; ++r) {
    b.toWorld[4 * r + 0] = ex[r];
    b.toWorld[4 * r + 1] = ey[r];
    b.toWorld[4 * r + 2] = n[r];
    b.toWorld[4 * r + 3] = p1[r];
  }
  // World to local: the transposed rotation.
  const double* axes[3] = {ex, ey, n};
  for (int r = 0; r < 3; ++r) {
    const double* a = axes[r];
    b.toLocal[4 * r + 0] = a[0];
    b.toLocal[4 * r + 1] = a[1];
    b.toLocal[4 * r + 2] = a[2];
    b.toLocal[4 * r + 3] = -(a[0] * p1[0] + a[1] * p1[1] + a[2] * p1[2]);
  }
}

void GETPKTD(const int32_t& n, double& x, double& y, double& z) {
  double p[3];
  Get(n, p);
  const double* m = CBEMA.toLocal;
  x = m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3];
  y = m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7];
  z = m[8] * p[0] + m[9] * p[1] + m[10] * p[2] + m[11];
}

void LOKWELT(const double& x, const double& y, const double& z, double& wx, double& wy, double& wz) {
  const double* m = CBEMA.toWorld;
  wx = m[0] * x + m[1] * y + m[2] * z + m[3];
  wy = m[4] * x + m[5] * y + m[6] * z + m[7];
  wz = m[8] * x + m[9] * y + m[10] * z + m[11];
}

void PKTNEULOK(const double& x, const double& y, const double& z, int32_t& n) {
  double w[3];
  LOKWELT(x, y, z, w[0], w[1], w[2]);
  PKTNEU(w[0], w[1], w[2], n);
}

namespace {

// D from reference point 4, R turned from D by pi/2 minus angle.
void DirectionFrame(double angle, double& ux, double& uy, double& nx, double& ny) {
  KernelDimensionBlock& b = CBEMA;
  BEMMATRIX();
  double z = 0;
  b.dirX = 1;
  b.dirY = 0;
  if (b.refCount >= 4 && b.refPoints[4] > 0) GETPKTD(b.refPoints[4], b.dirX, b.dirY, z);
  DREHVEK(b.dirX, b.dirY, angle, b.extX, b.extY);
  Unit2(b.dirX, b.dirY, ux, uy);
  nx = -uy;
  ny = ux;
  b.originX = b.originY = 0;
}

}  // namespace

void BEMRAHMEN() {
  KernelDimensionBlock& b = CBEMA;
  DirectionFrame(ParamReal(b.chainParams, 25), b.unitX, b.unitY, b.normalX, b.normalY);
}

void HKRAHMEN() {
  KernelDimensionBlock& b = CBEMA;
  DirectionFrame(0.0, b.heightUnitX, b.heightUnitY, b.heightNormalX, b.heightNormalY);
}

void WKRAHMEN() {
  KernelDimensionBlock& b = CBEMA;
  BEMMATRIX();
  double l4[3] = {1, 0, 0}, l5[3] = {0, 1, 0}, z = 0;
  if (b.refPoints[4] > 0) GETPKTD(b.refPoints[4], l4[0], l4[1], z);
  if (b.refPoints[5] > 0) GETPKTD(b.refPoints[5], l5[0], l5[1], z);
  const double o[3] = {0, 0, 0};
  double bx = 0, by = 0;
  WINKHALBPKT(o, l4, l5, bx, by);
  b.dirX = bx;
  b.dirY = by;
  Unit2(bx, by, b.angleUnitX, b.angleUnitY);
  b.angleNormalX = -b.angleUnitY;
  b.angleNormalY = b.angleUnitX;
}

double BEMPKTPAR(const int32_t& n) {
  const KernelDimensionBlock& b = CBEMA;
  double px = 0, py = 0, pz = 0;
  GETPKTD(n, px, py, pz);
  // p + s R = t D  =>  t = (p x R) / (D x R)
  const double den = b.dirX * b.extY - b.dirY * b.extX;
  if (std::fabs(den) <= 1e-12) return 0;
  const double t = (px * b.extY - py * b.extX) / den;
  const double ix = t * b.dirX, iy = t * b.dirY;
  return std::fabs(b.dirX) > std::fabs(b.dirY) ? ix / b.dirX : iy / b.dirY;
}

bool DimPointUnchanged(int32_t n) {
  int32_t use = 0, tag = 0;
  PKTGETUSE(n, use, tag);
  return use != 0 && tag == 0;
}

void BEMTAUSCH(int32_t i, int32_t j) {
  KernelDimensionBlock& b = CBEMA;
  std::swap(b.newDist[i], b.newDist[j]);
  std::swap(b.newPoints[i], b.newPoints[j]);
  std::swap(b.newMarks[i], b.newMarks[j]);
  std::swap(b.newTexts[i], b.newTexts[j]);
}

void BEMSORT() {
  const KernelDimensionBlock& b = CBEMA;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int32_t i = 1; i < b.NPKT; ++i)
      if (b.newDist[i + 1] < b.newDist[i]) {
        BEMTAUSCH(i, i + 1);
        swapped = true;
      }
  }
}

namespace {

// Step 2 of the frame copies: each point copied or replaced, tags linking
// the new point to the old number.
void CopyOrFollow(int32_t mode, int32_t& n) {
  const int32_t old = n;
  if (mode == 1)
    n = KOPPKTTRAF(old);
  else
    ERSPKT(n);
  PKTSETTAG(old, 0);
  PKTSETTAG(n, old);
}

void ReflectThird(const double* p1, double* p3, int32_t n3) {
  for (int i = 0; i < 3; ++i) p3[i] = 2 * p1[i] - p3[i];
  Put(n3, p3);
}

// Steps 5 and 6 of the frame copy for points 2 and 3 (point 4 handled by the caller).
bool KeepAxes(const double* n0, const double* n1, const double* p1, const double* p2, const double* p3,
              const double* q1, double* q2, double* q3) {
  if (KOORDGLEICH(n0[0], n0[1], n0[2], n1[0], n1[1], n1[2])) {
    for (int i = 0; i < 3; ++i) {
      q2[i] = q1[i] + (p2[i] - p1[i]);
      q3[i] = q1[i] + (p3[i] - p1[i]);
    }
    return true;
  }
  double u[3];
  Unit3(q1, q2, u);
  for (int i = 0; i < 3; ++i) q2[i] = q1[i] + u[i];
  Unit3(q1, q3, u);
  for (int i = 0; i < 3; ++i) q3[i] = q1[i] + u[i];
  return false;
}

}  // namespace

void BEMRAHMENKOP(const int32_t& mode, int32_t& viewCode) {
  KernelDimensionBlock& b = CBEMA;
  const int32_t count = b.refCount;
  if (count < 3) {
    for (int32_t i = 1; i <= count; ++i) CopyOrFollow(mode, b.refPoints[i]);
    return;
  }
  double p[5][3] = {}, q[5][3] = {}, n0[3], n1[3];
  for (int32_t i = 1; i <= count && i <= 4; ++i) Get(b.refPoints[i], p[i]);
  NORMAL3P(p[1], p[2], p[3], n0);
  for (int32_t i = 1; i <= count; ++i) CopyOrFollow(mode, b.refPoints[i]);
  for (int32_t i = 1; i <= count && i <= 4; ++i) Get(b.refPoints[i], q[i]);
  if (MirroringManipulation()) ReflectThird(q[1], q[3], b.refPoints[3]);
  NORMAL3P(q[1], q[2], q[3], n1);
  const double d = count >= 4 ? ABST3D(p[1][0], p[1][1], p[1][2], p[4][0], p[4][1], p[4][2]) : 0.0;
  if (KeepAxes(n0, n1, p[1], p[2], p[3], q[1], q[2], q[3])) {
    Put(b.refPoints[2], q[2]);
    Put(b.refPoints[3], q[3]);
    if (count >= 4) {
      BEMMATRIX();
      double x = 0, y = 0, z = 0, ux = 1, uy = 0;
      GETPKTD(b.refPoints[4], x, y, z);
      Unit2(x, y, ux, uy);
      double w[3];
      LOKWELT(ux * d, uy * d, 0.0, w[0], w[1], w[2]);
      Put(b.refPoints[4], w);
    }
    return;
  }
  viewCode = 0;
  Put(b.refPoints[2], q[2]);
  Put(b.refPoints[3], q[3]);
  if (count >= 4) {
    double u[3];
    Unit3(q[1], q[4], u);
    for (int i = 0; i < 3; ++i) q[4][i] = q[1][i] + u[i] * d;
    Put(b.refPoints[4], q[4]);
  }
}

void BKRAHMENKOP(const int32_t& mode, int32_t& viewCode, int32_t& flag) {
  KernelDimensionBlock& b = CBEMA;
  double p[4][3], q[4][3], n0[3], n1[3];
  for (int i = 1; i <= 3; ++i) Get(b.refPoints[i], p[i]);
  NORMAL3P(p[1], p[2], p[3], n0);
  for (int i = 1; i <= 3; ++i) CopyOrFollow(mode, b.refPoints[i]);
  flag = 1;
  for (int i = 4; i <= 5 && i <= b.refCount; ++i)
    if (const int32_t tag = PKTGETTAG(b.refPoints[i]); tag > 0) {
      b.refPoints[i] = tag;
      flag = 0;
    }
  for (int i = 1; i <= 3; ++i) Get(b.refPoints[i], q[i]);
  if (flag == 1) {
    int c = 2;
    if (std::fabs(n0[0]) > std::fabs(n0[1]) && std::fabs(n0[0]) > std::fabs(n0[2]))
      c = 0;
    else if (std::fabs(n0[1]) > std::fabs(n0[2]))
      c = 1;
    const double t = (q[1][c] - p[1][c]) / n0[c];
    for (int i = 1; i <= 3; ++i) {
      double r[3];
      for (int k = 0; k < 3; ++k) r[k] = p[i][k] + t * n0[k];
      Put(b.refPoints[i], r);
    }
    return;
  }
  if (MirroringManipulation()) ReflectThird(q[1], q[3], b.refPoints[3]);
  NORMAL3P(q[1], q[2], q[3], n1);
  if (!KeepAxes(n0, n1, p[1], p[2], p[3], q[1], q[2], q[3])) viewCode = 0;
  Put(b.refPoints[2], q[2]);
  Put(b.refPoints[3], q[3]);
}

void WKRAHMENKOP(const int32_t& mode, int32_t& viewCode) {
  KernelDimensionBlock& b = CBEMA;
  const int32_t oldVertex = b.refPoints[1];
  double p[6][3] = {}, q[6][3] = {}, n0[3], n1[3];
  for (int32_t i = 1; i <= b.refCount && i <= 5; ++i) Get(b.refPoints[i], p[i]);
  NORMAL3P(p[1], p[2], p[3], n0);
  for (int32_t i = 1; i <= b.refCount; ++i) CopyOrFollow(mode, b.refPoints[i]);
  // A measured point that is the dimension's own vertex (an arc through four
  // points has no centre point) follows the vertex.
  for (int32_t i = 1; i <= b.recCount; ++i)
    if (oldVertex > 0 && b.recPoints[i] == oldVertex) b.recPoints[i] = b.refPoints[1];
  for (int i = 1; i <= 3; ++i) Get(b.refPoints[i], q[i]);
  if (MirroringManipulation()) {
    ReflectThird(q[1], q[3], b.refPoints[3]);
    if (b.refCount >= 5) std::swap(b.refPoints[4], b.refPoints[5]);
    // Three points are the legs' common point and a point on each leg.
    if (b.recCount == 3) std::swap(b.recPoints[2], b.recPoints[3]);
    if (b.recCount >= 4) {
      std::swap(b.recPoints[1], b.recPoints[3]);
      std::swap(b.recPoints[2], b.recPoints[4]);
    }
  }
  NORMAL3P(q[1], q[2], q[3], n1);
  if (!KeepAxes(n0, n1, p[1], p[2], p[3], q[1], q[2], q[3])) viewCode = 0;
  Put(b.refPoints[2], q[2]);
  Put(b.refPoints[3], q[3]);
  for (int32_t i = 1; i <= b.recCount; ++i)
    if (b.recPoints[i] > 0 && b.recPoints[i] != b.refPoints[1] && PKTGETTAG(b.recPoints[i]) > 0) return;
  // Only the dimension moved, not its lines: keep the vertex on the moved
  // bisector line and move the leg points along their legs.
  if (b.refCount < 5) return;
  WKRAHMEN();
  const double bx = b.dirX, by = b.dirY;
  double vx = 0, vy = 0, vz = 0;
  GETPKTD(oldVertex, vx, vy, vz);
  double fx = 0, fy = 0, dist = 0;
  int32_t ok = 0;
  LOTPKT(0.0, 0.0, bx, by, vx, vy, fx, fy, dist, ok);
  if (ok < 0) return;
  double ux = 1, uy = 0;
  Unit2(bx, by, ux, uy);
  const double t = std::fabs(ux) > std::fabs(uy) ? (bx - fx) / ux : (by - fy) / uy;
  for (int i = 4; i <= 5; ++i) {
    double leg[3], w[3];
    Get(b.refPoints[i], leg);
    Unit3(q[1], leg, w);
    for (int k = 0; k < 3; ++k) leg[k] = q[1][k] + t * w[k];
    Put(b.refPoints[i], leg);
  }
}
