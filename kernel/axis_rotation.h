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
// A box and its reference point turned into the preview view of a view
// code: 2 (front) exchanges y and z, 3 (side) takes (x, y, z) to (y, z, x),
// 4 (oblique) exchanges y and z, sets the box on z = 0 and replaces it by
// the box round its eight corners projected obliquely (the reference point
// projected too); any other code (the top view) leaves them.
void BOXANSICHT(const int32_t& code, double& rx, double& ry, double& rz, double& xmin, double& ymin, double& zmin,
                double& xmax, double& ymax, double& zmax);
