#pragma once

#include <cmath>
#include <cstdint>

#include "kernel/geometry.h"
#include "kernel/kernel_state.h"

// Plane and space geometry of the kernel: side tests, perpendicular feet,
// line intersections in plan and in space, plane tests, normals and small
// column-major matrix utilities. Every argument by reference; "tol" is the
// coordinate tolerance of the general state.

// -1 left of the directed line P1-P2, 1 right, 0 on it or for P1 = P2.
// Inline: the solvers call it in their innermost loops.
inline int32_t PKTSEITE(const double& px, const double& py, const double& x1, const double& y1, const double& x2,
                        const double& y2) {
  const double len = ABST2D(x1, y1, x2, y2);
  if (!(len > 0.0)) return 0;
  const double d = ((x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)) / len;
  const double tol = CALLG.tolerance;
  if (d > tol) return -1;
  if (d < -tol) return 1;
  return 0;
}
// Signed distance, positive to the right; 0 for P1 = P2.
double ABSTLIN2D(const double& px, const double& py, const double& x1, const double& y1, const double& x2,
                 const double& y2);
int32_t DREHSINN(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                 const double& y3);
// Newell's sum over a closed polygon, edge after edge from a to b: the
// polygon's normal scaled by twice its area.
struct NewellSum {
  double x = 0.0, y = 0.0, z = 0.0;

  void Add(double ax, double ay, double az, double bx, double by, double bz) {
    x += (ay - by) * (az + bz);
    y += (az - bz) * (ax + bx);
    z += (ax - bx) * (ay + by);
  }
  void Add(const double* a, const double* b) { Add(a[0], a[1], a[2], b[0], b[1], b[2]); }
  double Length() const { return std::sqrt(x * x + y * y + z * z); }
  // The sum, divided to unit length unless it is 0: false for a
  // degenerate polygon.
  bool Unit(double& nx, double& ny, double& nz) const {
    const double len = Length();
    nx = x;
    ny = y;
    nz = z;
    if (!(len > 0.0)) return false;
    nx /= len;
    ny /= len;
    nz /= len;
    return true;
  }
};

// Mode 1 the right-hand unit normal, else the left-hand; error 1 and (1, 0) for P1 = P2.
void NORMVEK2D(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& mode, double& nx,
               double& ny, int32_t& error);
// Foot F of P on the line P1-P2 and |PF|; flag 1, or -1 (nothing written) for P1 = P2.
void LOTPKT(const double& x1, const double& y1, const double& x2, const double& y2, const double& px, const double& py,
            double& fx, double& fy, double& distance, int32_t& flag);
// As LOTPKT; flag 1 only when F lies on the segment.
void LOTPKTSTRECKE(const double& x1, const double& y1, const double& x2, const double& y2, const double& px,
                   const double& py, double& fx, double& fy, double& distance, int32_t& flag);
// Plan intersection of the unbounded lines, z along line A; flag 0 found, 1 not.
void SCHNLINLIN3(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                 const double& z2, const double& x3, const double& y3, const double& x4, const double& y4, double& x,
                 double& y, double& z, int32_t& flag);
// Rotation by pi / 2 - angle.
void DREHVEK(const double& vx, const double& vy, const double& angle, double& x, double& y);
void TRAF2DPKT(double& x, double& y, const double& a11, const double& a21, const double& a12, const double& a22,
               const double& tx, const double& ty);

void SCHNLINLIN3D(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                  const double& z2, const double& x3, const double& y3, const double& z3, const double& x4,
                  const double& y4, const double& z4, double& x, double& y, double& z, int32_t& flag);
// Flag 1 for a line parallel to the plane, else 0 and the point.
void SCHNLINEBENE(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                  const double& z2, const double& a, const double& b, const double& c, const double& d, double& x,
                  double& y, double& z, int32_t& flag);
double EBENWERT(const double& a, const double& b, const double& c, const double& d, const double& x, const double& y,
                const double& z);
int32_t EBENSEITE(const double& a, const double& b, const double& c, const double& d, const double& x, const double& y,
                  const double& z);
int32_t SIGNTOL(const double& v);
void NORMVEK3P(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
               const double& z2, const double& x3, const double& y3, const double& z3, const int32_t& mode, double& nx,
               double& ny, double& nz, int32_t& error);
void KREUZPROD(const double& ax, const double& ay, const double& az, const double& bx, const double& by,
               const double& bz, double& cx, double& cy, double& cz);
// A vector of length exactly 0 gives (1, 0, 0).
void NORMVEK3D(const double& x, const double& y, const double& z, double& nx, double& ny, double& nz);

// Column-major n x m matrices.
void KOPMAT(const double* source, double* destination, const int32_t& n, const int32_t& m);
void EINHMAT(double* matrix, const int32_t& n, const int32_t& m);
void TRANSMAT(const double* source, double* destination, const int32_t& n, const int32_t& m);

// Items 1..n through caller routines (see HEAPSORTIER).
void BUBSORT(const int32_t& n, int32_t (*compare)(int32_t& a, int32_t& b), void (*swap)(int32_t& a, int32_t& b));
