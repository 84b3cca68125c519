#include "graphics/HatchFilledArea.h"

#include "geom/EllipsePoints.h"
#include "graphics/DrawServices.h"
#include "graphics/VisitorGraf.h"
#include "kernel/hatch_lines.h"
#include "kernel/hatch_path.h"
#include "kernel/hatch_patterns.h"
#include "kernel/hatch_tiles.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/AoFBVoll.h"
#include "model/AoScrPar.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kItems = 8000;
constexpr double kTwoPi = 6.283185307179586;
constexpr int32_t kHoleClass = 2;
constexpr int32_t kHoleType = 17;

SchraffurUmriss::Item g_items[kItems];

Punkt3D Apply(const Trafo3D& t, const Punkt3D& p) {
  Punkt3D out;
  t.TransformPunkt(p, out);
  return out;
}

Punkt3D ApplyVector(const Trafo3D& t, const Punkt3D& v) {
  Punkt3D out;
  t.TransformVektor(v, out);
  return out;
}

Vektor2 Xy(const Punkt3D& p) { return {p.x, p.y}; }

// Seen in the plane of the hatch, an arc is drawn as chords no longer than
// this turn; the fill follows them.
constexpr double kFillStep = kTwoPi / 180;

}  // namespace

// ---------------------------------------------------------------- outline

void SchraffurUmriss3D::SetPlane(int32_t patternNumber, Punkt3D o, Punkt3D u, Punkt3D v, const Trafo3D& A,
                                 const Trafo3D& B) {
  const bool travels = patternNumber == 0 || IsPathPatternNumber(patternNumber) != 0;
  if (!travels) {
    o = Apply(B, o);
    u = ApplyVector(B, u);
    v = ApplyVector(B, v);
  }
  n = Cross(u, v);
  n.Normalize();
  const double lu = u.Length();
  const Punkt3D w = n * lu;
  plane.Set(u.x, v.x, w.x, o.x, u.y, v.y, w.y, o.y, u.z, v.z, w.z, o.z, 0, 0, 0, 1);
  Trafo3D inverse;
  plane.GetInverse(inverse);
  if (travels) {
    drawing = A * plane;
    toPlane = inverse;
  } else {
    drawing = plane;
    toPlane = inverse * A;
  }
  Punkt3D ex = ApplyVector(toPlane, {1, 0, 0}), ey = ApplyVector(toPlane, {0, 1, 0});
  Vektor2 e1 = Xy(ex), e2 = Xy(ey);
  double l1 = Vektor2Length(e1), l2 = Vektor2Length(e2);
  const double longer = std::max(l1, l2);
  if (longer >= 1e-6) {
    e1 = Vektor2Divided(e1, longer);
    e2 = Vektor2Divided(e2, longer);
    l1 /= longer;
    l2 /= longer;
  }
  circular = NearlyEqual(l1, l2) && IsZero(Vektor2Dot(e1, e2)) ? 1 : 0;
  mirrored = circular && Vektor2Side(e2, {0, 0}, e1) < 0 ? 1 : 0;
  Reset();
}

Vektor2 SchraffurUmriss3D::ToPlane(const Punkt3D& p) const { return Xy(Apply(toPlane, p)); }

void SchraffurUmriss3D::AddPoint3D(const Punkt3D& p) {
  if (open) AddPoint(ToPlane(p));
}

void SchraffurUmriss3D::AddArc3D(const Punkt3D& centre, const Punkt3D& end, int32_t type) {
  const Vektor2 c = ToPlane(centre), e = ToPlane(end);
  if (circular) {
    const bool ccw = (type == 3) != (mirrored != 0);
    if (ccw)
      AddArcCcw(c, e);
    else
      AddArcCw(c, e);
    return;
  }
  const Punkt3D r = end - centre;
  const Punkt3D side = type == 3 ? Cross(n, r) : Cross(r, n);
  AddEllipticArc(c, e, Xy(ApplyVector(toPlane, r)), Xy(ApplyVector(toPlane, side)));
}

void SchraffurUmriss3D::AddCircle3D(const Punkt3D& centre, const Punkt3D& start) {
  const Punkt3D opposite = centre * 2.0 - start;
  for (const Punkt3D* end : {&opposite, &start}) {
    const Vektor2 c = ToPlane(centre), e = ToPlane(*end);
    if (circular) {
      if (mirrored)
        AddArcCcw(c, e);
      else
        AddArcCw(c, e);
    } else {
      const Punkt3D a = *end - centre;
      AddEllipticArc(c, e, Xy(ApplyVector(toPlane, a)), Xy(ApplyVector(toPlane, Cross(a, n))));
    }
  }
}

