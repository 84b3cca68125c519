#pragma once

#include "graphics/BodyPlanDraw.h"

#include <cstdint>
#include <vector>

class VisitorGraf;

// The hatch of a cut face in the floor plan: pattern, colour, angle
// (degrees) and scale (the length of one pattern unit).
struct PlanHatch {
  int32_t pattern = 0;
  int32_t colour = -1;
  double angle = 0;
  double scale = 1;
};

// The hatch chosen for cut faces (the hatch parameters of the parameter
// bar); pattern 0 leaves cut faces unhatched.
PlanHatch CurrentPlanHatch();

// Hatches the region of the closed loops (even-odd) at height h through the
// visitor, leaving out the holes (openings). A hatch that is too fine for
// the device fills the region.
void HatchPlanLoops(VisitorGraf& visitor, const std::vector<PlanLoop>& loops, const std::vector<PlanLoop>& holes,
                    double h, const PlanHatch& hatch);
