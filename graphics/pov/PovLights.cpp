// The light sources of a POV-Ray scene: the sun and the model's lamps. A
// lamp is built at the origin with its visible shape and moved to its place.

#include "graphics/pov/VisitorPov.h"
#include "kernel/light/sun.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "model/light/LightColour.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "store/PktMem.h"

#include <cmath>

namespace {

constexpr double kDegrees = 57.29577951308232;

struct LampColour {
  float r = 0, g = 0, b = 0;
  int32_t power = 0;
};

LampColour ColourOf(int32_t word) {
  LampColour c;
  UnpackLightColour(word, c.r, c.g, c.b, c.power);
  return c;
}

// The head of a light source at the origin: its colour, scaled by k, and
// its power.
void BeginLightSource(VisitorPov& v, const LampColour& c, double k) {
  v.WriteLine("light_source {");
  v.WriteLine("  <0, 0, 0>");
  v.WriteLine("  color rgb <%f, %f, %f> * %.2f", c.r * k, c.g * k, c.b * k, static_cast<float>(c.power) * 0.1f);
}

// A point light's head: fading with the square of the distance from one
// unit on, its shadows as the switch says.
void BeginPointLightSource(VisitorPov& v, const LampColour& c, double k) {
  BeginLightSource(v, c, k);
  v.WriteLine("  fade_distance %f", 1.0);
  v.WriteLine("  fade_power 2");
  v.WriteLine(v.shadows == 1 ? "//  shadowless" : "  shadowless");
}

// The end of a lamp's shape, glowing in the lamp's colour.
void EndGlowingShape(VisitorPov& v, const LampColour& c) {
  v.WriteLine("      pigment { color rgb <%f, %f, %f> }", c.r, c.g, c.b);
  v.WriteLine("      finish { ambient 2 }");
  v.WriteLine("    }");
  v.WriteLine("  }");
}

// The end of a light source, placed at p.
void EndLightSource(VisitorPov& v, const Punkt3D& p) {
  v.WriteLine("  translate <%lf, %lf, %lf>", p.x, p.y, p.z);
  v.WriteLine("}");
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
  GETSONNE(x, y, z);
}

namespace {

// A point of the store where the visitor's placement puts it.
Punkt3D Placed(const VisitorView& v, int32_t point) {
  Punkt3D p, out;
  PktMemGetPunkt(point, p);
  v.modelMatrix.TransformPunkt(p, out);
  return out;
}

}  // namespace

void VisitorPov::VisitLQuSP(Ao::OTyp& o) {
  if (pass != 0) return;
  const auto& light = static_cast<const Ao::LQuSP&>(o);
  const Punkt3D test = Placed(*this, light.IsSpot() ? light.second : light.position);
  if (PointInRange(test) == 0) return;
  if (light.kind == 1)
    WriteSpotLight(light);
  else if (light.kind == 2)
    WritePointLight(light);
}

void VisitorPov::WritePointLight(const Ao::LQuSP& light) {
  const Punkt3D p = Placed(*this, light.position), q = Placed(*this, light.second);
  const LampColour c = ColourOf(light.colour);
  const double k = lampPercent / 100;
  WriteLine("%s", "");
  WriteLine("// Pointlight");
  BeginPointLightSource(*this, c, k);
  WriteLine("  looks_like {");
  WriteLine("    sphere {");
  WriteLine("      <0, 0, 0>, %f", Dist3D(p.x, p.y, p.z, q.x, q.y, q.z));
  EndGlowingShape(*this, c);
  EndLightSource(*this, p);
}

void VisitorPov::WriteSpotLight(const Ao::LQuSP& light) {
  const Punkt3D p = Placed(*this, light.position), a = Placed(*this, light.second);
  const Punkt3D v = a - p;
  const LampColour c = ColourOf(light.colour);
  const double k = lampPercent / 100;
  double nx = 0, ny = 0, nz = 0;
  Normalize3D(v.x, v.y, v.z, nx, ny, nz);
  const double length = Dist3D(0, 0, 0, v.x, v.y, v.z);
  WriteLine("%s", "");
  WriteLine("// Spotlight");
  BeginLightSource(*this, c, k);
  WriteLine("  spotlight");
  WriteLine("  radius %lf", light.angle * 0.5 * 0.8 * kDegrees);
  WriteLine("  falloff %lf", light.angle * 0.5 * kDegrees);
  WriteLine("  fade_distance 5.0");
  WriteLine("  fade_power 1");
  WriteLine("  point_at <%f, %f, %f>", v.x, v.y, v.z);
  WriteLine(shadows == 1 ? "//  shadowless" : "  shadowless");
  WriteLine("  looks_like {");
  WriteLine("    disc {");
  WriteLine("      <%f, %f, %f>, <%f, %f, %f> %f", v.x, v.y, v.z, nx, ny, nz, length * std::tan(light.angle * 0.5));
  EndGlowingShape(*this, c);
  EndLightSource(*this, p);
}

// An area light: a grid of point lights of about one unit each, sharing
// its intensity; the rectangle is drawn once, as the last one's shape.
void VisitorPov::VisitLquFlach(Ao::OTyp& o) {
  const auto& light = static_cast<const Ao::LquFlach&>(o);
  if (pass != 0 || light.state < 0) return;
  Punkt3D corner[4];
  for (int i = 0; i < 4; ++i) {
    Punkt3D q;
    PktMemGetPunkt(light.corners[i], q);
    if (PointInRange(q) == 0) return;
    corner[i] = Placed(*this, light.corners[i]);
  }
  const Punkt3D u = corner[1] - corner[0], w = corner[3] - corner[0];
  const int32_t n = static_cast<int32_t>(Dist3D(0, 0, 0, u.x, u.y, u.z)) + 1;
  const int32_t m = static_cast<int32_t>(Dist3D(0, 0, 0, w.x, w.y, w.z)) + 1;
  const LampColour c = ColourOf(light.colour);
  const double f = lampPercent / 100 / (n * m);
  WriteLine("%s", "");
  WriteLine("// Arealight");
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < m; ++j) {
      const Punkt3D s = corner[0] + u * ((i + 0.5) / n) + w * ((j + 0.5) / m);
      BeginPointLightSource(*this, c, f);
      if (i == n - 1 && j == m - 1) {
        const Punkt3D d[5] = {corner[0] - s, corner[1] - s, corner[2] - s, corner[3] - s, corner[0] - s};
        WriteLine("  looks_like {");
        WriteLine("    polygon {");
        WriteLine("      5,");
        WriteLine("      <%f, %f, %f>, <%f, %f, %f>, <%f, %f, %f>, <%f, %f, %f>, <%f, %f, %f>", d[0].x, d[0].y, d[0].z,
                  d[1].x, d[1].y, d[1].z, d[2].x, d[2].y, d[2].z, d[3].x, d[3].y, d[3].z, d[4].x, d[4].y, d[4].z);
        EndGlowingShape(*this, c);
      }
      EndLightSource(*this, s);
    }
}