void SchraffurUmriss3D::AddBoundaryList(int32_t list) {
  if (!open) return;
  EndContour();
  bool started = false;
  int32_t cursor = list, obj = 0;
  while (MemListNext(cursor, obj) != 0) {
    int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
    GETOBJ(obj, objClass, typeCode, activity, record);
    if (activity <= 0) continue;
    const AFigur f(obj, 1);
    switch (f.subtype) {
      case AFigur::kLine:
      case AFigur::kBogen4P:
        SetAttributes(f.pen, f.lineType);
        if (!started) AddPoint3D(f.pt[0]);
        AddPoint3D(f.pt[1]);
        break;
      case AFigur::kArcCcw:
      case AFigur::kArcCw:
        SetAttributes(f.pen, f.lineType);
        if (!started) AddPoint3D(f.pt[0]);
        AddArc3D(f.pt[2], f.pt[1], f.subtype);
        break;
      case AFigur::kCircle:
        SetAttributes(f.pen, f.lineType);
        if (!started) AddPoint3D(f.pt[0]);
        AddCircle3D(f.pt[2], f.pt[0]);
        break;
      default:
        continue;
    }
    started = true;
  }
}

// ---------------------------------------------------------------- drawer

int32_t SchraffurDrawer3D::SetPen(int32_t colour, int32_t lineType) { return visitor.SetColourLineType(colour, lineType); }

void SchraffurDrawer3D::PushTransform() {
  savedModel = visitor.modelMatrix;
  visitor.SetModelMatrix(planeTransform, 1);
}

void SchraffurDrawer3D::PopTransform() { visitor.SetModelMatrix(savedModel, 1); }

void SchraffurDrawer3D::PushRotation(double c, double s) {
  const Trafo3D r(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  visitor.SetModelMatrix(planeTransform * r, 1);
}

void SchraffurDrawer3D::DrawLine(const Vektor2& a, const Vektor2& b) {
  visitor.Line3D({a.x, a.y, 0}, {b.x, b.y, 0}, 0, 0);
}

void SchraffurDrawer3D::DrawCircle(const Vektor2& centre, const Vektor2& point) {
  const Vektor2 d = Vektor2Sub(point, centre);
  visitor.Ellipse3D({centre.x, centre.y, 0}, {d.x, d.y, 0}, {-d.y, d.x, 0}, 0);
}

void SchraffurDrawer3D::DrawArc(const Vektor2& centre, const Vektor2& start, const Vektor2& end) {
  const Vektor2 d = Vektor2Sub(start, centre);
  visitor.EllipticArc3D({centre.x, centre.y, 0}, {start.x, start.y, 0}, {end.x, end.y, 0}, {d.x, d.y, 0},
                        {-d.y, d.x, 0}, 0, 0);
}

void SchraffurDrawer3D::FillOutline(SchraffurUmriss& outline) {
  PushTransform();
  visitor.FillBegin();
  SchraffurUmriss::Iterator it(&outline);
  it.Reset();
  Vektor2 p;
  int32_t kind = 0;
  const auto put = [&](const Vektor2& q) { visitor.FillPoint({q.x, q.y, 0}); };
  while (it.NextContour2D(p, kind) != 0) {
    put(p);
    while (it.NextSegmentClosing(kind) != 0) {
      Vektor2 q, c, a, b;
      if (kind == SchraffurUmriss::kArcCcw || kind == SchraffurUmriss::kArcCw) {
        it.GetArc2D(q, c);
        const Vektor2 u = Vektor2Sub(p, c), w = Vektor2Sub(q, c);
        double sweep = std::atan2(Vektor2Cross(u, w), Vektor2Dot(u, w));
        if (kind == SchraffurUmriss::kArcCcw && sweep <= 0) sweep += kTwoPi;
        if (kind == SchraffurUmriss::kArcCw && sweep >= 0) sweep -= kTwoPi;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kFillStep)));
        const double r = Vektor2Length(u), a0 = std::atan2(u.y, u.x);
        for (int k = 1; k < steps; ++k) {
          const double t = a0 + sweep * k / steps;
          put({c.x + r * std::cos(t), c.y + r * std::sin(t)});
        }
      } else if (kind == SchraffurUmriss::kElliptic) {
        it.GetCurve2D(q, c, a, b);
        if (std::fabs(Vektor2Cross(a, b)) > 1e-12) {
          const double t0 = EllipseParameter(c, a, b, p), sweep = EllipseArcSweep(c, a, b, p, q);
          const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kFillStep)));
          for (int k = 1; k < steps; ++k) put(EllipsePointAt(c, a, b, t0 + sweep * k / steps));
        }
      } else {
        it.GetEnd2D(q);
      }
      put(q);
      p = q;
    }
    visitor.FillEndContour();
  }
  visitor.FillEnd(0);
  PopTransform();
}

