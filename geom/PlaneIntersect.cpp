#include "geom/PlaneIntersect.h"

#include "geom/Punkt3D.h"

#include <cmath>
#include <utility>

int SolveQuadratic(double a, double b, double c, double& t1, double& t2) {
  if (a != 0.0) {
    const double e = -b / (2.0 * a);
    const double d = e * e - c / a;
    if (d > 0.0) {
      const double w = std::sqrt(d);
      t1 = e + w;
      t2 = e - w;
      return 2;
    }
    if (d == 0.0) {
      t1 = e;
      return 1;
    }
    return 0;
  }
  if (b != 0.0) {
    t1 = -c / b;
    return 1;
  }
  return 0;
}

int IntersectLinesVektor2(const Vektor2& a, const Vektor2& b, const Vektor2& c, const Vektor2& d, Vektor2& out,
                          int flags) {
  const Vektor2 d1 = Vektor2Sub(b, a);
  const Vektor2 d2 = Vektor2Sub(c, d);
  const double det = Vektor2Cross(d1, d2);
  if (NearlyEqual(det, 0.0)) return 0;
  const Vektor2 w = Vektor2Sub(c, a);
  const double s = Vektor2Cross(w, d2) / det;
  const double u = Vektor2Cross(d1, w) / det;
  out = Vektor2Add(a, Vektor2Scaled(d1, s));
  if ((flags & 1) && (s < 0.0 || s > 1.0)) return 0;
  if ((flags & 2) && (u < 0.0 || u > 1.0)) return 0;
  return 1;
}

int IntersectLineCircle(const Vektor2& a, const Vektor2& b, const Vektor2& centre, double radius, Vektor2& p1,
                        Vektor2& p2, int flags) {
  const Vektor2 d = Vektor2Sub(b, a);
  const Vektor2 w = Vektor2Sub(a, centre);
  double t1 = 0.0, t2 = 0.0;
  const int n = SolveQuadratic(Vektor2Dot(d, d), 2.0 * Vektor2Dot(w, d), Vektor2Dot(w, w) - radius * radius, t1, t2);
  if (n >= 1) p1 = Vektor2Add(a, Vektor2Scaled(d, t1));
  if (n >= 2) p2 = Vektor2Add(a, Vektor2Scaled(d, t2));
  if (!(flags & 1)) return n;
  const bool in1 = n >= 1 && t1 >= 0.0 && t1 <= 1.0;
  const bool in2 = n >= 2 && t2 >= 0.0 && t2 <= 1.0;
  if (in1 && in2) return 2;
  if (in1) return 1;
  if (in2) {
    p1 = p2;
    return 1;
  }
  return 0;
}

namespace {

// A point q is off the counter-clockwise arc s->e when it lies strictly left
// of the chord and is neither end; equal ends (cross product 0) keep all.
bool OffArc(const Vektor2& s, const Vektor2& e, const Vektor2& q) {
  const double c = Vektor2Cross(Vektor2Sub(s, e), Vektor2Sub(q, e));
  return c < 0.0 && !Vektor2Equal(q, s) && !Vektor2Equal(q, e);
}

}  // namespace

void RestrictToArc2D(const Vektor2& s, const Vektor2& e, Vektor2& q1, Vektor2& q2, int& count) {
  if (count >= 2 && OffArc(s, e, q2)) count = 1;
  if (count >= 1 && OffArc(s, e, q1)) {
    if (count == 2) q1 = q2;
    --count;
  }
}

