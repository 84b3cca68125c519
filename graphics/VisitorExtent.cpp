#include "graphics/VisitorExtent.h"
#include "graphics/formattedtext/TextLayout.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double Angle0To2Pi(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// Angles of the ellipse c + u cos t + v sin t where its plan tangent is
// parallel to the x or the y axis.
void ExtremeAngles(const Punkt3D& u, const Punkt3D& v, double t[4]) {
  t[0] = Angle0To2Pi(std::atan2(v.x, u.x));
  t[1] = Angle0To2Pi(t[0] + std::numbers::pi);
  t[2] = Angle0To2Pi(std::atan2(v.y, u.y));
  t[3] = Angle0To2Pi(t[2] + std::numbers::pi);
}

// The angle of a point in the frame of the axes (0 for a degenerate frame).
double FrameAngle(const Punkt3D& c, const Punkt3D& u, const Punkt3D& v, const Punkt3D& p) {
  const double det = u.x * v.y - v.x * u.y;
  if (std::fabs(det) <= 1e-12) return 0.0;
  const double dx = p.x - c.x, dy = p.y - c.y;
  return Angle0To2Pi(std::atan2((u.x * dy - u.y * dx) / det, (v.y * dx - v.x * dy) / det));
}

}  // namespace

void Box3D::Add(const Punkt3D& p) {
  xmin = std::min(xmin, p.x);
  ymin = std::min(ymin, p.y);
  zmin = std::min(zmin, p.z);
  xmax = std::max(xmax, p.x);
  ymax = std::max(ymax, p.y);
  zmax = std::max(zmax, p.z);
}

VisitorExtent::VisitorExtent(int32_t withTexts) {
  visitorKind = 5;
  withAttributeTexts = withTexts;
  ResetExtent();
}

int32_t VisitorExtent::ResetExtent() {
  VisitorGraf::Reset();
  extent = Box3D();
  displayOptions = {1, 0, 0, 1, 0, 1, withAttributeTexts, withAttributeTexts, 0};
  drawPass = 2;
  return 1;
}

void VisitorExtent::AddMapped(const Punkt3D& p) {
  if (transformKind == 0) return extent.Add(p);
  Punkt3D q;
  combined.TransformPunkt(p, q);
  extent.Add(q);
}

int32_t VisitorExtent::Line3D(const Punkt3D& a, const Punkt3D& b, int32_t, int32_t) {
  AddMapped(a);
  AddMapped(b);
  return 1;
}

int32_t VisitorExtent::TextBlock3D(TirkEditDocument& document, const double[2], const int32_t*) {
  int32_t r[4];
  if (!TextBounds(document, true, r, false)) return 0;
  AddMapped(Punkt3D(r[0], r[1], 0));
  AddMapped(Punkt3D(r[2], r[1], 0));
  AddMapped(Punkt3D(r[2], r[3], 0));
  AddMapped(Punkt3D(r[0], r[3], 0));
  return 1;
}

int32_t VisitorExtent::Text3D(Punkt3D frame[6], const char16_t*, const int32_t*) {
  for (int i = 0; i < 4; ++i) AddMapped(frame[i]);
  return 1;
}

int32_t VisitorExtent::Polyline3D(int32_t count, Punkt3D* points, const int32_t*) {
  for (int32_t i = 0; i < count; ++i) AddMapped(points[i]);
  return 1;
}

int32_t VisitorExtent::Polygon3D(int32_t count, Punkt3D* points, const int32_t* tags) {
  return Polyline3D(count, points, tags);
}

int32_t VisitorExtent::Ellipse3D(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t) {
  Punkt3D c = centre, a = u, b = v;
  if (transformKind != 0) TransformFrame(centre, u, v, c, a, b);
  double t[4];
  ExtremeAngles(a, b, t);
  for (double angle : t) {
    const Punkt3D p = c + a * std::cos(angle) + b * std::sin(angle);
    extent.Add({p.x, p.y, c.z});
  }
  return 1;
}

int32_t VisitorExtent::EllipticArc3D(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end,
                                     const Punkt3D& u, const Punkt3D& v, int32_t, int32_t) {
  Punkt3D c = centre, s = start, e = end, a = u, b = v;
  if (transformKind != 0) {
    TransformFrame(centre, u, v, c, a, b);
    combined.TransformPunkt(start, s);
    combined.TransformPunkt(end, e);
  }
  const double a0 = FrameAngle(c, a, b, s);
  double sweep = Angle0To2Pi(FrameAngle(c, a, b, e) - a0);
  if (sweep == 0.0) sweep = kTwoPi;
  double t[4];
  ExtremeAngles(a, b, t);
  for (double angle : t) {
    if (Angle0To2Pi(angle - a0) > sweep) continue;
    const Punkt3D p = c + a * std::cos(angle) + b * std::sin(angle);
    extent.Add({p.x, p.y, c.z});
  }
  extent.Add(s);
  extent.Add(e);
  return 1;
}

void VisitorExtent::FillPoint(const Punkt3D& point) {
  AddMapped(point);
  ++fillPointCount;
  lastFillPoint = point;
}

int32_t VisitorExtent::FillCircle(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v) {
  return Ellipse3D(centre, u, v, 0);
}

void VisitorExtent::FillArc(const Punkt3D& centre, const Punkt3D& end, const Punkt3D& u, const Punkt3D& v) {
  EllipticArc3D(centre, lastFillPoint, end, u, v, 0, 0);
  lastFillPoint = end;
  ++fillPointCount;
}

void VisitorExtent::FillBezier(const Punkt3D& a, const Punkt3D& b, const Punkt3D& c) {
  AddMapped(a);
  AddMapped(b);
  AddMapped(c);
  lastFillPoint = c;
  ++fillPointCount;
}

int32_t VisitorExtent::FillPolygon3D(Punkt3D* points, int32_t count, int32_t) {
  return Polygon3D(count, points, nullptr);
}

int32_t VisitorExtent::QuadVisible(const Punkt3D q[4], int32_t) {
  for (int i = 0; i < 4; ++i) AddMapped(q[i]);
  return 0;
}

namespace {

void RunExtent(VisitorExtent& v, int32_t list, double& xmin, double& ymin, double& zmin, double& xmax, double& ymax,
               double& zmax) {
  v.VisitList(list, 0);
  xmin = v.extent.xmin;
  ymin = v.extent.ymin;
  zmin = v.extent.zmin;
  xmax = v.extent.xmax;
  ymax = v.extent.ymax;
  zmax = v.extent.zmax;
}

}  // namespace

void ObjListExtent(const int32_t& list, double& xmin, double& ymin, double& zmin, double& xmax, double& ymax,
                   double& zmax) {
  VisitorExtent v(0);
  RunExtent(v, list, xmin, ymin, zmin, xmax, ymax, zmax);
}

void ObjListExtentInView(const int32_t& inView, const int32_t& list, double& xmin, double& ymin, double& zmin,
                         double& xmax, double& ymax, double& zmax) {
  VisitorExtent v(0);
  if (inView == 1) v.LoadViewMatrices();
  RunExtent(v, list, xmin, ymin, zmin, xmax, ymax, zmax);
}

void ObjListExtentWithTexts(const int32_t& list, double& xmin, double& ymin, double& zmin, double& xmax, double& ymax,
                            double& zmax) {
  VisitorExtent v(1);
  RunExtent(v, list, xmin, ymin, zmin, xmax, ymax, zmax);
}