int32_t SchraffurDrawer3D::ClipTest(const Box& box) {
  return visitor.RectVisible({box.xmin, box.ymin}, {box.xmax, box.ymax}, 0);
}

int32_t SchraffurDrawer3D::IsTooFine(double length) { return visitor.IsBelowPixels(length, 2); }

// ---------------------------------------------------------------- filled areas

SchraffurUmriss3D& FilledAreaOutline() {
  static SchraffurUmriss3D outline(kItems, g_items);
  return outline;
}

int32_t HatchPlaneFromParameters(const AoPar::ScrPar& par, const Trafo3D& A, const Trafo3D& B) {
  const Punkt3D o(par.origin), p1(par.axisX), p2(par.axisY);
  FilledAreaOutline().SetPlane(std::abs(par.type), o, p1 - o, p2 - o, A, B);
  return 1;
}

void AddFilledAreaBoundary(const Ao::FBVoll& area) {
  SchraffurUmriss3D& outline = FilledAreaOutline();
  outline.AddBoundaryList(area.figureList);
  int32_t cursor = area.deductionList, obj = 0;
  while (MemListNext(cursor, obj) != 0) {
    int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
    GETOBJ(obj, objClass, typeCode, activity, record);
    if (activity <= 0 || objClass != kHoleClass || typeCode != kHoleType) continue;
    outline.AddBoundaryList(GETFBLEERPAR(record, 11));
  }
}

int32_t FinishFilledAreaOutline() { return FilledAreaOutline().Finish(); }

void HatchFilledArea(int32_t patternNumber, SchraffurDrawer& drawer) {
  SchraffurUmriss3D& outline = FilledAreaOutline();
  drawer.SetTransform(outline.drawing);
  if (patternNumber != 0) {
    if (IsLinePatternNumber(patternNumber)) {
      LinienSchraffur lines(&outline, &drawer);
      if (lines.Draw(patternNumber) == 0) return;
    } else if (IsPathPatternNumber(patternNumber)) {
      // The band lies left of the travel: the room's outline is walked
      // counter-clockwise and its deductions clockwise, whichever way they
      // were drawn, so that the band stays inside the room.
      OrientContoursForBands(outline);
      PathHatch(&outline, &drawer, nullptr).DrawAlongOutline(patternNumber);
      return;
    } else if (IsTilePatternNumber(patternNumber)) {
      KachelSchraffur tiles(&outline, &drawer);
      if (tiles.Draw(patternNumber) == 0) return;
    } else {
      return;
    }
  }
  drawer.FillOutline(outline);
}

void DrawFilledAreaHatch(VisitorGraf& visitor, const Ao::FBVoll& area) {
  const int32_t fillMode = visitor.GetDisplayOptions()[2];

  if ((visitor.drawPass & 1) == 0 || fillMode <= 0 || area.hatch <= 0) return;
  int32_t handle = area.hatch;
  const AoPar::ScrPar par(&handle);
  // The marked display fills every area solid in the marker colour.
  const bool marked = fillMode == 2;
  const int32_t pattern = marked ? 0 : std::abs(par.type);
  const int32_t colour = marked ? DrawParInt(kParMarkerColour.id) : par.colour;
  // Hatch strokes are solid (line type 1) whatever was drawn before: neither
  // the pattern nor the hatch record names a line type, and a family's
  // dashes come from its own pattern.
  const int32_t savedColour = visitor.colour, savedLineType = visitor.lineType;
  if (visitor.SetColourLineType(colour, 1) != 0) {
    HatchPlaneFromParameters(par, visitor.modelMatrix, visitor.importMatrix);
    AddFilledAreaBoundary(area);
    if (FinishFilledAreaOutline() != 0) {
      SchraffurDrawer3D drawer(visitor);
      HatchFilledArea(pattern, drawer);
    }
  }
  visitor.SetColourLineType(savedColour, savedLineType);
}
