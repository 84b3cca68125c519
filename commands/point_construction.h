#pragma once

#include <cstdint>

// The point-construction back-ends of the kernel: the centre of a circle or
// arc, the intersection of two figures, the foot of a perpendicular and the
// extension of a line, with their feedback (a helper line, a point mark and
// the markers of two candidates). Every argument by reference. Figures are
// picked with the snap services, which is why these routines sit beside the
// commands rather than in the kernel library below them.
//
// Messages: 1 nothing usable was picked (no text), 16 no intersection.

// The construction feedback record, one for the program.
struct PointConstructionState {
  double pkonsX1 = 0.0, pkonsY1 = 0.0, pkonsX2 = 0.0, pkonsY2 = 0.0;
  double pkonsMarkX = 0.0, pkonsMarkY = 0.0;
  // The marker-point slots of the two candidates, 0 for none.
  int32_t pkonsMarker1 = 0, pkonsMarker2 = 0;
  // 0 nothing shown, 1 the helper line, 2 the point mark.
  int32_t pkonsKind = 0;
  // The first figure of an intersection, 0 for none.
  int32_t remembered = 0;
};
PointConstructionState& CPKONS();

void PKONSLOES();
void PKONSNEUZEIG();
void PKONSMARKE(const double& x, const double& y);
void PKONSLINIE(const double& x1, const double& y1, const double& x2, const double& y2);
// Called with (x, y) = P1 and count 1: two candidates in the window wait for
// a choice (count 2); only P2 in the window replaces (x, y).
void PKONSERG(const double& x1, const double& y1, const double& x2, const double& y2, double& x, double& y,
              int32_t& count);
void PKONSWAHL(double& x, double& y);
void PKONSMITTE(double& x, double& y, int32_t& ok);
void PKONSSCHNITT(double& x, double& y, int32_t& count);
void PKONSNORMALE(const double& rx, const double& ry, double& x, double& y, int32_t& count);
void PKONSVERL(const double& x1, const double& y1, const double& x2, const double& y2, double& x, double& y,
               int32_t& count);
void PKONSRESET();
