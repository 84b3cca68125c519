#include "graphics/HatchDrawer2D.h"

#include "geom/Trafo3D.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "kernel/hatch_outline.h"

#include <cmath>

namespace {
// Points per full turn when an elliptic arc enters a fill polygon.
constexpr int kEllipseSteps = 64;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

void SchraffurDrawer2D::Init(GraphikOutput* out, const Trafo2D* transform) {
  output = out;
  if (transform)
    trafo = *transform;
  else
    trafo.SetIdentity();
}

int32_t SchraffurDrawer2D::SetPen(int32_t colour, int32_t lineType) {
  const int32_t c = ResolveColour(colour, 0, 1);
  output->SetFillColour(c);
  output->SetLineColour(c);
  output->SetLineType(ResolveLineType(lineType, 0, 1));
  return 1;
}

void SchraffurDrawer2D::SetTransform(const Trafo3D& m) {
  trafo.m[0] = m.m[0];
  trafo.m[1] = m.m[1];
  trafo.m[2] = m.m[3];
  trafo.m[3] = m.m[4];
  trafo.m[4] = m.m[5];
  trafo.m[5] = m.m[7];
  trafo.m[6] = 0;
  trafo.m[7] = 0;
  trafo.m[8] = 1;
}

void SchraffurDrawer2D::PushTransform() { output->PushTransform(trafo); }
void SchraffurDrawer2D::PopTransform() { output->PopTransform(); }

void SchraffurDrawer2D::PushRotation(double c, double s) {
  output->PushTransform(Trafo2D::FromAxes({c, s}, {-s, c}, {0, 0}));
}
void SchraffurDrawer2D::PopRotation() { output->PopTransform(); }

void SchraffurDrawer2D::DrawLine(const Vektor2& a, const Vektor2& b) { output->DrawLine(a.x, a.y, b.x, b.y); }

void SchraffurDrawer2D::DrawCircle(const Vektor2& centre, const Vektor2& point) {
  output->DrawCircle(centre.x, centre.y, Vektor2Distance(centre, point));
}

void SchraffurDrawer2D::DrawArc(const Vektor2& centre, const Vektor2& start, const Vektor2& end) {
  output->DrawArcCcw(centre.x, centre.y, start.x, start.y, end.x, end.y);
}

void SchraffurDrawer2D::FillOutline(SchraffurUmriss& outline) {
  PushTransform();
  output->BeginPolygon();
  SchraffurUmriss::Iterator it(&outline);
  it.Reset();
  Vektor2 start, current;
  int32_t kind = 0;
  while (it.NextContour2D(start, kind) != 0) {
    output->EndContour();
    const double s[2] = {start.x, start.y};
    output->AddPolygonPoint(s);
    current = start;
    while (it.NextSegmentClosing(kind) != 0) {
      Vektor2 end, centre, a, b;
      if (kind == SchraffurUmriss::kArcCcw || kind == SchraffurUmriss::kArcCw) {
        it.GetArc2D(end, centre);
        const double c[2] = {centre.x, centre.y}, p[2] = {current.x, current.y}, e[2] = {end.x, end.y};
        if (kind == SchraffurUmriss::kArcCcw)
          output->AddPolygonArcCcw(c, p, e);
        else
          output->AddPolygonArcCw(c, p, e);
      } else if (kind == SchraffurUmriss::kElliptic) {
        // The elliptic arc enters the polygon as points along it.
        it.GetCurve2D(end, centre, a, b);
        const double det = a.x * b.y - a.y * b.x;
        if (std::fabs(det) > 1e-300) {
          const auto param = [&](const Vektor2& v) {
            const double dx = v.x - centre.x, dy = v.y - centre.y;
            return std::atan2((a.x * dy - a.y * dx) / det, (dx * b.y - dy * b.x) / det);
          };
          const double t0 = param(current);
          double sweep = std::fmod(param(end) - t0 + 2 * kTwoPi, kTwoPi);
          if (sweep <= 1e-12) sweep = kTwoPi;
          const int n = 1 + static_cast<int>(sweep / kTwoPi * kEllipseSteps);
          for (int k = 1; k < n; ++k) {
            const double t = t0 + sweep * k / n;
            const double p[2] = {centre.x + a.x * std::cos(t) + b.x * std::sin(t),
                                 centre.y + a.y * std::cos(t) + b.y * std::sin(t)};
            output->AddPolygonPoint(p);
          }
        }
        const double e[2] = {end.x, end.y};
        output->AddPolygonPoint(e);
      } else {
        it.GetEnd2D(end);
        const double e[2] = {end.x, end.y};
        output->AddPolygonPoint(e);
      }
      current = end;
    }
  }
  output->FillPolygon(0);
  PopTransform();
}
