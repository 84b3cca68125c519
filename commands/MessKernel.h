#pragma once

#include <cstdint>

// The kernel back-ends of distance and angle measuring: the picked points
// and figures, their markers and highlighted helper figures, the measured
// values, and the division of a measured line or angle into equal parts by
// division markers or rays. Every argument by reference. Figures are picked
// with the snap services, which is why these routines sit beside the
// commands rather than in the kernel library below them.
//
// Message 20: no figure under a pick in figure mode.

// The distance measurement.
struct DistanceState {
  int32_t firstPoint = 0;   // the first pick's marker point, one reference of our own
  int32_t secondPoint = 0;  // the second pick
  int32_t markerSlot = 0;   // the marker slot of the first pick
  int32_t figure = 0;       // the measured figure
  int32_t ownFigure = 0;    // 1: the figure is a temporary line made here
};
DistanceState& CDIST();

// The angle measurement.
struct AngleState {
  int32_t display = 0;  // 1: helper figures are shown highlighted
  int32_t vertex = 0, second = 0, third = 0;
  int32_t slots[3] = {};  // marker slots of the vertex (or none), the first and second pick
  int32_t leg1 = 0, leg2 = 0;
  int32_t temporary = 0;  // 1: the legs are temporary lines of picked points
  int32_t result = 0;     // the arc of the angle or the line of a parallel distance
  int32_t list = 0;       // every temporary object of the measurement
};
AngleState& CWINK();

void DISTINIT();
void DISTPKT1(const double& x, const double& y);
void DISTPKT2(const double& x, const double& y);
// Length, its axis components and the measured figure's type code (1 for two
// points); kind 0 when figure mode found nothing.
void DISTMESS(double& distance, double& dx, double& dy, double& dz, int32_t& kind);
void DISTENDE();
// Divides the measured line or four-point arc by parameter 5649's count.
void DISTTEIL();

void WINKINIT(const int32_t& display);
void WINKPKT(const double& x, const double& y, int32_t& refused);
// Mode 1 one figure (texts too), 2 two figures (arcs too).
void WINKFIG(const double& x, const double& y, const int32_t& mode, int32_t& refused);
// The angle in radians in (0, 2 pi], or with parallel 1 the distance of the
// parallel figures divided by the layer factor.
void WINKMESS(double& angle, int32_t& parallel);
void WINKENDE();
void WINKTEIL();

// Places n - 1 division markers between (x1, y1, z1) and (x2, y2, z2) on the
// current layer in the division colour, sized by the fixed size (parameters
// 6007, 6008) or a quarter of a part; appends them to the drawing and pushes
// each onto the list.
void PlaceDivisionMarkers(const double p1[3], const double p2[3], int32_t n, int32_t& list);
