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

HSchnittPov::HSchnittPov(VisitorPov* visitor) : HSchnitt(visitor), pov(visitor) {
  material.SetColour(Channel(5304), Channel(5305), Channel(5306));
}

void HSchnittPov::WriteMaterial(int32_t declare) {
  if (pov) pov->DeclareTexture(material, declare);
}

void HSchnittPov::CutLimits(double& low, double& high) const {
  if (visitor && visitor->View().IsRangeActive() != 0)
    visitor->View().GetRange(low, high);
  else
    HSchnitt::CutLimits(low, high);
}

void HSchnittPov::AddContours() {
  Umriss::Iterator it(&SectionOutline());
  while (it.AtContourStart() != 0) otrEngine.otrAddUmriss(it, pointCount);
}

void HSchnittPov::AddOuter() {
  otrEngine.Begin(visitor, 0);
  pointCount = 0;
  AddContours();
}

void HSchnittPov::AddInner() { AddContours(); }

void HSchnittPov::Finish() {
  if (pointCount < 3) return;
  const Punkt3D normal(0.0, 0.0, Side() == 1 ? 1.0 : -1.0);
  otrEngine.otrTriangulateUmriss(normal, pointCount);
  WriteMaterial(0);
  OtrPovTriangles(otrEngine, pointCount, normal, 0, 1, 0, nullptr);
}
