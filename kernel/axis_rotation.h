#pragma once

#include <cstdint>

// Small matrix and direction helpers of the view set-ups. Every argument by
// reference.

// The 4 x 4 rotation about axis k (1 x, 2 y, 3 z) by the angle (radians),
// for row vectors: with a = k mod 3 and b = a + 1 mod 3 (zero-based axes),
// m[5a] = m[5b] = cos, m[4a + b] = sin, m[4b + a] = -sin; the rest the identity.
void DREHMAT(const int32_t& axis, const double& angle, double* m);
// c = (x2 - x1) / L and s = -(y2 - y1) / L, L the distance of the points.
void LINRICHT(const double& x1, const double& y1, const double& x2, const double& y2, double& c, double& s);
