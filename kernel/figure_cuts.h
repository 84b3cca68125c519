#pragma once

#include <cstdint>

// Plane intersections of line and arc figures, on x and y only. Points are
// (x, y) pairs; every argument by reference. Status: 1 or 2 points found,
// 0 none, -1 the two lie on one line or one circle. Figure kinds: 1 line,
// 3 counter-clockwise arc, 4 clockwise arc, 5 full circle, 10 four-point
// arc; an arc stands for its whole circle (through its start around its
// centre).

// The infinite lines P1P2 and Q1Q2.
void SCHNLINLIN(const double* p1, const double* p2, const double* q1, const double* q2, double* result,
                int32_t& status);
// Two figures as lines or circles. The first is straight with kind 1 or 10;
// the second then is straight with kind 1 or 10 as well; after an arc only
// kind 1 is straight.
void SCHNFIGFIG(const int32_t& kind1, const double* s1, const double* e1, const double* m1, const int32_t& kind2,
                const double* s2, const double* e2, const double* m2, double* first, double* second,
                int32_t& status);
// The segments P1P2 and Q1Q2; an end point on the other's line counts as crossing.
void SCHNSTRSTR(const double* p1, const double* p2, const double* q1, const double* q2, double* result,
                int32_t& status);
// The segment P1P2 with the infinite line Q1Q2.
void SCHNSTRGER(const double* p1, const double* p2, const double* q1, const double* q2, double* result,
                int32_t& status);
