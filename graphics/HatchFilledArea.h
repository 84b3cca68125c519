#pragma once

#include "geom/Punkt3D.h"
#include "geom/Trafo3D.h"
#include "kernel/hatch_drawer.h"
#include "kernel/hatch_outline.h"

#include <cstdint>

class VisitorGraf;
namespace Ao {
class FBVoll;
}
namespace AoPar {
class ScrPar;
}

// The outline of a filled area in the coordinates of its hatch plane: the
// three points of the hatch record give the plane's origin and its x and y
// axes (one pattern unit each).
class SchraffurUmriss3D : public SchraffurUmriss {
 public:
  SchraffurUmriss3D(int32_t capacity, Item* items) : SchraffurUmriss(capacity, items) {}

  // o the origin, u and v the axes; A the visitor's model transform, B its
  // import transform. Opens the outline, empty.
  void SetPlane(int32_t patternNumber, Punkt3D o, Punkt3D u, Punkt3D v, const Trafo3D& A, const Trafo3D& B);
  void AddPoint3D(const Punkt3D& p);
  void AddCircle3D(const Punkt3D& centre, const Punkt3D& start);
  // type 3 counter-clockwise, 4 clockwise (seen in the element's plane).
  void AddArc3D(const Punkt3D& centre, const Punkt3D& end, int32_t type);
  // The present figures of a kernel list as one more contour.
  void AddBoundaryList(int32_t list);

  Vektor2 ToPlane(const Punkt3D& p) const;

  Trafo3D plane;
  Trafo3D drawing;
  Trafo3D toPlane;
  Punkt3D n;
  int32_t circular = 0;
  int32_t mirrored = 0;
};

// The hatch drawer of filled areas: hatch primitives become the visitor's
// 3D primitives in the hatch plane.
class SchraffurDrawer3D : public SchraffurDrawer {
 public:
  explicit SchraffurDrawer3D(VisitorGraf& v) : visitor(v) {}

  int32_t SetPen(int32_t colour, int32_t lineType) override;
  void SetTransform(const Trafo3D& m) override { planeTransform = m; }
  void PushTransform() override;
  void PopTransform() override;
  void PushRotation(double c, double s) override;
  void PopRotation() override {}
  void DrawLine(const Vektor2& a, const Vektor2& b) override;
  void DrawCircle(const Vektor2& centre, const Vektor2& point) override;
  void DrawArc(const Vektor2& centre, const Vektor2& start, const Vektor2& end) override;
  void FillOutline(SchraffurUmriss& outline) override;
  int32_t ClipTest(const Box& box) override;
  int32_t IsTooFine(double length) override;

  VisitorGraf& visitor;
  Trafo3D savedModel;
  Trafo3D planeTransform;
};

// The one outline all filled areas are hatched over, 8000 segments.
SchraffurUmriss3D& FilledAreaOutline();
int32_t HatchPlaneFromParameters(const AoPar::ScrPar& par, const Trafo3D& A, const Trafo3D& B);
void AddFilledAreaBoundary(const Ao::FBVoll& area);
int32_t FinishFilledAreaOutline();
void HatchFilledArea(int32_t patternNumber, SchraffurDrawer& drawer);

// The whole step of a filled area's drawing: its hatch or fill, when the
// visitor draws areas and the area hatch is switched on.
void DrawFilledAreaHatch(VisitorGraf& visitor, const Ao::FBVoll& area);
