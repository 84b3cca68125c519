#pragma once

#include <cstdint>

// Clipping of a perspective view's segments (eye coordinates) against the
// viewing pyramid: apex at (cx, cy, h) over the window plane z = 0, its
// sides through the square window of half size h around (cx, cy), cut off
// just in front of the apex. In the current view the square is the visible
// window's centre and half its larger side; in a perspective whose opening
// is 90 degrees the apex is then the eye. Every argument by reference.

// Outcode of a point: bit 1 and 2 beyond the side planes through x = cx + h
// and cx - h, 4 and 8 through y = cy + h and cy - h, 16 above the window
// plane (z > 0). The corner values are passed as the caller derives them.
int32_t PERSPCODE(const double& x, const double& y, const double& z, const double& cx, const double& cy,
                  const double& h, const double& xRight, const double& yTop, const double& zBase,
                  const double& xLeft, const double& yBottom, const double& zBase2);
// The near plane of a perspective whose apex (the eye) stands h above the
// window plane: a tenth of a metre in front of it, so that what lies between
// the eye and its target stays in the picture; the window plane itself for
// an apex closer than that (the walks and turns put the target there).
double CentralNearPlane(double h);
// Clips the segment in place: -1 outside (a point moved before that was
// found stays moved), 0 inside and unchanged, 1 clipped.
void CLIPLINFENST(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2, int32_t& result);
// The same against a given pyramid, cut off at the plane z = nearZ (0: at
// the window plane) instead of above the window plane.
void ClipToPyramid(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2, double cx, double cy,
                   double h, int32_t& result, double nearZ = 0.0);
