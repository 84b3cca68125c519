#pragma once

#include <cmath>
#include <cstdint>

// The small numeric routines the whole kernel shares: distances, comparisons
// within the coordinate tolerance, region codes and line clipping, plane
// intersections of lines, circles and arcs, frames, matrix inversion, heap
// sort with callbacks, the bisector point and the current drawing layer.
// Every argument by reference. Kernel comparisons answer -1 for true where
// stated. Arcs run counter-clockwise from S to E about M; S = E is the whole
// circle. Kernel matrices: 16 doubles, (row r, column c) at r + 4c.

void SWAPI(int32_t& a, int32_t& b);
void SWAPD(double& a, double& b);
inline double ABST2D(const double& x1, const double& y1, const double& x2, const double& y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}
double ABST3D(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
              const double& z2);
// -1 when equal coordinate by coordinate within 1e-6, else 0.
int32_t KOORDGLEICH(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                    const double& z2);
// -1 when the numbers agree or the stored points are KOORDGLEICH, else 0.
int32_t PKTGLEICH(const int32_t& a, const int32_t& b);
// 1 when p lies in the box of p1 and p2 widened by the coordinate tolerance.
int32_t PKTINBOX3D(const double* p1, const double* p, const double* p2);
// 1 when both p and q lie on the segment a-b.
int32_t ZWEIPKTAUFSTR(const double* p, const double* q, const double* a, const double* b);
int32_t PKTLINKS(const double* p1, const double* p2, const double* p3);

// Region code: 1 left, 2 right, 8 below, 4 above.
int32_t CLIPCODE(const double& x, const double& y, const double& xmin, const double& ymin, const double& xmax,
                 const double& ymax);
// Cohen-Sutherland; visible 1 when something of the line is left.
void CLIPLIN(double& x1, double& y1, double& x2, double& y2, const double& xmin, const double& ymin, const double& xmax,
             const double& ymax, int32_t& visible);
// visible 0 for a rejected line, else 1 + 2 (first end moved) + 4 (second moved).
void CLIPLIN2(double& x1, double& y1, double& x2, double& y2, const double& xmin, const double& ymin,
              const double& xmax, const double& ymax, int32_t& visible);
// The square (x +- r, y +- r) against the visible window: 1 inside, 0 out, 2 partly.
int32_t KREISSICHTBAR(const double& x, const double& y, const double& r);
void KREISFENSTBOX(const double& x, const double& y, double& xmin, double& ymin, double& xmax, double& ymax,
                   const double& r);
// Kind 3 counter-clockwise arc, 4 clockwise arc, anything else a full circle.
void BOGENBOX(const int32_t& kind, const double* s, const double* e, const double* m, double& xmin, double& ymin,
              double& xmax, double& ymax);

void SCHNLINLIN2(const double* p1, const double* p2, const double* p3, const double* p4, double& x, double& y,
                 int32_t& error);
// Without any test; parallel lines give P2.
void SCHNGERGER(const double* p1, const double* p2, const double* p3, const double* p4, double& x, double& y);
void SCHNLINKRS(const double* p1, const double* p2, const double* s, const double* e, const double* m, double* q1,
                double* q2, int32_t& count);
void SCHNSTRKRS(const double* p1, const double* p2, const double* s, const double* e, const double* m, double* q1,
                double* q2, int32_t& count);
void SCHNKRSKRS(const double* c1, const double* s1, const double* e1, const double* c2, const double* s2,
                const double* e2, double* q1, double* q2, int32_t& count);

// Unit normal of (p1 - p0) x (p2 - p0); (0, 0, 1) for collinear points.
void NORMAL3K(const double* p0, const double* p1, const double* p2, double& nx, double& ny, double& nz);
// Mode 1: columns u, v, n (local to world); else rows (world to local).
void EBENEMAT(const double* o, const double* a, const double* b, const int32_t& mode, double* m);
void ACHSENMAT(double* a, double* b, const int32_t& normalise, double* m);
void DREHMAT4(const double& a, const double& b, const double& c, double* m);
// Inverse of an affine kernel matrix; a singular one gives the identity.
void INVMAT4(const double* m, double* inverse);

// Items 1..n; compare(a, b) = 1 when a belongs after b; swap(a, b) exchanges.
using KernelCompare = int32_t (*)(int32_t& a, int32_t& b);
using KernelSwap = void (*)(int32_t& a, int32_t& b);
void HEAPSORTIER(const int32_t& n, KernelCompare compare, KernelSwap swap);
void HEAPSENK(KernelCompare compare, KernelSwap swap, const int32_t& first, const int32_t& last);

// The point on the bisector of angle p2-p1-p3 at distance |p1 p2| from p1.
void WINKHALBPKT(const double* p1, const double* p2, const double* p3, double& x, double& y);
void DIV10(const int32_t& code, int32_t& lastDigit, int32_t& rest);
int32_t PARCODE10();
// Attribute 2 := a and 3 := b for every object of the list.
void LISATTSETZ(const int32_t& list, const int32_t& a, const int32_t& b);
// A negative layer (kept complemented) n gives -n - 1.
void SETEBENE(const int32_t& n);
void GETEBENE(int32_t& layer);
