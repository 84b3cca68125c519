#include "geom/Box.h"

#include <algorithm>

Box::Box(double x1, double y1, double x2, double y2)
    : xmin(std::min(x1, x2)), ymin(std::min(y1, y2)), xmax(std::max(x1, x2)), ymax(std::max(y1, y2)) {}

Box::Box(const Vektor2& a, const Vektor2& b) : Box(a.x, a.y, b.x, b.y) {}

void Box::Extend(double x, double y) {
  xmin = std::min(xmin, x);
  ymin = std::min(ymin, y);
  xmax = std::max(xmax, x);
  ymax = std::max(ymax, y);
}

void Box::SetEmpty() {
  xmin = ymin = kEmptyMin;
  xmax = ymax = kEmptyMax;
}

void BoxUnion(Box& box, const Box& other) {
  box.xmin = std::min(box.xmin, other.xmin);
  box.ymin = std::min(box.ymin, other.ymin);
  box.xmax = std::max(box.xmax, other.xmax);
  box.ymax = std::max(box.ymax, other.ymax);
}

void ArcBox2D(Box& out, const Vektor2& centre, const Vektor2& a, const Vektor2& b) {
  const double r = Vektor2Distance(centre, a);
  out = Box(a, b);
  const Vektor2 axis[4] = {
      {centre.x + r, centre.y}, {centre.x, centre.y + r}, {centre.x - r, centre.y}, {centre.x, centre.y - r}};
  // The counter-clockwise arc lies right of its chord a->b.
  for (const Vektor2& p : axis)
    if (Vektor2SideTol(p, a, b) != 1) out.Extend(p);
}
