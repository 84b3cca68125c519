#include "graphics/light/LightSymbols.h"

#include <cmath>
#include <numbers>

#include "geom/Punkt3D.h"
#include "geom/Trafo3D.h"
#include "graphics/DrawServices.h"
#include "graphics/VisitorGraf.h"
#include "model/ModelVisitors.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "params/ParamIds.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kDrawsBodies = 2;
constexpr double kTol = 1e-6;

int32_t SymbolColour(bool on) { return DrawParInt(on ? kParLightOnColour : kParLightOffColour); }

bool InDepthRange(VisitorGraf& v, const Punkt3D& p) {
  const auto inRange = Ao::GetModelVisitorOps().pointInDepthRange;
  return !inRange || inRange(v, p.x, p.y, p.z) != 0;
}

void DrawAreaLight(VisitorGraf& v, Ao::LquFlach& light, int32_t mode) {
  if (mode == 0 && (v.drawPass & kDrawsBodies) == 0) return;
  if (v.SetLayer(light.layer) == 0) return;
  Punkt3D corners[4];
  for (int i = 0; i < 4; ++i) {
    PktMemGetPunkt(light.corners[i], corners[i]);
    if (!InDepthRange(v, corners[i])) return;
  }
  if (v.SetColourLineType(SymbolColour(light.IsOn()), 1) == 0) return;
  v.Polygon3D(4, corners, light.corners);
  if (mode == 2) return;
  v.Line3D(corners[0], corners[2], light.corners[0], light.corners[2]);
  v.Line3D(corners[1], corners[3], light.corners[1], light.corners[3]);
}

// The light's frame: w along the axis from the light to its second point,
// u horizontal across it (the sense fixed for an upright axis), v = w x u.
Trafo3D LightFrame(const Punkt3D& a, const Punkt3D& b) {
  Punkt3D w = b - a;
  w.Normalize();
  Punkt3D u;
  if (std::fabs(a.x - b.x) < kTol && std::fabs(a.y - b.y) < kTol) {
    u = Punkt3D(a.z > b.z ? 1.0 : -1.0, 0.0, 0.0);
  } else {
    const double phi = std::atan2(b.y - a.y, b.x - a.x) - std::numbers::pi / 2.0;
    u = Punkt3D(std::cos(phi), std::sin(phi), 0.0);
  }
  const Punkt3D v = Cross(w, u);
  u = Cross(v, w);
  return Trafo3D(u.x, v.x, w.x, a.x, u.y, v.y, w.y, a.y, u.z, v.z, w.z, a.z, 0, 0, 0, 1);
}

void DrawSpotOrPointLight(VisitorGraf& v, Ao::LQuSP& light, int32_t mode) {
  Punkt3D a, b;
  PktMemGetPunkt(light.position, a);
  PktMemGetPunkt(light.second, b);
  if (mode != 0) {
    if (v.SetLayer(light.layer) == 0) return;
    v.Line3D(a, a, light.position, light.position);
    if (mode == 2) return;
    v.Line3D(b, b, light.second, light.second);
    v.Line3D(a, b, light.position, light.second);
    return;
  }
  if ((v.drawPass & kDrawsBodies) == 0 || v.SetLayer(light.layer) == 0) return;
  if (v.SetColourLineType(SymbolColour(light.IsOn()), 1) == 0) return;
  if (!InDepthRange(v, light.IsSpot() ? b : a)) return;
  v.Line3D(a, b, light.position, light.second);

  ModelTransformScope frame(v, LightFrame(a, b), 0);
  const double length = Distance(a, b);
  const Punkt3D apex(0, 0, 0);
  if (light.IsSpot()) {
    const double r = length * std::tan(light.angle / 2.0);
    const Punkt3D centre(0, 0, length);
    v.Ellipse3D(centre, Punkt3D(0, r, 0), Punkt3D(-r, 0, 0), 0);
    for (const Punkt3D& d : {Punkt3D(0, r, 0), Punkt3D(-r, 0, 0)}) {
      v.Line3D(centre + d, centre - d, 0, 0);
      v.Line3D(apex, centre + d, 0, 0);
      v.Line3D(apex, centre - d, 0, 0);
    }
    return;
  }
  v.Line3D(apex, Punkt3D(0, 0, -length), 0, 0);
  constexpr double kDegree = std::numbers::pi / 180.0;
  for (const double latitude : {-60.0, -30.0, 0.0, 30.0, 60.0}) {
    const double c = length * std::cos(latitude * kDegree);
    v.Ellipse3D(Punkt3D(0, 0, length * std::sin(latitude * kDegree)), Punkt3D(c, 0, 0), Punkt3D(0, -c, 0), 0);
  }
  for (const double azimuth : {0.0, 45.0, 90.0, 135.0}) {
    const double b0 = azimuth * kDegree;
    v.Ellipse3D(apex, Punkt3D(length * std::cos(b0), length * std::sin(b0), 0), Punkt3D(0, 0, length), 0);
  }
}

}  // namespace

void DrawLightSymbol(VisitorGraf& visitor, Ao::OTyp& light, int32_t mode) {
  if (auto* area = dynamic_cast<Ao::LquFlach*>(&light))
    DrawAreaLight(visitor, *area, mode);
  else if (auto* spot = dynamic_cast<Ao::LQuSP*>(&light))
    DrawSpotOrPointLight(visitor, *spot, mode);
}

void InstallLightSymbols() {
  Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
  ops.drawLight = [](VisitorGraf& v, Ao::OTyp& light) { DrawLightSymbol(v, light, 0); };
  Ao::SetModelVisitorOps(ops);
}
