#include "kernel/symbol_placement.h"

#include <cmath>

#include "geom/Punkt3D.h"
#include "kernel/plane_geometry.h"
#include "kernel/views.h"
#include "store/PktMem.h"

void MATBOX(const double p1[3], const double p2[3], const double p3[3], const double p4[3], const double q1[3],
            const double q2[3], double matrix[16]) {
  double d[3] = {q2[0] - q1[0], q2[1] - q1[1], q2[2] - q1[2]};
  if (GLEICH(d[0], 0.0)) d[0] = 1.0;
  if (GLEICH(d[1], 0.0)) d[1] = 1.0;
  double a1[3], a2[3], a3[3];
  for (int i = 0; i < 3; ++i) {
    a1[i] = (p2[i] - p1[i]) / d[0];
    a2[i] = (p3[i] - p1[i]) / d[1];
  }
  if (GLEICH(d[2], 0.0)) {
    double c[3];
    KREUZPROD(a1[0], a1[1], a1[2], a2[0], a2[1], a2[2], c[0], c[1], c[2]);
    NORMVEK3D(c[0], c[1], c[2], a3[0], a3[1], a3[2]);
  } else {
    for (int i = 0; i < 3; ++i) a3[i] = (p4[i] - p1[i]) / d[2];
  }
  // Column c at positions 4c .. 4c + 3.
  for (int i = 0; i < 3; ++i) {
    matrix[i] = a1[i];
    matrix[4 + i] = a2[i];
    matrix[8 + i] = a3[i];
    matrix[12 + i] = p1[i] - (a1[i] * q1[0] + a2[i] * q1[1] + a3[i] * q1[2]);
  }
  matrix[3] = matrix[7] = matrix[11] = 0.0;
  matrix[15] = 1.0;
}

void BSYMTRAF(const int32_t& c1, const int32_t& c2, const int32_t& c4, const int32_t& c5, const int32_t& lower,
              const int32_t& upper, double matrix[16]) {
  double p[4][3];
  const int32_t corners[4] = {c1, c2, c4, c5};
  for (int k = 0; k < 4; ++k) {
    double x = 0, y = 0, z = 0;
    PKTGET(corners[k], x, y, z);
    TRAFPKT(matrix, x, y, z, p[k][0], p[k][1], p[k][2]);
  }
  double q1[3], q2[3];
  PKTGET(lower, q1[0], q1[1], q1[2]);
  PKTGET(upper, q2[0], q2[1], q2[2]);
  MATBOX(p[0], p[1], p[2], p[3], q1, q2, matrix);
}
