#include "graphics/pov/HSchnittPov.h"

#include "geom/OTriangle.h"
#include "geom/Umriss.h"
#include "graphics/pov/PovTriangleOutput.h"
#include "graphics/pov/VisitorPov.h"
#include "params/ParamRegistry.h"

namespace {

int16_t Channel(int32_t id) {
  const Parameter* p = FindParameter(id);
  const int32_t v = p ? p->GetInt() : 0;
  return static_cast<int16_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

HSchnittPov::HSchnittPov(VisitorPov* visitor) : HSchnittTriangles(visitor), pov(visitor) {
  material.SetColour(Channel(5304), Channel(5305), Channel(5306));
}

void HSchnittPov::WriteMaterial(int32_t declare) {
  if (pov) pov->DeclareTexture(material, declare);
}

void HSchnittPov::WriteTriangles(const Punkt3D& normal, int32_t pointCount) {
  WriteMaterial(0);
  OtrPovTriangles(otrEngine, pointCount, normal, 0, 1, 0, nullptr);
}
