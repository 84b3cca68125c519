#pragma once

#include <cstdint>

// The kernel back-ends that turn picked points into a new view onto a plane:
// an elevation by a line (and a plane angle) and a section by a line (a
// vertical plane) with a side point that gives its depth. While the user
// picks they keep two temporary lines that show the plane (the input's first
// auxiliary element list, newest at its head) and the side point (the
// auxiliary point list); the finishing routine reads the plane back, saves
// the previous view, sets the matrices and hands the new window to the
// active view. Parameters: 5786 and 5787 the heights of view and section
// line, 5036 the plane angle of a line drawn in the plan, 5035 and 5446 the
// plane's base height and angle as the input left them, 5320 the window
// shape (1 line, 2 three points), 5031 the view shown (8 elevation, 7
// section). Every argument by reference; error words start at 1.

// An auxiliary line of the input (pen 7, line type 1) from point a to point
// b, and the two points of one.
int32_t NewAuxLine(int32_t a, int32_t b);
void AuxLinePoints(int32_t obj, int32_t points[2]);

// The view along the line (x1, y1)-(x2, y2) at height z, tilted by angle
// (radians; pi/2 a vertical plane), of the view kind; the drawing's lowest
// point lies at height 1 of the view.
void ANSLINIE(const double& x1, const double& y1, const double& z, const double& x2, const double& y2,
              const double& angle, const int32_t& kind, int32_t& flag);
// Second point of an elevation line: error 1 (nothing made) for coincident points.
void ANSILINEING(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& error);
// Takes back the defined plane (the auxiliary lines and points go).
void ANSIHILFLOES();
// Finishes an elevation.
void ANSIENDE(int32_t& error);
// Second point of a section line: as ANSILINEING with a vertical plane at
// the height of the section line.
void SCHNLINIE(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& error);
// The side point of a section (only the latest is kept).
void SCHNSEITE(const double& x, const double& y);
// Finishes a section: the depth behind its plane is the side point's
// distance from the line (1e10 when it lies on it), 100000 without one.
void SCHNENDE();
