#pragma once

#include "geom/Punkt3D.h"

// The figures a camera and a camera path are drawn with.

// The view pyramid of a camera: its apex at the eye, its base across the
// line of sight at the pyramid's depth, turned by the roll, as wide as the
// opening angle.
struct CameraPyramid {
  Punkt3D eye, target;
  Punkt3D corners[4];
};
CameraPyramid PyramidOf(const Punkt3D& eye, const Punkt3D& target, double distance, double angle, double roll);

// The rounded turn of a camera path at the corner K between the end A of
// one sequence and the start B of the next: an arc touching K-A at A and
// K-B at B, counter-clockwise from start to end about centre in the frame of
// the axes u and v (both of the arc's radius). False when the turn is
// degenerate (A or B at K, A at B, or both on one line through K).
struct TurnArc {
  Punkt3D centre, start, end, u, v;
};
bool TurnArcOf(const Punkt3D& a, const Punkt3D& b, const Punkt3D& k, TurnArc& arc);
