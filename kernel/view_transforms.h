#pragma once

#include "geom/Punkt3D.h"

// Points between the kernel's view and world coordinates for the
// object-oriented code (the kernel's current view; unchanged in the top view).
Punkt3D ViewToWorld(const Punkt3D& p);
Punkt3D WorldToView(const Punkt3D& p);
// Takes a point of the picture plane back into view space, in place (central
// and oblique projection; unchanged otherwise).
void RProjPunkt3D(Punkt3D& p);
