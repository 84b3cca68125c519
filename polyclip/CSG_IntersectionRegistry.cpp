#include "polyclip/CSG_IntersectionRegistry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "polyclip/EdgeGeometry.h"

namespace vovu {

namespace {

// The intersections below hand each point found to out(h, p1, p2): its
// handle and its parameters on the first and the second edge.

// Both parameters to two record lists.
struct ToLists {
  std::vector<Record>& r1;
  std::vector<Record>& r2;
  void operator()(int32_t h, double p1, double p2) const {
    r1.push_back({h, p1});
    r2.push_back({h, p2});
  }
};

// The edges handed over the other way round.
template <class Out>
struct Swapped {
  Out& out;
  void operator()(int32_t h, double p1, double p2) const { out(h, p2, p1); }
};

bool InUnit(double u) { return u >= 0 && u <= 1; }

template <class Out>
void SegmentSegment(CSG_PointStore& ps, const CSG_Edge& a, const CSG_Edge& b, Out& out) {
  const Pt s1 = ps.PointAt(a.start()), e1 = ps.PointAt(a.end());
  const Pt s2 = ps.PointAt(b.start()), e2 = ps.PointAt(b.end());
  double d1x = e1.x - s1.x, d1y = e1.y - s1.y;
  double d2x = e2.x - s2.x, d2y = e2.y - s2.y;
  double m = Cross(d1x, d1y, d2x, d2y);
  double n = Cross(d2x, d2y, s1.x - s2.x, s1.y - s2.y);
  if (std::fabs(m) < kEps) {
    if (!(std::fabs(n) < kEps)) return;
    double us2 = (s2.y - s1.y) / (e1.y - s1.y);
    double ue2 = (e2.y - s1.y) / (e1.y - s1.y);
    double vs1 = (s1.y - s2.y) / (e2.y - s2.y);
    double ve1 = (e1.y - s2.y) / (e2.y - s2.y);
    if (InUnit(us2)) out(b.start(), us2, 0.0);
    if (InUnit(ue2)) out(b.end(), ue2, 1.0);
    if (InUnit(vs1)) out(a.start(), 0.0, vs1);
    if (InUnit(ve1)) out(a.end(), 1.0, ve1);
    return;
  }
  double u = Quotient(n, m);
  if (u < 0 || u > 1) return;
  double px = s1.x + u * d1x, py = s1.y + u * d1y;
  double v = std::fabs(e2.y - s2.y) <= kEps ? Quotient((1 - u) * s1.x + u * e1.x - s2.x, e2.x - s2.x)
                                             : Quotient((1 - u) * s1.y + u * e1.y - s2.y, e2.y - s2.y);
  if (v < 0 || v > 1) return;
  // Mostly the two edges follow each other and meet at their shared end.
  int32_t h;
  if (px == s1.x && py == s1.y) {
    h = ps.AddPointNear(px, py, a.start());
  } else if (px == e1.x && py == e1.y) {
    h = ps.AddPointNear(px, py, a.end());
  } else if (px == s2.x && py == s2.y) {
    h = ps.AddPointNear(px, py, b.start());
  } else if (px == e2.x && py == e2.y) {
    h = ps.AddPointNear(px, py, b.end());
  } else {
    h = ps.AddPoint(px, py);
  }
  out(h, u, v);
}

template <class Out>
void SegmentArc(CSG_PointStore& ps, const CSG_Edge& seg, const CSG_Edge& arc, Out& out) {
  const Pt s = ps.PointAt(seg.start()), e = ps.PointAt(seg.end());
  const Pt c = ps.PointAt(arc.centre()), as = ps.PointAt(arc.start());
  double r2 = (as.x - c.x) * (as.x - c.x) + (as.y - c.y) * (as.y - c.y);
  double dx = e.x - s.x, dy = e.y - s.y;
  if (r2 < kEps2) return;
  double A = dx * dx + dy * dy;
  if (A < kEps) return;
  double B = 2 * (dx * (s.x - c.x) + dy * (s.y - c.y));
  double K = (s.x - c.x) * (s.x - c.x) + (s.y - c.y) * (s.y - c.y) - r2;
  double q = B / A, k = K / A;
  double D = q * q / 4 - k;
  if (D < -kEps2) return;
  auto tryAt = [&](double u) {
    if (u < 0 || u > 1) return;
    Pt p{s.x + u * dx, s.y + u * dy};
    if (!OnArc(ps, arc, p)) return;
    double pa = EdgeParameter(ps, arc, p);
    out(ps.AddPoint(p.x, p.y), u, pa);
  };
  if (D < kEps2) {
    tryAt(-q / 2);
    return;
  }
  double w = std::sqrt(D);
  tryAt(-q / 2 + w);
  tryAt(-q / 2 - w);
}

template <class Out>
void ArcArc(CSG_PointStore& ps, const CSG_Edge& a, const CSG_Edge& b, Out& out) {
  const Pt c1 = ps.PointAt(a.centre()), s1 = ps.PointAt(a.start());
  const Pt c2 = ps.PointAt(b.centre()), s2 = ps.PointAt(b.start());
  double R1 = std::hypot(s1.x - c1.x, s1.y - c1.y);
  double R2 = std::hypot(s2.x - c2.x, s2.y - c2.y);
  double delta = std::hypot(c2.x - c1.x, c2.y - c1.y);
  if (R1 + R2 < delta) return;
  auto onBoth = [&](const Pt& p) { return OnArc(ps, a, p) && OnArc(ps, b, p); };
  if (std::fabs(delta - R1 - R2) < kEps) {
    if (!(delta > 0)) return;
    Pt t{c1.x + (c2.x - c1.x) * R1 / delta, c1.y + (c2.y - c1.y) * R1 / delta};
    if (onBoth(t)) out(ps.AddPoint(t.x, t.y), EdgeParameter(ps, a, t), EdgeParameter(ps, b, t));
    return;
  }
  double d2 = delta * delta;
  double E = 2 * R1 * R1 * d2 + 2 * d2 * R2 * R2 - d2 * d2 - (R1 * R1 - R2 * R2) * (R1 * R1 - R2 * R2);
  if (E < 0) return;
  if (delta < kEps) {
    // One circle: each arc's ends that fall on the other arc, by their own handles.
    const Pt e1 = ps.PointAt(a.end()), e2 = ps.PointAt(b.end());
    if (OnArc(ps, a, s2)) out(b.start(), EdgeParameter(ps, a, s2), 0.0);
    if (OnArc(ps, a, e2)) out(b.end(), EdgeParameter(ps, a, e2), 1.0);
    if (OnArc(ps, b, s1)) out(a.start(), 0.0, EdgeParameter(ps, b, s1));
    if (OnArc(ps, b, e1)) out(a.end(), 1.0, EdgeParameter(ps, b, e1));
    return;
  }
  double theta = std::atan2(c2.y - c1.y, c2.x - c1.x);
  double ct = std::cos(theta), st = std::sin(theta);
  double along = (R1 * R1 + d2 - R2 * R2) / (2 * delta);
  double h = std::sqrt(E) * 0.5 / delta;
  Pt g{c1.x + along * ct + h * -st, c1.y + along * st + h * ct};
  Pt s{c1.x + along * ct - h * -st, c1.y + along * st - h * ct};
  if (onBoth(g)) out(ps.AddPoint(g.x, g.y), EdgeParameter(ps, a, g), EdgeParameter(ps, b, g));
  if (onBoth(s)) out(ps.AddPoint(s.x, s.y), EdgeParameter(ps, a, s), EdgeParameter(ps, b, s));
}

template <class Out>
void Intersect(CSG_PointStore& ps, const CSG_Edge& e1, const CSG_Edge& e2, Out& out, bool boxesMeet) {
  if (!boxesMeet) {
    Box b1 = EndBox(ps, e1), b2 = EndBox(ps, e2);
    if (b2.x1 < b1.x0 || b2.x0 > b1.x1 || b2.y1 < b1.y0 || b2.y0 > b1.y1) return;
  }
  if (e1.kind == kSegment && e2.kind == kSegment) {
    SegmentSegment(ps, e1, e2, out);
  } else if (e1.kind == kSegment && e2.kind == kArc) {
    SegmentArc(ps, e1, e2, out);
  } else if (e1.kind == kArc && e2.kind == kSegment) {
    Swapped<Out> back{out};
    SegmentArc(ps, e2, e1, back);
  } else if (e1.kind == kArc && e2.kind == kArc) {
    ArcArc(ps, e1, e2, out);
  }
}

}  // namespace

void IntersectEdges(CSG_PointStore& ps, const CSG_Edge& e1, const CSG_Edge& e2, std::vector<Record>& r1,
                    std::vector<Record>& r2, bool boxesMeet) {
  ToLists out{r1, r2};
  Intersect(ps, e1, e2, out, boxesMeet);
}

void CSG_IntersectionRegistry::RegisterEdges(const std::vector<const CSG_Edge*>& edges) {
  for (const CSG_Edge* e : edges) {
    if (e->id < 0) Fail(3);
    maxId_ = std::max(maxId_, e->id);
  }
  registered_ += edges.size();
  if (aside_.capacity() < 2 * registered_) aside_.reserve(4 * registered_);
}

void CSG_IntersectionRegistry::RegisterEdge(const CSG_Edge& e) {
  if (e.id < 0) Fail(3);
  maxId_ = std::max(maxId_, e.id);
  // Mostly each edge's two ends, found with its neighbours.
  ++registered_;
  if (aside_.capacity() < 2 * registered_) aside_.reserve(4 * registered_);
}

// The crossing as SegmentSegment works it out, with the values it comes to
// where the segments share the point. The numerator n of u is worked out
// as there. With s1 = e2 (the second segment before the first) it is
// p - p for p = d2x d2y, 0: u is 0 with the sign Quotient gives it, px and
// py are s1's coordinates, and the numerator of v is the very difference
// of d2 that it is divided by, so v = 1. With e1 = s2 (the first before
// the second) n is m itself, u = 1, and the numerator of v is a coordinate
// of the shared point less itself, +0: v is 0 with the sign of the
// difference it is divided by. Wherever n is not so, one of the values is
// not a finite number other than 0 as that needs, or the point comes out
// other than the shared one, nothing is recorded here.
bool CSG_IntersectionRegistry::RecordFollowing(const CSG_Edge& e1, const CSG_Edge& e2) {
  if (e1.kind != kSegment || e2.kind != kSegment) return false;
  const int32_t a0 = e1.start(), a1 = e1.end(), b0 = e2.start(), b1 = e2.end();
  const bool after = a0 == b1, before = a1 == b0;
  if (after == before || a0 == a1 || b0 == b1) return false;
  constexpr double kLargest = std::numeric_limits<double>::max();
  const Pt s1 = ps_.PointAt(a0), e1p = ps_.PointAt(a1);
  const Pt s2 = ps_.PointAt(b0), e2p = ps_.PointAt(b1);
  const double d1x = e1p.x - s1.x, d1y = e1p.y - s1.y;
  const double d2x = e2p.x - s2.x, d2y = e2p.y - s2.y;
  const double m = Cross(d1x, d1y, d2x, d2y);
  const double n = Cross(d2x, d2y, s1.x - s2.x, s1.y - s2.y);
  if (!(std::fabs(m) >= kEps && std::fabs(m) <= kLargest)) return false;
  // v divides by d2's x where the second segment is flat, else by its y.
  const double den = std::fabs(e2p.y - s2.y) <= kEps ? e2p.x - s2.x : e2p.y - s2.y;
  if (!(den != 0)) return false;
  if (after) {
    if (!(n == 0)) return false;
    const double u = Quotient(n, m);
    const double px = s1.x + u * d1x, py = s1.y + u * d1y;
    if (!(px == s1.x && py == s1.y)) return false;
    const int32_t h = ps_.AddPointNear(px, py, a0);
    if (h != a0) {
      Add(e1, {h, u});
      Add(e2, {h, 1.0});
    } else {
      AddShared(e1, u, false, e2, 1.0, h);
    }
    return true;
  }
  if (!(n == m)) return false;
  const double px = s1.x + 1.0 * d1x, py = s1.y + 1.0 * d1y;
  if ((px == s1.x && py == s1.y) || !(px == e1p.x && py == e1p.y)) return false;
  const double v = std::signbit(den) ? -0.0 : 0.0;
  const int32_t h = ps_.AddPointNear(px, py, a1);
  if (h != a1) {
    Add(e1, {h, 1.0});
    Add(e2, {h, v});
  } else {
    AddShared(e1, 1.0, true, e2, v, h);
  }
  return true;
}

// (A call of its own: inlined into the pair search, the crossing would not be.)
[[gnu::noinline]] void CSG_IntersectionRegistry::RecordPair(const CSG_Edge& e1, const CSG_Edge& e2, bool boxesMeet) {
  // (Both edges are registered: their ids are checked, and maxId_ holds them.)
  // Mostly an edge and its neighbour in their contour.
  if (RecordFollowing(e1, e2)) return;
  // Recording a point puts it on both edges, one after the other.
  auto both = [&](int32_t h, double p1, double p2) {
    Add(e1, {h, p1});
    Add(e2, {h, p2});
  };
  Intersect(ps_, e1, e2, both, boxesMeet);
}

void CSG_IntersectionRegistry::Add(const CSG_Edge& e, const Record& r) {
  CountRecord();
  const Tagged t{e.id, r.point, r.param, nextOrder_++};
  const bool atStart = r.point == e.start(), atEnd = r.point == e.end();
  if (atStart != atEnd && !std::isnan(r.param)) {
    aside_.push_back({t, atEnd});
  } else {
    all_.push_back(t);
  }
}

namespace {

// A parameter that is not a number sorts last; it is never in range.
double SortKey(double p) { return std::isnan(p) ? HUGE_VAL : p; }

}  // namespace

void CSG_IntersectionRegistry::SortAll() {
  auto before = [](const Tagged& a, const Tagged& b) {
    const double pa = SortKey(a.param), pb = SortKey(b.param);
    if (pa != pb) return pa < pb;
    return a.order < b.order;
  };
  const size_t n = all_.size(), ids = static_cast<size_t>(maxId_) + 1;
  // Few records against many edges: sorted as they are.
  const bool few = n * static_cast<size_t>(std::bit_width(n)) <= 2 * ids;
  if (few) {
    std::sort(all_.begin(), all_.end(), [&](const Tagged& a, const Tagged& b) {
      if (a.id != b.id) return a.id < b.id;
      return before(a, b);
    });
  }
  offset_.assign(ids + 1, 0);
  for (const Tagged& t : all_) ++offset_[t.id + 1];
  for (size_t i = 0; i < ids; ++i) offset_[i + 1] += offset_[i];
  if (few) return;
  // Else by edge id first, counted out (the records of an edge keep their
  // order of recording), then each edge's records by parameter and order.
  // Orders are unique, so either way the records end in the one order the
  // comparison gives.
  std::vector<int64_t>& fill = at_;
  fill.assign(offset_.begin(), offset_.end() - 1);
  byEdge_.resize(n);
  for (const Tagged& t : all_) byEdge_[fill[t.id]++] = t;
  all_.swap(byEdge_);
  for (size_t id = 0; id < ids; ++id) {
    Tagged* const from = all_.data() + offset_[id];
    Tagged* const to = all_.data() + offset_[id + 1];
    if (to - from > 16) {
      std::sort(from, to, before);
      continue;
    }
    for (Tagged* i = from + 1; i < to; ++i) {
      const Tagged t = *i;
      Tagged* j = i;
      for (; j > from && before(t, j[-1]); --j) *j = j[-1];
      *j = t;
    }
  }
}

bool CSG_IntersectionRegistry::JoinMisplaced() {
  // Records compare by (parameter, order); orders are unique. A held start
  // must come before every listed record of its edge and every held end,
  // a held end after every listed record and every held start.
  auto before = [](const Place& a, const Place& b) { return a.key < b.key || (a.key == b.key && a.order < b.order); };
  // Mostly every held start sorts below every held end, of whatever edge:
  // then only the listed records can put one out of place, and where none
  // does, nothing moves (as the per-edge bounds below would find).
  {
    double startsUpTo = -HUGE_VAL, endsFrom = HUGE_VAL;
    for (const Aside& a : aside_) {
      const double key = SortKey(a.t.param);
      if (a.atEnd) endsFrom = std::min(endsFrom, key);
      else startsUpTo = std::max(startsUpTo, key);
    }
    bool settled = startsUpTo < endsFrom;
    for (size_t k = 0; settled && k < aside_.size(); ++k) {
      const Aside& a = aside_[k];
      const int32_t id = a.t.id;
      if (offset_[id + 1] == offset_[id]) continue;
      const Place p{SortKey(a.t.param), a.t.order};
      const Tagged& t = all_[a.atEnd ? offset_[id + 1] - 1 : offset_[id]];
      const Place q{SortKey(t.param), t.order};
      settled = a.atEnd ? before(q, p) : before(p, q);
    }
    if (settled) return false;
  }
  const size_t ids = static_cast<size_t>(maxId_) + 1;
  constexpr Place kLowest{-HUGE_VAL, -1}, kHighest{HUGE_VAL, INT64_MAX};
  std::vector<Place>& lastStart = lastStart_;
  std::vector<Place>& firstEnd = firstEnd_;
  lastStart.assign(ids, kLowest);
  firstEnd.assign(ids, kHighest);
  for (const Aside& a : aside_) {
    const Place p{SortKey(a.t.param), a.t.order};
    if (a.atEnd) {
      if (before(p, firstEnd[a.t.id])) firstEnd[a.t.id] = p;
    } else if (before(lastStart[a.t.id], p)) {
      lastStart[a.t.id] = p;
    }
  }
  // An edge with one held record out of place gets all of them listed, so
  // one pass settles every edge.
  std::vector<uint8_t>& misplaced = misplaced_;
  misplaced.assign(ids, 0);
  bool moved = false;
  for (const Aside& a : aside_) {
    const int32_t id = a.t.id;
    const Place p{SortKey(a.t.param), a.t.order};
    bool ok;
    if (a.atEnd) {
      ok = before(lastStart[id], p);
      if (ok && offset_[id + 1] > offset_[id]) {
        const Tagged& t = all_[offset_[id + 1] - 1];
        ok = before({SortKey(t.param), t.order}, p);
      }
    } else {
      ok = before(p, firstEnd[id]);
      if (ok && offset_[id + 1] > offset_[id]) {
        const Tagged& t = all_[offset_[id]];
        ok = before(p, {SortKey(t.param), t.order});
      }
    }
    if (!ok) {
      misplaced[id] = 1;
      moved = true;
    }
  }
  if (!moved) return false;
  size_t kept = 0;
  for (const Aside& a : aside_) {
    if (misplaced[a.t.id]) {
      all_.push_back(a.t);
    } else {
      aside_[kept++] = a;
    }
  }
  aside_.resize(kept);
  return true;
}

void CSG_IntersectionRegistry::SortRecords() {
  SortAll();
  if (JoinMisplaced()) SortAll();
  asideById_ = false;
}

void CSG_IntersectionRegistry::SortAsideById() const {
  // The held records by edge id, keeping their order within an edge.
  asideById_ = true;
  std::vector<int64_t>& at = at_;
  at.assign(static_cast<size_t>(maxId_) + 2, 0);
  for (const Aside& a : aside_) ++at[a.t.id + 1];
  for (size_t i = 0; i + 1 < at.size(); ++i) at[i + 1] += at[i];
  byId_.resize(aside_.size());
  for (const Aside& a : aside_) byId_[at[a.t.id]++] = a;
  aside_.swap(byId_);
}

bool CSG_IntersectionRegistry::Recorded(const CSG_Edge& e, int32_t point) const {
  if (e.id < 0 || static_cast<size_t>(e.id) + 1 >= offset_.size()) return false;
  for (int64_t k = offset_[e.id]; k < offset_[e.id + 1]; ++k)
    if (all_[k].point == point) return true;
  if (point != e.start() && point != e.end()) return false;
  if (!asideById_) SortAsideById();
  auto held = std::lower_bound(aside_.begin(), aside_.end(), e.id, [](const Aside& a, int32_t id) { return a.t.id < id; });
  for (; held != aside_.end() && held->t.id == e.id; ++held)
    if (held->t.point == point) return true;
  return false;
}

void CSG_IntersectionRegistry::AddRecord(const CSG_Edge& e, int32_t point, double param) {
  if (e.id < 0) Fail(3);
  CountRecord();
  all_.push_back({e.id, point, param, nextOrder_++});
  maxId_ = std::max(maxId_, e.id);
}

void CSG_IntersectionRegistry::RecordedPoints(int32_t from, std::vector<int32_t>& points, std::vector<int64_t>& start,
                                              std::vector<int32_t>& ids) const {
  points.clear();
  start.clear();
  ids.clear();
  // Every record holds a handle of the store: counted out by handle, in
  // list order within each.
  const int32_t end = ps_.Size();
  if (end <= from) {
    start.push_back(0);
    return;
  }
  const size_t range = static_cast<size_t>(end - from);
  KeptVector<int64_t, PointAtKind> at;
  KeptVector<uint8_t, HeldPointKind> held;
  at.assign(range + 1, 0);
  held.assign(range, 0);
  for (const Tagged& t : all_) {
    if (t.point >= end) Fail(3);
    if (t.point >= from) ++at[static_cast<size_t>(t.point - from) + 1];
  }
  for (const Aside& a : aside_) {
    if (a.t.point >= end) Fail(3);
    if (a.t.point >= from) held[static_cast<size_t>(a.t.point - from)] = 1;
  }
  for (size_t i = 0; i < range; ++i) at[i + 1] += at[i];
  ids.resize(static_cast<size_t>(at[range]));
  // at[i] runs from the start of point i's ids to their end (the start of
  // point i + 1's).
  for (const Tagged& t : all_)
    if (t.point >= from) ids[static_cast<size_t>(at[static_cast<size_t>(t.point - from)]++)] = t.id;
  for (size_t i = 0, first = 0; i < range; first = static_cast<size_t>(at[i]), ++i) {
    if (static_cast<size_t>(at[i]) == first && !held[i]) continue;
    points.push_back(from + static_cast<int32_t>(i));
    start.push_back(static_cast<int64_t>(first));
  }
  start.push_back(static_cast<int64_t>(ids.size()));
}

int32_t CSG_IntersectionRegistry::RecordsInRange(const CSG_Edge& e, std::vector<Record>& out) const {
  if (e.id < 0 || static_cast<size_t>(e.id) + 1 >= offset_.size()) return 0;
  int32_t n = 0;
  for (int64_t k = offset_[e.id]; k < offset_[e.id + 1]; ++k) {
    const Tagged& r = all_[k];
    if (e.t0 <= r.param && r.param <= e.t1) {
      out.push_back({r.point, r.param});
      ++n;
    }
  }
  return n;
}

}  // namespace vovu
