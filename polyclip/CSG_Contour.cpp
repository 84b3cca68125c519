#include "polyclip/CSG_Contour.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "polyclip/EdgeGeometry.h"

namespace vovu {

namespace {

// Up to so many pools, of so many edges in all, are kept per thread.
constexpr size_t kKeptPools = 4096;
constexpr size_t kKeptEdges = 16384;

}  // namespace

struct ContourPools;

namespace {

// The thread's pools, reached through a plain pointer (one look-up of the
// thread's storage per use); gone is set once they are destroyed (a contour
// that outlives them frees its own).
struct PoolsAt {
  ContourPools* pools = nullptr;
  bool gone = false;
};
thread_local PoolsAt poolsAt;

}  // namespace

struct ContourPools {
  std::vector<std::vector<CSG_Contour::Node>> spare;
  size_t edges = 0;  // room of the spare pools
  ~ContourPools() {
    poolsAt.pools = nullptr;
    poolsAt.gone = true;
  }
};

namespace {

[[gnu::noinline]] ContourPools* OwnedPools() {
  thread_local ContourPools pools;
  return &pools;
}

// Null once the thread's pools are gone.
ContourPools* KeptPools() {
  PoolsAt& at = poolsAt;
  if (at.pools == nullptr && !at.gone) [[unlikely]]
    at.pools = OwnedPools();
  return at.pools;
}

}  // namespace

void CSG_Contour::Take() {
  ContourPools* const kept = KeptPools();
  if (kept == nullptr) return;
  ContourPools& pools = *kept;
  if (pools.spare.empty()) return;
  nodes_.swap(pools.spare.back());
  pools.spare.pop_back();
  pools.edges -= nodes_.capacity();
}

void CSG_Contour::GiveBack() {
  ContourPools* const kept = KeptPools();
  if (kept == nullptr) return;
  ContourPools& pools = *kept;
  const size_t room = nodes_.capacity();
  if (pools.spare.size() >= kKeptPools || pools.edges + room > kKeptEdges) return;
  if (pools.spare.capacity() == 0) pools.spare.reserve(kKeptPools);
  nodes_.clear();
  pools.spare.push_back(std::move(nodes_));
  pools.edges += room;
}

int32_t CSG_Contour::PushFront(const CSG_Edge& e) {
  int32_t i = Alloc(e);
  nodes_[i].next = head_;
  if (head_ >= 0) nodes_[head_].prev = i;
  else tail_ = i;
  head_ = i;
  return i;
}

int32_t CSG_Contour::InsertBefore(int32_t at, const CSG_Edge& e) {
  if (at < 0) return PushBack(e);
  int32_t i = Alloc(e);
  int32_t p = nodes_[at].prev;
  nodes_[i].prev = p;
  nodes_[i].next = at;
  nodes_[at].prev = i;
  if (p >= 0) nodes_[p].next = i;
  else head_ = i;
  return i;
}

void CSG_Contour::Remove(int32_t i) {
  int32_t p = nodes_[i].prev, n = nodes_[i].next;
  if (p >= 0) nodes_[p].next = n;
  else head_ = n;
  if (n >= 0) nodes_[n].prev = p;
  else tail_ = p;
  nodes_[i].prev = nodes_[i].next = -1;
  --count_;
}

void CSG_Contour::Clear() {
  nodes_.clear();
  head_ = tail_ = -1;
  count_ = 0;
}

std::vector<CSG_Edge> CSG_Contour::Edges() const {
  std::vector<CSG_Edge> out;
  out.reserve(count_);
  for (int32_t i = head_; i >= 0; i = nodes_[i].next) out.push_back(nodes_[i].edge);
  return out;
}

CSG_Contour CSG_Contour::Copy() const {
  CSG_Contour c;
  c.holeFlag = holeFlag;
  c.splitStage = splitStage;
  c.finishStage = finishStage;
  c.area = area;
  c.Reserve(count_);
  for (int32_t i = head_; i >= 0; i = nodes_[i].next) c.PushBack(nodes_[i].edge);
  return c;
}

CSG_Contour BuildContour(CSG_PointStore& ps, const std::vector<Vertex>& v, int32_t holeFlag) {
  CSG_Contour c;
  c.holeFlag = holeFlag;
  c.Reserve(static_cast<int32_t>(v.size()));
  const size_t last = v.empty() ? 0 : v.size() - 1;
  size_t i = 0;
  while (i < last) {
    CSG_Edge e;
    int32_t code = v[i].code;
    if (code == 1) {
      e = CSG_Edge::Segment(v[i].point, v[i + 1].point);
      i += 1;
    } else if ((code == 3 || code == 4 || code == 5) && i + 2 <= last) {
      int32_t s = v[i].point, centre = v[i + 1].point, end = v[i + 2].point;
      // Clockwise arcs are kept as the counter-clockwise arc from end to start.
      e = code == 4 ? CSG_Edge::Arc(centre, end, s, false) : CSG_Edge::Arc(centre, s, end, false);
      i += 2;
    } else {
      // The caller rejects such lists; never stall on them here.
      ++i;
      continue;
    }
    e.id = ps.NextEdgeId();
    e.sourceId = e.id;
    e.t0 = 0.0;
    e.t1 = 1.0;
    c.PushBack(e);
  }
  return c;
}

void RemoveDegenerateEdges(const CSG_PointStore& ps, CSG_Contour& c) {
  for (int32_t i = c.First(); i >= 0;) {
    int32_t n = c.Next(i);
    const CSG_Edge& e = c[i];
    bool degenerate = false;
    if (e.kind == kSegment) {
      degenerate = e.start() == e.end();
    } else if (e.kind == kArc) {
      // An arc without radius has no circle to sweep along.
      const Pt& s = ps.PointAt(e.start());
      const Pt& m = ps.PointAt(e.centre());
      degenerate = e.centre() == e.start() || (s.x - m.x) * (s.x - m.x) + (s.y - m.y) * (s.y - m.y) < kEps2;
    }
    if (degenerate) c.Remove(i);
    i = n;
  }
}

void SplitArcsAtQuadrants(CSG_PointStore& ps, CSG_Contour& c) {
  if (c.splitStage != 0) return;
  c.splitStage = 1;
  for (int32_t i = c.First(); i >= 0;) {
    int32_t next = c.Next(i);
    if (c[i].kind != kArc) {
      i = next;
      continue;
    }
    const CSG_Edge arc = c[i];
    const Pt centre = ps.PointAt(arc.centre());
    const Pt s = ps.PointAt(arc.start());
    double r = std::hypot(s.x - centre.x, s.y - centre.y);
    int32_t bottom = ps.AddPoint(centre.x, centre.y - r);
    int32_t top = ps.AddPoint(centre.x, centre.y + r);
    int32_t left = ps.AddPoint(centre.x - r, centre.y);
    int32_t right = ps.AddPoint(centre.x + r, centre.y);
    auto piece = [&](int32_t from, int32_t to) {
      if (from == to) return;  // only when the circle is too small to have quadrants
      CSG_Edge p = arc;
      p.setStart(from);
      p.setEnd(to);
      p.id = ps.NextEdgeId();
      p.t0 = 0.0;
      p.t1 = 1.0;
      c.PushFront(p);
    };
    if (arc.start() == arc.end()) {
      piece(bottom, right);
      piece(right, top);
      piece(top, left);
      piece(left, bottom);
    } else {
      std::array<int32_t, 6> h = {arc.start(), arc.end(), top, bottom, left, right};
      std::array<std::pair<double, int32_t>, 6> keyed;
      for (size_t k = 0; k < h.size(); ++k)
        keyed[k] = {SweepAngle(s, centre, ps.PointAt(h[k]), arc.clockwise()), h[k]};
      std::stable_sort(keyed.begin(), keyed.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      std::vector<int32_t> order;
      for (const auto& k : keyed)
        if (order.empty() || order.back() != k.second) order.push_back(k.second);
      auto from = std::find(order.begin(), order.end(), arc.start());
      for (auto it = from; it != order.end() && *it != arc.end() && it + 1 != order.end(); ++it) piece(*it, *(it + 1));
    }
    c.Remove(i);
    i = next;
  }
}

bool SplitEdgeAt(CSG_PointStore& ps, CSG_Contour& c, int32_t edge, int32_t point, int32_t* piece) {
  CSG_Edge& e = c[edge];
  if (point == e.start() || point == e.end()) return false;
  CSG_Edge copy = e;
  copy.setStart(point);
  copy.id = ps.NextEdgeId();
  c[edge].setEnd(point);
  int32_t at = c.InsertBefore(edge, copy);
  if (piece) *piece = at;
  return true;
}

void SplitEdgeAtVertexPair(CSG_PointStore& ps, CSG_Contour& a, int32_t edge, int32_t s, int32_t e,
                           std::vector<int32_t>* created) {
  constexpr double tau = 10 * 1e-10;
  const Pt S = ps.PointAt(s), E = ps.PointAt(e);
  int32_t piece = -1, second = -1;
  auto note = [&](int32_t i) {
    if (created) created->push_back(i);
  };
  if (NearEdge(ps, a[edge], S, tau) && SplitEdgeAt(ps, a, edge, s, &piece)) {
    note(piece);
    // The new piece runs from S to the old end, the edge itself to S.
    if (NearEdge(ps, a[piece], E, tau) && SplitEdgeAt(ps, a, piece, e, &second)) {
      note(second);
      return;
    }
    if (NearEdge(ps, a[edge], E, tau) && SplitEdgeAt(ps, a, edge, e, &second)) note(second);
    return;
  }
  if (NearEdge(ps, a[edge], E, tau) && SplitEdgeAt(ps, a, edge, e, &second)) note(second);
}

void SplitAtVertices(CSG_PointStore& ps, CSG_Contour& a, const CSG_Contour& b) {
  for (int32_t j = b.First(); j >= 0; j = b.Next(j)) {
    const int32_t s = b[j].start(), e = b[j].end();
    for (int32_t i = a.First(); i >= 0;) {
      int32_t next = a.Next(i);
      SplitEdgeAtVertexPair(ps, a, i, s, e, nullptr);
      i = next;
    }
  }
}

void SplitAtIntersections(CSG_PointStore& ps, const CSG_IntersectionRegistry& reg, CSG_Contour& c) {
  std::vector<Record> recs;
  std::vector<int32_t> counts;
  SplitAtIntersections(ps, reg, c, recs, counts);
}

void SplitAtIntersections(CSG_PointStore& ps, const CSG_IntersectionRegistry& reg, CSG_Contour& c,
                          std::vector<Record>& recs, std::vector<int32_t>& counts) {
  if (c.splitStage == 0) SplitArcsAtQuadrants(ps, c);
  // The records of all edges first (each edge's own range, in list order),
  // so the pool takes every piece without moving.
  recs.clear();
  counts.clear();
  int32_t pieces = 0;
  for (int32_t i = c.First(); i >= 0; i = c.Next(i)) {
    const int32_t n = reg.RecordsInRange(c[i], recs);
    counts.push_back(n);
    if (n > 0) pieces += n + 1;
  }
  if (pieces == 0) return;
  c.ReserveMore(pieces);
  size_t at = 0, edge = 0;
  for (int32_t i = c.First(); i >= 0; ++edge) {
    int32_t next = c.Next(i);
    const size_t n = static_cast<size_t>(counts[edge]);
    if (n == 0) {
      i = next;
      continue;
    }
    const CSG_Edge parent = c[i];
    int32_t from = parent.start();
    double fromT = parent.t0;
    // The parameter of `from` along the parent, once a piece has ended there.
    bool fromKnown = false;
    double fromParam = 0;
    auto emit = [&](int32_t to, double toT) {
      if (from != to) {
        const double ps0 = fromKnown ? fromParam : EdgeParameter(ps, parent, ps.PointAt(from));
        const double ps1 = EdgeParameter(ps, parent, ps.PointAt(to));
        if (ps0 > ps1) Fail(3);
        // The parent goes into the pool as a whole, its ends and range are
        // then set there: a copy patched on the stack would be read back in
        // wide words over its narrow stores, which waits for them.
        CSG_Edge& p = c[c.InsertBefore(i, parent)];
        p.setStart(from);
        p.setEnd(to);
        p.t0 = fromT;
        p.t1 = toT;
        fromKnown = true;
        fromParam = ps1;
      }
      from = to;
      fromT = toT;
    };
    for (size_t k = at; k < at + n; ++k) emit(recs[k].point, recs[k].param);
    at += n;
    emit(parent.end(), parent.t1);
    c.Remove(i);
    i = next;
  }
}

static bool Above(const Pt& a, const Pt& b) { return a.y > b.y || (a.y == b.y && a.x > b.x); }

void OrientUpward(const CSG_PointStore& ps, CSG_Edge& e) {
  // Equal heights are ordered by x, as the event points are.
  if (Above(ps.PointAt(e.start()), ps.PointAt(e.end()))) e.reverse();
}

void OrientUpward(CSG_PointStore& ps, CSG_Contour& c) {
  if (c.splitStage == 0) SplitArcsAtQuadrants(ps, c);
  if (c.splitStage >= 2) return;
  c.splitStage = 2;
  for (int32_t i = c.First(); i >= 0; i = c.Next(i)) OrientUpward(ps, c[i]);
}

void OrientByAction(const CSG_PointStore& ps, CSG_Edge& e) {
  const Pt& s = ps.PointAt(e.start());
  const Pt& t = ps.PointAt(e.end());
  if (e.action == 0 ? s.y < t.y : s.y > t.y) e.reverse();
}

double ComputeOrientation(const CSG_PointStore& ps, CSG_Contour& c, bool oriented) {
  if (c.finishStage > 0) return 0.0;
  c.finishStage = 1;
  double sum = 0;
  if (c.First() >= 0) {
    const Pt o = ps.PointAt(c[c.First()].start());
    for (int32_t i = c.First(); i >= 0; i = c.Next(i)) {
      if (!oriented) OrientByAction(ps, c[i]);
      sum += AreaTerm(ps, c[i], o);
    }
  }
  c.holeFlag = sum > 0 ? 0 : 1;
  c.area = sum;
  return sum;
}

void MergeSourcePieces(const CSG_PointStore& ps, CSG_Contour& c) {
  if (c.finishStage == 0) ComputeOrientation(ps, c);
  if (c.finishStage >= 2) return;
  c.finishStage = 2;
  for (int32_t p = c.First(); p >= 0; p = c.Next(p)) {
    for (;;) {
      int32_t q = c.Next(p) >= 0 ? c.Next(p) : c.First();
      if (q == p || c[q].sourceId != c[p].sourceId) break;
      c[p].setEnd(c[q].end());
      c.Remove(q);
    }
  }
}

int32_t EntryCount(const CSG_Contour& c) {
  if (c.Empty()) return 0;
  int32_t n = 1;
  for (int32_t i = c.First(); i >= 0; i = c.Next(i)) n += c[i].kind == kArc ? 2 : 1;
  return n;
}

void WriteEntries(const CSG_PointStore& ps, CSG_Contour& c, std::vector<Vertex>& out) {
  if (c.finishStage < 2) MergeSourcePieces(ps, c);
  ForEachEntry(c, [&](int32_t point, int32_t code) { out.push_back({point, code}); });
}

}  // namespace vovu
