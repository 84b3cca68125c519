#include "polyclip/EdgeGeometry.h"

#include <algorithm>
#include <cmath>

namespace vovu {

double SweepAngle(const Pt& a, const Pt& c, const Pt& b, bool cw) {
  double alpha = std::atan2(a.y - c.y, a.x - c.x);
  double beta = std::atan2(b.y - c.y, b.x - c.x);
  double from = cw ? beta : alpha;
  double to = cw ? alpha : beta;
  if (from > to) to += kTwoPi;
  return to - from;
}

double SignedAngle(const Pt& a, const Pt& p, const Pt& b) {
  double alpha = std::atan2(a.y - p.y, a.x - p.x);
  double beta = std::atan2(b.y - p.y, b.x - p.x);
  if (alpha > beta) beta += kTwoPi;
  double d = beta - alpha;
  if (d > kPi) d -= kTwoPi;
  return d;
}

bool OnArc(const CSG_PointStore& ps, const CSG_Edge& arc, const Pt& p) {
  if (arc.start() == arc.end()) return true;
  const Pt& s = ps.PointAt(arc.start());
  const Pt& c = ps.PointAt(arc.centre());
  const Pt& e = ps.PointAt(arc.end());
  return SweepAngle(s, c, e, arc.clockwise()) >= SweepAngle(s, c, p, arc.clockwise());
}

double EdgeParameter(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& p) {
  if (e.kind == kSegment) {
    const Pt& s = ps.PointAt(e.start());
    const Pt& t = ps.PointAt(e.end());
    return (p.y - s.y) / (t.y - s.y);
  }
  if (e.kind == kArc) {
    const Pt& c = ps.PointAt(e.centre());
    if (e.start() == e.end()) return SweepAngle(Pt{c.x, c.y - 1}, c, p, e.clockwise()) / kTwoPi;
    const Pt& s = ps.PointAt(e.start());
    return SweepAngle(s, c, p, e.clockwise()) / SweepAngle(s, c, ps.PointAt(e.end()), e.clockwise());
  }
  return 0;
}

double ArcXAtY(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& s, const Pt& t, double y) {
  const Pt& c = ps.PointAt(e.centre());
  double r2 = (s.x - c.x) * (s.x - c.x) + (s.y - c.y) * (s.y - c.y);
  double b = r2 - (y - c.y) * (y - c.y);
  if (!(b >= 0)) {
    // Points merged within the tolerance may lift an arc's end a rounding
    // step above or below its circle; that far the extreme point stands.
    if (!(std::fabs(y - c.y) <= std::sqrt(r2) + kEps)) Fail(3);
    b = 0;
  }
  double w = std::sqrt(b);
  return c.x > (s.x + t.x) / 2 ? c.x - w : c.x + w;
}

double ArcXAtYClamped(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& s, const Pt& t, double y) {
  const Pt& c = ps.PointAt(e.centre());
  double r2 = (s.x - c.x) * (s.x - c.x) + (s.y - c.y) * (s.y - c.y);
  double w = std::sqrt(std::max(0.0, r2 - (y - c.y) * (y - c.y)));
  return c.x > (s.x + t.x) / 2 ? c.x - w : c.x + w;
}

double EdgeDistance(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& p) {
  const Pt& s = ps.PointAt(e.start());
  if (e.kind == kSegment) {
    const Pt& t = ps.PointAt(e.end());
    double dx = t.x - s.x, dy = t.y - s.y;
    double u = ((p.x - s.x) * dx + (p.y - s.y) * dy) / (dx * dx + dy * dy);
    if (!(u >= 0 && u <= 1)) return kFarSegment;
    double fx = s.x + u * dx, fy = s.y + u * dy;
    double d = std::hypot(p.x - fx, p.y - fy);
    double cr = Cross(dx, dy, p.x - s.x, p.y - s.y);
    return cr > 0 ? d : (cr < 0 ? -d : 0.0);
  }
  if (e.kind == kArc) {
    if (!OnArc(ps, e, p)) return kFarArc;
    const Pt& c = ps.PointAt(e.centre());
    return std::hypot(p.x - c.x, p.y - c.y) - std::hypot(s.x - c.x, s.y - c.y);
  }
  return 0;
}

bool NearEdge(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& p, double tol) {
  if (e.kind == kSegment) {
    const Pt& s = ps.PointAt(e.start());
    const Pt& t = ps.PointAt(e.end());
    double dx = t.x - s.x, dy = t.y - s.y;
    double u = ((p.x - s.x) * dx + (p.y - s.y) * dy) / (dx * dx + dy * dy);
    if (!(u >= 0 && u <= 1)) return std::fabs(kFarSegment) < tol;
    double ex = p.x - (s.x + u * dx), ey = p.y - (s.y + u * dy);
    // Twice the tolerance squared: the root (within an ulp or two) is
    // surely beyond the tolerance. A zero cross product gives distance 0.
    if (ex * ex + ey * ey > 4 * tol * tol && Cross(dx, dy, p.x - s.x, p.y - s.y) != 0) return false;
  }
  return std::fabs(EdgeDistance(ps, e, p)) < tol;
}

double AreaTerm(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& o) {
  const Pt& s = ps.PointAt(e.start());
  const Pt& t = ps.PointAt(e.end());
  double chord = Cross(s.x - o.x, s.y - o.y, t.x - o.x, t.y - o.y) / 2;
  if (e.kind != kArc) return chord;
  const Pt& c = ps.PointAt(e.centre());
  double r2 = (s.x - c.x) * (s.x - c.x) + (s.y - c.y) * (s.y - c.y);
  double sector = SweepAngle(s, c, t, e.clockwise()) * r2 / 2;
  double sigma = e.clockwise() ? -1.0 : 1.0;
  return chord + sigma * sector - Cross(s.x - c.x, s.y - c.y, t.x - c.x, t.y - c.y) / 2;
}

bool InCircularSegment(const CSG_PointStore& ps, const CSG_Edge& arc, const Pt& p) {
  const Pt& c = ps.PointAt(arc.centre());
  Pt s = ps.PointAt(arc.start());
  Pt e = ps.PointAt(arc.end());
  if (arc.clockwise()) std::swap(s, e);
  double dp = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
  double ds = (s.x - c.x) * (s.x - c.x) + (s.y - c.y) * (s.y - c.y);
  if (dp > ds) return false;
  return Cross(s.x - e.x, s.y - e.y, p.x - e.x, p.y - e.y) >= 0;
}

bool ContainsPoint(const CSG_PointStore& ps, const std::vector<CSG_Edge>& edges, const Pt& p) {
  if (edges.size() == 1 && edges[0].kind == kArc) {
    const Pt& c = ps.PointAt(edges[0].centre());
    const Pt& s = ps.PointAt(edges[0].start());
    double dp = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
    double ds = (s.x - c.x) * (s.x - c.x) + (s.y - c.y) * (s.y - c.y);
    return dp <= ds;
  }
  double sum = 0;
  for (const CSG_Edge& e : edges) {
    double term = SignedAngle(ps.PointAt(e.start()), p, ps.PointAt(e.end()));
    if (e.kind == kArc && term < 0 && InCircularSegment(ps, e, p)) term += kTwoPi;
    sum += term;
  }
  if (std::fabs(sum) > kContainTol && std::fabs(sum - kTwoPi) > kContainTol) Fail(3);
  return sum > kPi;
}

Box ArcEdgeBox(const CSG_PointStore& ps, const CSG_Edge& e) {
  Box b = EndBox(ps, e);
  const Pt& c = ps.PointAt(e.centre());
  const Pt& s = ps.PointAt(e.start());
  double r = std::hypot(s.x - c.x, s.y - c.y);
  const Pt extremes[4] = {{c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, {c.x, c.y - r}};
  for (const Pt& q : extremes) {
    if (OnArc(ps, e, q)) {
      b.x0 = std::min(b.x0, q.x);
      b.y0 = std::min(b.y0, q.y);
      b.x1 = std::max(b.x1, q.x);
      b.y1 = std::max(b.y1, q.y);
    }
  }
  return b;
}

}  // namespace vovu
