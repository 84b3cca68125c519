#pragma once

#include "graphics/VisitorGraf.h"

// An axis-aligned box; empty while every minimum is 1e20 and every maximum -1e20.
struct Box3D {
  double xmin = 1e20, ymin = 1e20, zmin = 1e20;
  double xmax = -1e20, ymax = -1e20, zmax = -1e20;
  int IsEmpty() const { return xmax == -1e20 ? 1 : 0; }
  void Add(const Punkt3D& p);
};

// Measures instead of drawing: every object draws itself into the box as it
// would on the screen, through the 3D stages, which add their points. No
// clip stage runs; the box is in the coordinates of combined.
class VisitorExtent : public VisitorGraf {
 public:
  explicit VisitorExtent(int32_t withAttributeTexts);

  int32_t IsLayerVisible(int32_t) override { return 1; }
  int32_t IsViewVisible(int32_t) override { return 1; }
  int32_t Line3D(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) override;
  int32_t Text3D(Punkt3D frame[6], const char16_t* text, const int32_t* tags) override;
  // A formatted text: the corners of its laid-out box.
  int32_t TextBlock3D(TirkEditDocument& document, const double origin[2], const int32_t* tags) override;
  int32_t Polyline3D(int32_t count, Punkt3D* points, const int32_t* tags) override;
  int32_t Polygon3D(int32_t count, Punkt3D* points, const int32_t* tags) override;
  int32_t Ellipse3D(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) override;
  int32_t EllipticArc3D(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                        const Punkt3D& v, int32_t startTag, int32_t endTag) override;
  void FillBegin() override { fillPointCount = 0; }
  void FillEndContour() override { fillPointCount = 0; }
  void FillEnd(int32_t) override {}
  void FillPoint(const Punkt3D& point) override;
  int32_t FillCircle(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v) override;
  void FillArc(const Punkt3D& centre, const Punkt3D& end, const Punkt3D& u, const Punkt3D& v) override;
  void FillBezier(const Punkt3D& a, const Punkt3D& b, const Punkt3D& c) override;
  int32_t FillPolygon3D(Punkt3D* points, int32_t count, int32_t mode) override;
  int32_t Picture3D(MPic32*, Punkt3D[4]) override { return 0; }
  int32_t QuadVisible(const Punkt3D q[4], int32_t projected) override;
  virtual int32_t ResetExtent();

  int32_t fillPointCount = 0;
  Punkt3D lastFillPoint;
  int32_t withAttributeTexts = 0;
  Box3D extent;

 private:
  void AddMapped(const Punkt3D& p);
};

// Kernel-callable extents of a list: in model coordinates, in the current
// view's coordinates (inView 1), and with attribute texts counted.
void ObjListExtent(const int32_t& list, double& xmin, double& ymin, double& zmin, double& xmax, double& ymax,
                   double& zmax);
void ObjListExtentInView(const int32_t& inView, const int32_t& list, double& xmin, double& ymin, double& zmin,
                         double& xmax, double& ymax, double& zmax);
void ObjListExtentWithTexts(const int32_t& list, double& xmin, double& ymin, double& zmin, double& xmax, double& ymax,
                            double& zmax);
