#pragma once

#include <cstdint>

// Arcs broken into four-point pieces on the angular grid 2 pi / kernel
// parameter 73 (whole multiples of the step from the positive x axis), and
// small geometry routines of the input back-ends. Every argument by reference.

// Pushes the pieces of the arc figure onto the list (the last piece at the
// head), raising the count by one per piece, and deletes the arc's record.
void BOGZERLEG(const int32_t& arc, int32_t& list, int32_t& count);
// Every arc figure (types 3 to 5) of the list replaced in place by its pieces.
void FIGLISBOGZERL(int32_t& list);
// The points at one and two thirds of the arc piece from start to end about the centre.
void BOGDRITTEL(const double* start, const double* end, const double* centre, double* first, double* second);
// Centre of the circle through three plan points; flag 0, or 1 when there is none.
void KREISMITTE3P(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                  const double& y3, double& xc, double& yc, int32_t& flag);
// The plane a x + b y + c z + d = 0 through three points, (a, b, c) of unit
// length; (0, 0, 0) and d = 0 for collinear points.
void EBENE3P(const double* p1, const double* p2, const double* p3, double& a, double& b, double& c, double& d);
// 0 when the third point lies on the line through the first two, else 1.
int32_t PKTAUSGER(const double* p1, const double* p2, const double* p3);
// 0 when both figures are straight (or both four-point arcs) of one type
// running in the same direction, else 1.
void FIGPARALLEL(const int32_t& figure1, const int32_t& figure2, int32_t& result);
// The unit direction from point 1 to point 2 in the plane; (1, 0) for coincident points.
void EINHVEK2D(const double& x1, const double& y1, const double& x2, const double& y2, double& dx, double& dy);
// The unit direction from point 1 to point 2 in space: any positive distance
// divides; (1, 0, 0) for coincident points or a distance that is no number.
void EINHVEKTOR3D(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                  const double& z2, double& dx, double& dy, double& dz);
