// The light sources of a POV-Ray scene: the sun and the model's lamps.

#include "graphics/pov/VisitorPov.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"

#include <cmath>

namespace {

// The drawing's sun direction, towards the sun. Until the drawing keeps a
// sun of its own, the direction a drawing without one has.
void SunDirection(double& x, double& y, double& z) {
  const double k = 1 / std::sqrt(3.0);
  x = -k;
  y = -k;
  z = k;
}

}  // namespace

void VisitorPov::GetSun(double& percent, double& x, double& y, double& z) {
  percent = ParDouble(kParPovSun, 50);
  if (percent <= 0) {
    x = 0;
    y = 0;
    z = 1;
    return;
  }
  SunDirection(x, y, z);
}

void VisitorPov::VisitLQuSP(Ao::OTyp&) {}

void VisitorPov::VisitLquFlach(Ao::OTyp&) {}

void VisitorPov::WritePointLight(int32_t, int32_t, int32_t, int32_t, double) {}

void VisitorPov::WriteSpotLight(int32_t, int32_t, int32_t, double) {}