void IntersectArcs2D(const Vektor2& c1, const Vektor2& s1, const Vektor2& e1, const Vektor2& c2, const Vektor2& s2,
                     const Vektor2& e2, Vektor2& q1, Vektor2& q2, int& count) {
  q1 = q2 = e1;
  count = 0;
  if (NearlyEqual(c1.x, c2.x) && NearlyEqual(c1.y, c2.y)) return;
  const double r1 = Vektor2Distance(c1, s1);
  const double r2 = Vektor2Distance(c2, s2);
  const double d = Vektor2Distance(c1, c2);
  const double outer = r1 + r2;
  const double inner = std::fabs(r1 - r2);
  const bool touching = NearlyEqual(d, outer) || NearlyEqual(d, inner);
  if (!touching && (d > outer || d < inner)) return;
  // Along the centre line from c1: distance a to the chord of the crossings,
  // half chord h. Concentric circles were excluded, so d > 1e-6.
  const Vektor2 u = Vektor2Divided(Vektor2Sub(c2, c1), d);
  const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  const Vektor2 foot = Vektor2Add(c1, Vektor2Scaled(u, a));
  if (touching) {
    q1 = q2 = foot;
    count = 1;
  } else {
    const double hh = r1 * r1 - a * a;
    const double h = hh > 0.0 ? std::sqrt(hh) : 0.0;
    const Vektor2 n = Vektor2PerpLeft(u);
    Vektor2 pa = Vektor2Add(foot, Vektor2Scaled(n, h));
    Vektor2 pb = Vektor2Sub(foot, Vektor2Scaled(n, h));
    // The first point is the one with the larger y (then the larger x).
    if (pb.y > pa.y + kKoordTol || (NearlyEqual(pa.y, pb.y) && pb.x > pa.x)) std::swap(pa, pb);
    q1 = pa;
    q2 = pb;
    count = 2;
  }
  RestrictToArc2D(s1, e1, q1, q2, count);
  RestrictToArc2D(s2, e2, q1, q2, count);
}

int IntersectCircles(const Vektor2& c1, double r1, const Vektor2& c2, double r2, Vektor2& p1, Vektor2& p2) {
  const Vektor2 s1{c1.x + r1, c1.y};
  const Vektor2 s2{c2.x + r2, c2.y};
  int count = 0;
  IntersectArcs2D(c1, s1, s1, c2, s2, s2, p1, p2, count);
  return count;
}

namespace {

int OutCode(double x, double y, const Box& box) {
  int code = 0;
  if (x < box.xmin)
    code = 1;
  else if (x > box.xmax)
    code = 2;
  if (y < box.ymin)
    code |= 4;
  else if (y > box.ymax)
    code |= 8;
  return code;
}

}  // namespace

int ClipSegmentToBoxXY(double& x1, double& y1, double& x2, double& y2, const Box& box) {
  int c1 = OutCode(x1, y1, box);
  int c2 = OutCode(x2, y2, box);
  bool moved1 = false, moved2 = false;
  // Each step puts one end on a boundary; a handful always suffices, the cap
  // only guards against values that are not numbers.
  for (int guard = 0; (c1 | c2) != 0; ++guard) {
    if ((c1 & c2) != 0 || guard > 8) return 0;
    const bool first = c1 != 0;
    const int c = first ? c1 : c2;
    double x = 0.0, y = 0.0;
    if (c & 1) {
      x = box.xmin;
      y = y1 + (y2 - y1) * (box.xmin - x1) / (x2 - x1);
    } else if (c & 2) {
      x = box.xmax;
      y = y1 + (y2 - y1) * (box.xmax - x1) / (x2 - x1);
    } else if (c & 8) {
      y = box.ymax;
      x = x1 + (x2 - x1) * (box.ymax - y1) / (y2 - y1);
    } else {
      y = box.ymin;
      x = x1 + (x2 - x1) * (box.ymin - y1) / (y2 - y1);
    }
    if (first) {
      x1 = x;
      y1 = y;
      c1 = OutCode(x1, y1, box);
      moved1 = true;
    } else {
      x2 = x;
      y2 = y;
      c2 = OutCode(x2, y2, box);
      moved2 = true;
    }
  }
  return 1 + (moved1 ? 2 : 0) + (moved2 ? 4 : 0);
}

int ClipSegmentToBox(Vektor2& a, Vektor2& b, const Box& box) { return ClipSegmentToBoxXY(a.x, a.y, b.x, b.y, box); }

