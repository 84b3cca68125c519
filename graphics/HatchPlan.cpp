#include "graphics/HatchPlan.h"

#include "geom/Punkt3D.h"
#include "graphics/VisitorGraf.h"
#include "kernel/hatch_drawer.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_path.h"
#include "kernel/hatch_patterns.h"
#include "params/ParamRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

constexpr int32_t kParHatchColour = 5483;
constexpr int32_t kParHatchType = 5504;
constexpr int32_t kParHatchAngle = 5505;
constexpr int32_t kParHatchScale = 5506;
constexpr int32_t kItems = 8000;

SchraffurUmriss::Item g_items[kItems];

// Hatch coordinates are the plan turned by the hatch angle and divided by
// its scale; the drawer maps them back and draws at the cut height.
class PlanHatchDrawer : public TurningSchraffurDrawer {
 public:
  PlanHatchDrawer(VisitorGraf& v, const std::vector<PlanLoop>& h, double height, double c, double s, double k)
      : visitor(v), holes(h), z(height), cosA(c), sinA(s), scale(k) {}

  PlanPoint ToPlan(const Vektor2& p) const {
    const Vektor2 t = Unturned(p);
    return {scale * (cosA * t.x - sinA * t.y), scale * (sinA * t.x + cosA * t.y)};
  }
  void DrawLine(const Vektor2& a, const Vektor2& b) override {
    const PlanPoint p = ToPlan(a), q = ToPlan(b);
    if (holes.empty())
      visitor.Line3D(Punkt3D(p.x, p.y, z), Punkt3D(q.x, q.y, z), 0, 0);
    else
      DrawOutsideHoles(visitor, p, q, z, holes);
  }
  // Arcs of path symbols, as chords of at most two degrees.
  void DrawArc(const Vektor2& centre, const Vektor2& start, const Vektor2& end) override {
    const Vektor2 u = Vektor2Sub(start, centre), w = Vektor2Sub(end, centre);
    double sweep = std::atan2(Vektor2Cross(u, w), Vektor2Dot(u, w));
    if (sweep <= 0) sweep += 2 * std::numbers::pi;
    DrawChords(centre, start, sweep);
  }
  void DrawCircle(const Vektor2& centre, const Vektor2& point) override {
    DrawChords(centre, point, 2 * std::numbers::pi);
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
  void DrawChords(const Vektor2& centre, const Vektor2& start, double sweep) {
    const Vektor2 u = Vektor2Sub(start, centre);
    const double r = Vektor2Length(u), a0 = std::atan2(u.y, u.x);
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / (std::numbers::pi / 90))));
    Vektor2 p = start;
    for (int k = 1; k <= steps; ++k) {
      const double t = a0 + sweep * k / steps;
      const Vektor2 q(centre.x + r * std::cos(t), centre.y + r * std::sin(t));
      DrawLine(p, q);
      p = q;
    }
  }

  VisitorGraf& visitor;
  const std::vector<PlanLoop>& holes;
  double z, cosA, sinA, scale;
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
  const double a = hatch.angle * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
  SchraffurUmriss outline(kItems, g_items);
  outline.Reset();
  // A path pattern runs as a band along the cut's edges, inside it, as on
  // filled areas: the band lies left of the travel, so each loop is walked
  // counter-clockwise, and it comes back to its first point, so that its
  // last edge is banded too.
  const bool band = IsPathPatternNumber(hatch.pattern) != 0;
  const auto put = [&](const PlanPoint& p) {
    outline.AddPoint({(c * p.x + s * p.y) / scale, (c * p.y - s * p.x) / scale});
  };
  for (const PlanLoop& loop : loops) {
    if (loop.empty()) continue;
    double twiceArea = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const PlanPoint& p = loop[i];
      const PlanPoint& q = loop[(i + 1) % loop.size()];
      twiceArea += p.x * q.y - q.x * p.y;
    }
    if (band && twiceArea < 0) {
      for (auto it = loop.rbegin(); it != loop.rend(); ++it) put(*it);
      put(loop.back());
    } else {
      for (const PlanPoint& p : loop) put(p);
      if (band) put(loop.front());
    }
    outline.EndContour();
  }
  if (outline.Finish() == 0) return;
  PlanHatchDrawer drawer(visitor, holes, h, c, s, scale);
  // Hatch strokes are solid (line type 1) whatever was drawn before: neither
  // the pattern nor the hatch record names a line type, and a family's
  // dashes come from its own pattern.
  const int32_t savedColour = visitor.colour, savedLineType = visitor.lineType;
  if (visitor.SetColourLineType(hatch.colour, 1) != 0) {
    if (!band)
      drawer.Draw(outline, hatch.pattern, 0, nullptr);
    else if (PathHatch(&outline, &drawer, nullptr).DrawAlongOutline(hatch.pattern) != 0)
      drawer.FillOutline(outline);
  }
  visitor.SetColourLineType(savedColour, savedLineType);
}
