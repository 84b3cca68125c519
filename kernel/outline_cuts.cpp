#include "kernel/outline_cuts.h"

#include "geom/EllipsePoints.h"
#include "geom/PlaneIntersect.h"
#include "geom/UmrissIterator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Counter-clockwise angle from the direction of a to that of b, in [0, 2 pi).
double Ccw(const Vektor2& a, const Vektor2& b) {
  double t = std::atan2(Vektor2Cross(a, b), Vektor2Dot(a, b));
  if (t < 0.0) t += kTwoPi;
  return t;
}

// Whether x lies on the arc from p to q about c (ends included).
bool OnArcPart(const Vektor2& c, const Vektor2& p, const Vektor2& q, int32_t ccw, const Vektor2& x) {
  if (Vektor2Equal(x, p) || Vektor2Equal(x, q)) return true;
  const Vektor2 vp = Vektor2Sub(p, c), vq = Vektor2Sub(q, c), vx = Vektor2Sub(x, c);
  double sweep = ccw ? Ccw(vp, vq) : Ccw(vq, vp);
  if (sweep == 0.0) sweep = kTwoPi;
  return (ccw ? Ccw(vp, vx) : Ccw(vx, vp)) <= sweep;
}

}  // namespace

int32_t USchnittKreisbogen::Cut(const Vektor2& centre, const Vektor2& start, const Vektor2& end, int32_t ccw) {
  centre_ = centre;
  start_ = start;
  end_ = end;
  ccw_ = ccw;
  radius_ = Vektor2Distance(start, centre);
  Vektor2 p;
  int32_t kind = 0;
  if (iterator->NextContour2D(p, kind) == 0) return 0;
  while (iterator->NextSegmentClosing(kind) != 0) {
    Vektor2 q, c, a, b;
    switch (kind) {
      case 1:
        iterator->GetEnd2D(q);
        LineCut(p, q);
        break;
      case 2:
      case 4:
        iterator->GetArc2D(q, c);
        ArcCut(p, q, c, kind == 2);
        break;
      case 8:
        iterator->GetCurve2D(q, c, a, b);
        EllipticCut(p, q, c, a, b);
        break;
      default:
        continue;
    }
    p = q;
  }
  return 1;
}

void USchnittKreisbogen::LineCut(const Vektor2& p, const Vektor2& q) {
  Vektor2 x1, x2;
  const int n = IntersectLineCircle(p, q, centre_, radius_, x1, x2, 1);
  if (n >= 1) AddResult(x1);
  if (n >= 2) AddResult(x2);
}

void USchnittKreisbogen::ArcCut(const Vektor2& p, const Vektor2& q, const Vektor2& centre, int32_t ccw) {
  Vektor2 x1, x2;
  const int n = IntersectCircles(centre_, radius_, centre, Vektor2Distance(p, centre), x1, x2);
  if (n >= 1 && OnArcPart(centre, p, q, ccw, x1)) AddResult(x1);
  if (n >= 2 && OnArcPart(centre, p, q, ccw, x2)) AddResult(x2);
}

// Elliptic arcs have no closed-form cut with a circle: the sign changes of
// the squared distance to the centre are found on a fine parameter grid and
// refined by bisection.
void USchnittKreisbogen::EllipticCut(const Vektor2& p, const Vektor2& q, const Vektor2& centre, const Vektor2& a,
                                    const Vektor2& b) {
  if (std::fabs(Vektor2Cross(a, b)) < 1e-12) return;
  const auto at = [&](double t) { return EllipsePointAt(centre, a, b, t); };
  const double r2 = radius_ * radius_;
  const auto f = [&](double t) {
    const Vektor2 v = at(t);
    const double dx = v.x - centre_.x, dy = v.y - centre_.y;
    return dx * dx + dy * dy - r2;
  };
  const double t0 = EllipseParameter(centre, a, b, p);
  const double sweep = EllipseArcSweep(centre, a, b, p, q);
  constexpr int kSteps = 256;
  double ta = t0, fa = f(ta);
  if (fa == 0.0) AddResult(p);
  for (int k = 1; k <= kSteps; ++k) {
    const double tb = t0 + sweep * k / kSteps;
    const double fb = f(tb);
    if (fb == 0.0) {
      AddResult(k == kSteps ? q : at(tb));
    } else if ((fa < 0.0) != (fb < 0.0) && fa != 0.0) {
      double lo = ta, hi = tb, flo = fa;
      for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        const double fm = f(mid);
        if ((fm < 0.0) == (flo < 0.0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      AddResult(at(0.5 * (lo + hi)));
    }
    ta = tb;
    fa = fb;
  }
}

double USchnittKreisbogen::AlongArc(const Vektor2& p) const {
  if (Vektor2Equal(p, start_)) return 0.0;
  const Vektor2 vs = Vektor2Sub(start_, centre_), vp = Vektor2Sub(p, centre_);
  return ccw_ ? Ccw(vs, vp) : Ccw(vp, vs);
}

void USchnittKreisbogen::SortAlongArc() {
  struct Keyed {
    double t;
    Vektor2 p;
  };
  Vektor2* results = nullptr;
  int32_t count = 0;
  GetResults(results, count);
  Keyed keyed[kMaxResults];
  for (int32_t i = 0; i < count; ++i) keyed[i] = {AlongArc(results[i]), results[i]};
  std::sort(keyed, keyed + count, [](const Keyed& l, const Keyed& r) { return l.t < r.t; });
  int32_t kept = count;
  if (!Vektor2Equal(start_, end_)) {
    const double te = Vektor2Equal(end_, start_) ? 0.0 : AlongArc(end_);
    while (kept > 0 && keyed[kept - 1].t > te && !Vektor2Equal(keyed[kept - 1].p, end_)) --kept;
  }
  for (int32_t i = 0; i < kept; ++i) results[i] = keyed[i].p;
  KeepResults(kept);
}
