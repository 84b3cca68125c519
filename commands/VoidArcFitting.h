#pragma once

#include <cstdint>

#include "geom/Punkt3D.h"

// Before a void is cut into its host: a four-point arc of the void's
// outline that lies on an arc of the host's outline (same centre, same
// radius) is fitted onto that arc and becomes a straight line, so that the
// void meets the host's curved face along a chord.

// Fits the arcs of every area of the list (the base and top areas, or the
// face list of a layered void) to the host, a solid or a wall; any other
// host leaves the arcs as they are.
void FitVoidArcsToHost(int32_t areas, int32_t host);

// Moves each end point (view coordinates) that lies short of a four-point
// arc of the list about the same centre with the radius of the first end
// point onto that arc, along the line from the centre. True when at least
// one end point was moved.
bool FitArcEndsToHostArc(int32_t hostFigures, const Punkt3D& centre, Punkt3D& first, Punkt3D& second);
