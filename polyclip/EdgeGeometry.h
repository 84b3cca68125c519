#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "polyclip/CSG_Edge.h"
#include "polyclip/CSG_PointStore.h"

namespace vovu {

// Geometry on edges in working coordinates; ps resolves the handles.
double SweepAngle(const Pt& a, const Pt& c, const Pt& b, bool cw);
double SignedAngle(const Pt& a, const Pt& p, const Pt& b);
bool OnArc(const CSG_PointStore& ps, const CSG_Edge& arc, const Pt& p);
double EdgeParameter(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& p);
// The arc parts of XAtY and XAtYClamped, out of line.
double ArcXAtY(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& s, const Pt& t, double y);
double ArcXAtYClamped(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& s, const Pt& t, double y);

// Inline: the sweep asks for it on every comparison.
inline double XAtY(const CSG_PointStore& ps, const CSG_Edge& e, double y) {
  const Pt& s = ps.PointAt(e.start());
  const Pt& t = ps.PointAt(e.end());
  if (std::fabs(s.y - t.y) < kHorizontalTol) return std::min(s.x, t.x);
  if (e.kind == kSegment) {
    if (t.y == s.y) return std::min(s.x, t.x);
    return s.x + (y - s.y) * (t.x - s.x) / (t.y - s.y);
  }
  if (e.kind == kArc) return ArcXAtY(ps, e, s, t, y);
  return 0;
}

// As XAtY, but an arc at a height off its circle gives its extreme point
// instead of failing (for locating, not for ordering the sweep).
inline double XAtYClamped(const CSG_PointStore& ps, const CSG_Edge& e, double y) {
  const Pt& s = ps.PointAt(e.start());
  const Pt& t = ps.PointAt(e.end());
  if (std::fabs(s.y - t.y) < kHorizontalTol || t.y == s.y) return std::min(s.x, t.x);
  if (e.kind != kArc) return s.x + (y - s.y) * (t.x - s.x) / (t.y - s.y);
  return ArcXAtYClamped(ps, e, s, t, y);
}
double EdgeDistance(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& p);
// Whether |EdgeDistance| < tol (tol > 0), sparing the root for a point
// plainly off a segment.
bool NearEdge(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& p, double tol);
double AreaTerm(const CSG_PointStore& ps, const CSG_Edge& e, const Pt& o);
bool InCircularSegment(const CSG_PointStore& ps, const CSG_Edge& arc, const Pt& p);
// Edges of one contour, in any order.
bool ContainsPoint(const CSG_PointStore& ps, const std::vector<CSG_Edge>& edges, const Pt& p);

// Axis-aligned box of an edge including the extremes of an arc.
struct Box {
  double x0, y0, x1, y1;
};
// Box of start and end only (the box test before intersecting). Taken in
// loops over all edges: always inlined.
[[gnu::always_inline]] inline Box EndBox(const CSG_PointStore& ps, const CSG_Edge& e) {
  const Pt& s = ps.PointAt(e.start());
  const Pt& t = ps.PointAt(e.end());
  return {std::min(s.x, t.x), std::min(s.y, t.y), std::max(s.x, t.x), std::max(s.y, t.y)};
}
// The arc part of EdgeBox, out of line.
Box ArcEdgeBox(const CSG_PointStore& ps, const CSG_Edge& e);
inline Box EdgeBox(const CSG_PointStore& ps, const CSG_Edge& e) {
  return e.kind == kArc ? ArcEdgeBox(ps, e) : EndBox(ps, e);
}

}  // namespace vovu
