#pragma once

#include "geom/Punkt3D.h"

class GraphikInput;

// The view follows the cursor with a box: the box from minimum to maximum
// (x and y) taken relative to the reference point, scaled in x and y and
// turned by the angle (radians; a turn below 1e-6 is none), drawn with its
// reference point at the cursor (mode 1). Mode 2 draws the box at its
// offsets as absolute coordinates, wherever the cursor is.
void SetPlacementRubberBand(GraphikInput& view, const Punkt3D& reference, const Punkt3D& minimum,
                            const Punkt3D& maximum, double scaleX, double scaleY, double angle);
void SetPlacementBoxMode(int mode);
int PlacementBoxMode();
