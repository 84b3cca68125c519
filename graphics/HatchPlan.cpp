#include "graphics/HatchPlan.h"

#include "geom/Punkt3D.h"
#include "graphics/VisitorGraf.h"
#include "kernel/hatch_drawer.h"
#include "kernel/hatch_outline.h"
#include "params/ParamRegistry.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int32_t kParHatchColour = 5483;
constexpr int32_t kParHatchType = 5504;
constexpr int32_t kParHatchAngle = 5505;
constexpr int32_t kParHatchScale = 5506;
constexpr int32_t kItems = 8000;

SchraffurUmriss::Item g_items[kItems];

// Hatch coordinates are the plan turned by the hatch angle and divided by
// its scale; the drawer maps them back and draws at the cut height.
class PlanHatchDrawer : public SchraffurDrawer {
 public:
  PlanHatchDrawer(VisitorGraf& v, const std::vector<PlanLoop>& h, double height, double c, double s, double k)
      : visitor(v), holes(h), z(height), cosA(c), sinA(s), scale(k) {}

  void PushRotation(double c, double s) override {
    rc = c;
    rs = s;
  }
  void PopRotation() override {
    rc = 1;
    rs = 0;
  }
  PlanPoint ToPlan(const Vektor2& p) const {
    const double x = rc * p.x - rs * p.y, y = rs * p.x + rc * p.y;
    return {scale * (cosA * x - sinA * y), scale * (sinA * x + cosA * y)};
  }
  void DrawLine(const Vektor2& a, const Vektor2& b) override {
    const PlanPoint p = ToPlan(a), q = ToPlan(b);
    if (holes.empty())
      visitor.Line3D(Punkt3D(p.x, p.y, z), Punkt3D(q.x, q.y, z), 0, 0);
    else
      DrawOutsideHoles(visitor, p, q, z, holes);
  }
  void FillOutline(SchraffurUmriss& outline) override {
    SchraffurUmriss::Iterator it(&outline);
    it.Reset();
    Vektor2 start, end;
    int32_t kind = 0;
    visitor.FillBegin();
    while (it.NextContour2D(start, kind) != 0) {
      PlanPoint p = ToPlan(start);
      visitor.FillPoint(Punkt3D(p.x, p.y, z));
      while (it.NextSegmentClosing(kind) != 0) {
        it.GetEnd2D(end);
        p = ToPlan(end);
        visitor.FillPoint(Punkt3D(p.x, p.y, z));
      }
      visitor.FillEndContour();
    }
    visitor.FillEnd(0);
  }
  int32_t IsTooFine(double length) override { return visitor.IsBelowPixels(length * scale, 2); }

 private:
  VisitorGraf& visitor;
  const std::vector<PlanLoop>& holes;
  double z, cosA, sinA, scale;
  double rc = 1, rs = 0;
};

}  // namespace

PlanHatch CurrentPlanHatch() {
  PlanHatch h;
  if (const Parameter* p = FindParameter(kParHatchType)) h.pattern = p->GetInt();
  if (const Parameter* p = FindParameter(kParHatchColour)) h.colour = p->GetInt();
  if (const Parameter* p = FindParameter(kParHatchAngle)) h.angle = p->GetDouble();
  if (const Parameter* p = FindParameter(kParHatchScale)) h.scale = p->GetDouble();
  return h;
}

void HatchPlanLoops(VisitorGraf& visitor, const std::vector<PlanLoop>& loops, const std::vector<PlanLoop>& holes,
                    double h, const PlanHatch& hatch) {
  if (hatch.pattern <= 0 || loops.empty()) return;
  const double scale = hatch.scale > 0 ? hatch.scale : 1.0;
  const double a = hatch.angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  SchraffurUmriss outline(kItems, g_items);
  outline.Reset();
  for (const PlanLoop& loop : loops) {
    for (const PlanPoint& p : loop)
      outline.AddPoint({(c * p.x + s * p.y) / scale, (c * p.y - s * p.x) / scale});
    outline.EndContour();
  }
  if (outline.Finish() == 0) return;
  PlanHatchDrawer drawer(visitor, holes, h, c, s, scale);
  const int32_t savedColour = visitor.colour, savedLineType = visitor.lineType;
  if (visitor.SetColourLineType(hatch.colour, 1) != 0) drawer.Draw(outline, hatch.pattern, 0, nullptr);
  visitor.SetColourLineType(savedColour, savedLineType);
}