int Kreismittelpunkt3P(const Vektor2& a, const Vektor2& b, const Vektor2& c, Vektor2& centre) {
  const Vektor2 u = Vektor2Sub(b, a);
  const Vektor2 w = Vektor2Sub(c, a);
  if (IsZero(u.x) && IsZero(u.y)) {
    centre = {(a.x + c.x) / 2.0, (a.y + c.y) / 2.0};
    return 1;
  }
  if (IsZero(w.x) && IsZero(w.y)) {
    centre = {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    return 1;
  }
  const double g = Vektor2Cross(u, w);
  if (IsZero(g)) return 0;
  const double k = a.x * a.x + a.y * a.y;
  const double l = (b.x * b.x + b.y * b.y - k) / 2.0;
  const double h = (c.x * c.x + c.y * c.y - k) / 2.0;
  centre = {(l * w.y - h * u.y) / g, (h * u.x - l * w.x) / g};
  return 1;
}

int ClipSegmentToRight(Vektor2& a, Vektor2& b, const Vektor2& p, const Vektor2& q) {
  const bool aRight = Vektor2Side(a, p, q) < 0;
  const bool bRight = Vektor2Side(b, p, q) < 0;
  if (aRight && bRight) return 1;
  if (!aRight && !bRight) return 0;
  Vektor2 x;
  if (!IntersectLinesVektor2(a, b, p, q, x, 0)) return 0;
  (aRight ? b : a) = x;
  return 1;
}

namespace {

// The two points where the unbounded line p->q cuts the circle, ordered
// along p->q by the coordinate in which the line runs farther; false unless
// there are two.
bool CutCircleAlong(const Vektor2& centre, double r, const Vektor2& p, const Vektor2& q, Vektor2& x1, Vektor2& x2) {
  if (IntersectLineCircle(p, q, centre, r, x1, x2, 0) != 2) return false;
  const Vektor2 d = Vektor2Sub(q, p);
  const bool byX = std::fabs(d.x) >= std::fabs(d.y);
  const double t1 = byX ? x1.x * d.x : x1.y * d.y;
  const double t2 = byX ? x2.x * d.x : x2.y * d.y;
  if (t2 < t1) std::swap(x1, x2);
  return true;
}

// Counter-clockwise angle from direction a to direction b about c, in [0, 2 pi).
double SweepCcw(const Vektor2& c, const Vektor2& a, const Vektor2& b) {
  constexpr double kTwoPi = 6.283185307179586;
  double t = std::atan2(b.y - c.y, b.x - c.x) - std::atan2(a.y - c.y, a.x - c.x);
  while (t < 0.0) t += kTwoPi;
  while (t >= kTwoPi) t -= kTwoPi;
  return t;
}

}  // namespace

int ClipCircleToRight(const Vektor2& centre, const Vektor2& pointOnCircle, const Vektor2& p, const Vektor2& q,
                      Vektor2& out1, Vektor2& out2) {
  const double r = Vektor2Distance(pointOnCircle, centre);
  if (r < 1e-6 || !CutCircleAlong(centre, r, p, q, out1, out2)) return Vektor2Side(centre, p, q) < 0 ? 1 : 0;
  return 2;
}

int ClipArcToRight(const Vektor2& centre, const Vektor2& start, const Vektor2& end, const Vektor2& p,
                   const Vektor2& q, Vektor2& piece1Start, Vektor2& piece1End, Vektor2& piece2Start,
                   Vektor2& piece2End) {
  const double r = Vektor2Distance(start, centre);
  if (Vektor2Equal(start, end) || r < 1e-6) return Vektor2Side(start, p, q) < 0 ? 1 : 0;
  Vektor2 x1, x2;
  if (!CutCircleAlong(centre, r, p, q, x1, x2)) return Vektor2Side(centre, p, q) < 0 ? 1 : 0;
  // Angles counter-clockwise from the arc's start; the right part of the
  // circle is the counter-clockwise arc x1 -> x2.
  const double sweep = SweepCcw(centre, start, end);
  double a1 = Vektor2Equal(x1, start) ? 0.0 : SweepCcw(centre, start, x1);
  double a2 = Vektor2Equal(x2, start) ? 0.0 : SweepCcw(centre, start, x2);
  if (Vektor2Equal(x1, end)) a1 = sweep;
  if (Vektor2Equal(x2, end)) a2 = sweep;
  // Where the start lies: on the right part when x2 comes before x1 going
  // counter-clockwise from the start (or the start is x1 itself).
  const bool startRight = a2 < a1 || (a1 == 0.0 && a2 > 0.0);
  if (startRight) {
    // Right from the start up to x2, then left up to x1, then right again.
    if (a2 >= sweep) return 1;
    if (a1 >= sweep) {
      piece1Start = start;
      piece1End = x2;
      return a2 > 0.0 ? 2 : 0;
    }
    if (a2 <= 0.0) {
      piece1Start = x1;
      piece1End = end;
      return 2;
    }
    piece1Start = start;
    piece1End = x2;
    piece2Start = x1;
    piece2End = end;
    return 3;
  }
  // Left from the start up to x1, then right up to x2.
  if (a1 >= sweep) return 0;
  piece1Start = x1;
  piece1End = a2 >= sweep ? end : x2;
  return 2;
}
