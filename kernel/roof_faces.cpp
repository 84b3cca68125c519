// Extraction of the roof faces from the skeleton graph, the clean-up of
// edges left inside a face, and the point-in-face tests.
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/plane_geometry.h"
#include "kernel/roof_solver.h"

namespace {

struct OpenEdgeNode {
  SkeletonEdge* edge;
  OpenEdgeNode* next;
  OpenEdgeNode* prev;
};

struct OpenEdges {
  std::deque<OpenEdgeNode> pool;
  OpenEdgeNode* head = nullptr;

  void PushFront(SkeletonEdge* e) {
    OpenEdgeNode* n = &pool.emplace_back(OpenEdgeNode{e, head, nullptr});
    if (head != nullptr) head->prev = n;
    head = n;
  }
  void Remove(OpenEdgeNode* n) {
    if (n->prev != nullptr)
      n->prev->next = n->next;
    else
      head = n->next;
    if (n->next != nullptr) n->next->prev = n->prev;
  }
};

int32_t TakenId(const SkeletonEdge* e) {
  switch (e->sides()) {
    case 1:
      return e->side1Id();
    case 2:
      return e->side2Id();
    default:
      return 0;
  }
}

int32_t EffectiveId(const SkeletonEdge* e) {
  const int32_t forced = e->forcedId();
  return forced != kRoofFaceNone ? forced : TakenId(e);
}

// Some edge other than e at p, not closed, with a list, carries id b.
bool CarriedAt(const RoofPoint* p, const SkeletonEdge* e, int32_t b) {
  for (const StarEntry& s : p->star) {
    const SkeletonEdge* c = s.edge;
    if (c != e && c->sides() != 3 && c->ids != nullptr && !c->ids->empty() && c->hasId(b)) return true;
  }
  return false;
}

void OwnList(SkeletonEdge* e) {
  if (e->ids != &e->ownIds) {
    e->ownIds = *e->ids;
    e->ids = &e->ownIds;
  }
}

void PruneFaceIds(OpenEdgeNode* first) {
  for (OpenEdgeNode* n = first; n != nullptr; n = n->next) {
    SkeletonEdge* q = n->edge;
    if (q->ids == nullptr) continue;
    for (size_t k = 0; k < q->ids->size();) {
      const int32_t b = (*q->ids)[k];
      if (b == kRoofOutside || (CarriedAt(q->start, q, b) && CarriedAt(q->end, q, b))) {
        ++k;
        continue;
      }
      OwnList(q);
      q->ownIds[k] = q->ownIds.back();
      q->ownIds.pop_back();
    }
  }
}

void PlanDir(const RoofPlane& p, double* d) {
  const double dx = p.end[0] - p.start[0], dy = p.end[1] - p.start[1];
  const double len = std::sqrt(dx * dx + dy * dy);
  d[0] = len > 0.0 ? dx / len : 0.0;
  d[1] = len > 0.0 ? dy / len : 0.0;
}

bool IsStartDeferred(const SkeletonEdge* e, const std::vector<int32_t>& counters,
                     const std::vector<RoofPlane>& planes) {
  const int32_t index = TakenId(e);
  if (index < 0 || index >= static_cast<int32_t>(planes.size())) return false;
  const RoofPlane& pi = planes[static_cast<size_t>(index)];
  double d0[2];
  PlanDir(pi, d0);
  for (int16_t k16 : *e->ids) {
    const int32_t k = k16;
    if (k == index || k == kRoofOutside || k < 0 || k >= static_cast<int32_t>(counters.size()) ||
        counters[static_cast<size_t>(k)] <= 0)
      continue;
    const RoofPlane& pk = planes[static_cast<size_t>(k)];
    double d1[2];
    PlanDir(pk, d1);
    if (GLEICH(d0[0] * d1[0] + d0[1] * d1[1], 1.0) && e->sides() == 1 &&
        ((pi.angle >= pk.angle && pi.kind != 1) || pk.kind == 1))
      continue;
    if (CarriedAt(e->start, e, k) && CarriedAt(e->end, e, k)) return true;
  }
  return false;
}

SkeletonEdge* PickStartEdge(OpenEdges& list, const std::vector<int32_t>& counters, OpenEdgeNode*& cursor,
                            const std::vector<RoofPlane>& planes) {
  if (list.head == nullptr) return nullptr;
  if (cursor == nullptr) cursor = list.head;
  OpenEdgeNode* n = cursor;
  do {
    SkeletonEdge* e = n->edge;
    if ((e->flags & 8) == 0 && (e->ids->size() == 1 || !IsStartDeferred(e, counters, planes))) {
      cursor = n->next;
      return e;
    }
    n = n->next != nullptr ? n->next : list.head;
  } while (n != cursor);
  return nullptr;
}

void Count(std::vector<int32_t>& counters, int32_t id, int32_t by) {
  if (id >= 0 && id <= kRoofFaceMax && id < static_cast<int32_t>(counters.size()))
    counters[static_cast<size_t>(id)] += by;
}

void CountOpenSides(const FaceLoop* f, std::vector<int32_t>& counters) {
  const LoopItem* it = f->first;
  do {
    const SkeletonEdge* e = it->edge;
    if (e->sides() != 3) {
      Count(counters, it->side == 1 ? e->side1Id() : e->side2Id(), 1);
    } else if (e->forcedId() != kRoofFaceNone) {
      Count(counters, e->forcedId(), -1);
    } else {
      Count(counters, it->side == 1 ? e->side2Id() : e->side1Id(), -1);
    }
    it = it->next;
  } while (it != f->first);
}

void UpdateOpenEdges(OpenEdges& list, const FaceLoop* f, int32_t& openCount) {
  const LoopItem* it = f->first;
  do {
    SkeletonEdge* e = it->edge;
    if (e->sides() == 3) {
      for (OpenEdgeNode* n = list.head; n != nullptr; n = n->next)
        if (n->edge == e) {
          list.Remove(n);
          break;
        }
      --openCount;
    } else {
      list.PushFront(e);
      ++openCount;
    }
    it = it->next;
  } while (it != f->first);
}

void ReleaseFace(FaceLoop* f) {
  while (f->last != nullptr) {
    LoopItem* last = f->last;
    GiveBackSide(last->edge, last->side);
    UnlinkItem(f, last);
  }
}

}  // namespace

void ExtractRoofFaces(FaceLoop*& head, int32_t faceCount, const std::vector<RoofPlane>& planes, int32_t& error) {
  error = 0;
  std::vector<int32_t> counters(static_cast<size_t>(faceCount > 0 ? faceCount : 0), 0);
  OpenEdges list;
  int32_t openCount = 0;
  for (SkeletonEdge* e = ROOFSTATE.edgeHead; e != nullptr; e = e->next) {
    if (e->sides() != 1 && e->sides() != 2) continue;
    Count(counters, TakenId(e), 1);
    list.PushFront(e);
    ++openCount;
  }
  if (openCount == 0) {
    error = kRoofInconsistent;
    return;
  }
  head = nullptr;
  FaceLoop* tail = nullptr;
  OpenEdgeNode* cursor = nullptr;
  GraphEdgeGrid grid;
  grid.Build();
  bool repaired = false;
  // Each successful walk closes at least its start edge's free side and each
  // failed one retires its start edge.
  const int64_t limit = 4 * static_cast<int64_t>(ROOFSTATE.edgeCount) + 16;
  for (int64_t round = 0; openCount > 0; ++round) {
    if (round > limit) {
      error = kRoofInconsistent;
      return;
    }
    SkeletonEdge* e = PickStartEdge(list, counters, cursor, planes);
    if (e == nullptr) {
      if (repaired) break;
      repaired = true;
      PruneFaceIds(list.head);
      for (OpenEdgeNode* n = list.head; n != nullptr; n = n->next) {
        SkeletonEdge* q = n->edge;
        const int32_t eff = EffectiveId(q);
        if (!q->hasId(eff)) {
          q->setForcedId(kRoofFaceNone);
          if (q->ids->size() == 1) q->setForcedId((*q->ids)[0]);
        }
      }
      std::fill(counters.begin(), counters.end(), 0);
      openCount = 0;
      for (OpenEdgeNode* n = list.head; n != nullptr; n = n->next) {
        const int32_t eff = EffectiveId(n->edge);
        if (eff <= kRoofFaceMax) {
          Count(counters, eff, 1);
          ++openCount;
        }
      }
      cursor = nullptr;
      continue;
    }
    FaceLoop* f = NewFaceLoop();
    int32_t open = 0, closed = 0;
    const int32_t r = WalkLoop(f, e, planes, open, closed, error);
    if (r < 0) return;
    if (r == 0) {
      e->flags |= 8;
      ReleaseFace(f);
      continue;
    }
    repaired = false;
    CountOpenSides(f, counters);
    const int32_t g = e->side1Id();
    if (g <= kRoofFaceMax && g < static_cast<int32_t>(planes.size()) && planes[static_cast<size_t>(g)].kind == 0) {
      PruneFace(f, grid);
    }
    cursor = nullptr;
    UpdateOpenEdges(list, f, openCount);
    AppendFace(head, tail, f);
  }
  error = 0;
}

namespace {

void EndPoints(const LoopItem* it, int32_t reverse, const RoofPoint*& a, const RoofPoint*& b) {
  a = it->side == 1 ? it->edge->start : it->edge->end;
  b = it->side == 1 ? it->edge->end : it->edge->start;
  if (reverse != 0) std::swap(a, b);
}

bool Beyond(double v, double bound, bool above) { return (above ? v > bound : v < bound) && !GLEICH(v, bound); }

// One piece a-b of a face's loop in the ray test of p: true when p lies on
// it, else the crossings to the left of p counted in down and up. A piece
// whose box, grown by the tolerance, lies above or below p, or to the
// right of it, counts nothing.
inline bool OnPieceOrCount(const double* p, const RoofPoint* a, const RoofPoint* b, int32_t& down, int32_t& up) {
  if ((GLEICH(a->x, p[0]) && GLEICH(a->y, p[1])) || (GLEICH(b->x, p[0]) && GLEICH(b->y, p[1]))) return true;
  if (GLEICH(a->x, p[0]) && GLEICH(b->x, p[0])) return (a->y < p[1] && p[1] < b->y) || (b->y < p[1] && p[1] < a->y);
  if (a->x > p[0] && b->x > p[0]) return false;
  if (GLEICH(a->y, p[1]) && GLEICH(b->y, p[1])) return a->x > p[0] || b->x > p[0];
  if (GLEICH(a->y, p[1])) {
    if (a->x < p[0] && b->y < p[1]) ++down;
    return false;
  }
  if (GLEICH(b->y, p[1])) {
    if (b->x < p[0] && a->y < p[1]) ++up;
    return false;
  }
  if ((a->y < p[1] && b->y < p[1]) || (a->y > p[1] && b->y > p[1]) || a->y == b->y) return false;
  const double t = (p[1] - a->y) / (b->y - a->y);
  if (t < 0.0 || t > 1.0) return false;
  const double x = a->x + t * (b->x - a->x);
  if (GLEICH(x, p[0])) return true;
  if (x > p[0]) return false;
  if (a->y < p[1])
    ++up;
  else
    ++down;
  return false;
}

// 1 inside, 0 outside, -1 on the boundary.
int32_t Classify(const double* p, const FaceLoop* f, int32_t reverse) {
  int32_t down = 0, up = 0;
  const LoopItem* it = f->first;
  do {
    const RoofPoint* a;
    const RoofPoint* b;
    EndPoints(it, reverse, a, b);
    it = it->next;
    if (OnPieceOrCount(p, a, b, down, up)) return -1;
  } while (it != f->first);
  return down > up ? 1 : 0;
}

// The pieces of a face's loop (walked forward) in buckets of height in y,
// each in the buckets its y range grown by the tolerance meets: the ray
// test of a point and the crossing test of an edge look only at the pieces
// of the buckets they come into. Both give the same answer whatever the
// order of the pieces. Not used (empty) for a short loop or one with a NaN.
class LoopIndex {
 public:
  explicit LoopIndex(const FaceLoop* f) {
    constexpr size_t kShortLoop = 8;
    const LoopItem* it = f->first;
    if (it == nullptr) return;
    double y0 = std::numeric_limits<double>::infinity(), y1 = -y0;
    do {
      Piece q{};
      EndPoints(it, 0, q.a, q.b);
      q.edge = it->edge;
      q.x0 = std::min(q.a->x, q.b->x);
      q.x1 = std::max(q.a->x, q.b->x);
      q.y0 = std::min(q.a->y, q.b->y);
      q.y1 = std::max(q.a->y, q.b->y);
      if (std::isnan(q.x0) || std::isnan(q.x1) || std::isnan(q.y0) || std::isnan(q.y1)) {
        pieces_.clear();
        return;
      }
      y0 = std::min(y0, q.y0);
      y1 = std::max(y1, q.y1);
      pieces_.push_back(q);
      it = it->next;
    } while (it != f->first);
    if (pieces_.size() < kShortLoop || !std::isfinite(y1 - y0)) {
      pieces_.clear();
      return;
    }
    buckets_ = static_cast<int32_t>(pieces_.size() / 2);
    y0_ = y0;
    scale_ = y1 > y0 ? buckets_ / (y1 - y0) : 0.0;
    start_.assign(static_cast<size_t>(buckets_) + 1, 0);
    for (const Piece& q : pieces_)
      for (int32_t c = Bucket(q.y0 - kGrow); c <= Bucket(q.y1 + kGrow); ++c) ++start_[static_cast<size_t>(c) + 1];
    for (size_t c = 0; c < static_cast<size_t>(buckets_); ++c) start_[c + 1] += start_[c];
    listed_.resize(start_.back());
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (size_t k = 0; k < pieces_.size(); ++k)
      for (int32_t c = Bucket(pieces_[k].y0 - kGrow); c <= Bucket(pieces_[k].y1 + kGrow); ++c)
        listed_[fill[static_cast<size_t>(c)]++] = static_cast<uint32_t>(k);
    seen_.assign(pieces_.size(), 0);
  }

  bool used() const { return !pieces_.empty(); }

  // Classify of p against the loop, walked forward.
  int32_t Classify(const double* p) const {
    if (std::isnan(p[0]) || std::isnan(p[1])) return ClassifyAll(p);
    const size_t c = static_cast<size_t>(Bucket(p[1]));
    int32_t down = 0, up = 0;
    for (uint32_t at = start_[c]; at < start_[c + 1]; ++at) {
      const Piece& q = pieces_[listed_[at]];
      // To the right of p by more than the tolerance: no count.
      if (q.x0 > p[0] + kGrow) continue;
      if (OnPieceOrCount(p, q.a, q.b, down, up)) return -1;
    }
    return down > up ? 1 : 0;
  }

  // Whether some piece other than e's own crosses the edge from s to e
  // properly (cross tells), the pieces near the edge's box tried.
  template <class Cross>
  bool AnyCrossing(const SkeletonEdge* e, Cross&& cross) {
    const double x0 = std::min(e->start->x, e->end->x), x1 = std::max(e->start->x, e->end->x);
    const double y0 = std::min(e->start->y, e->end->y), y1 = std::max(e->start->y, e->end->y);
    if (std::isnan(x0) || std::isnan(x1) || std::isnan(y0) || std::isnan(y1)) {
      for (const Piece& q : pieces_)
        if (q.edge != e && cross(q.edge)) return true;
      return false;
    }
    // Edges that cross properly share a point: their boxes meet (a little
    // grown for the rounding).
    const double slack = 1e-9 * (1.0 + std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)}));
    ++stamp_;
    for (int32_t c = Bucket(y0 - slack); c <= Bucket(y1 + slack); ++c) {
      for (uint32_t at = start_[static_cast<size_t>(c)]; at < start_[static_cast<size_t>(c) + 1]; ++at) {
        const uint32_t k = listed_[at];
        if (seen_[k] == stamp_) continue;
        seen_[k] = stamp_;
        const Piece& q = pieces_[k];
        if (q.x0 > x1 + slack || q.x1 < x0 - slack || q.y0 > y1 + slack || q.y1 < y0 - slack) continue;
        if (q.edge != e && cross(q.edge)) return true;
      }
    }
    return false;
  }

 private:
  // The tolerance with room for the rounding of the grown bounds.
  static constexpr double kGrow = 2 * kKoordTol;
  struct Piece {
    const RoofPoint* a;
    const RoofPoint* b;
    const SkeletonEdge* edge;
    double x0, x1, y0, y1;
  };

  int32_t ClassifyAll(const double* p) const {
    int32_t down = 0, up = 0;
    for (const Piece& q : pieces_)
      if (OnPieceOrCount(p, q.a, q.b, down, up)) return -1;
    return down > up ? 1 : 0;
  }

  // Monotone in y: a piece's buckets hold every height its range covers.
  int32_t Bucket(double y) const {
    const double c = (y - y0_) * scale_;
    if (!(c > 0.0)) return 0;
    return c >= buckets_ ? buckets_ - 1 : static_cast<int32_t>(c);
  }

  std::vector<Piece> pieces_;
  std::vector<uint32_t> start_, listed_, seen_;
  uint32_t stamp_ = 0;
  int32_t buckets_ = 1;
  double y0_ = 0.0, scale_ = 0.0;
};

inline bool SegmentMayTouchBox(const SkeletonEdge* e, const FaceLoop* f) {
  auto codeX = [f](const RoofPoint* p) {
    if (Beyond(p->x, f->maxX, true)) return 2;
    return Beyond(p->x, f->minX, false) ? 1 : 0;
  };
  auto codeY = [f](const RoofPoint* p) {
    if (Beyond(p->y, f->maxY, true)) return 4;
    return Beyond(p->y, f->minY, false) ? 8 : 0;
  };
  // Both ends beyond one side of the box: most edges end here.
  const int32_t x0c = codeX(e->start), x1c = codeX(e->end);
  if ((x0c & x1c) != 0) return false;
  const int32_t c0 = x0c + codeY(e->start), c1 = x1c + codeY(e->end);
  if ((c0 & c1) != 0) return false;
  if (c0 == 0 || c1 == 0 || c0 + c1 == 12 || c0 + c1 == 3) return true;
  const double x0 = e->start->x, y0 = e->start->y, x1 = e->end->x, y1 = e->end->y;
  if (y1 != y0) {
    for (const double yb : {f->maxY, f->minY}) {
      const double xt = x0 + (x1 - x0) * ((yb - y0) / (y1 - y0));
      if ((f->minX <= xt && xt <= f->maxX) || GLEICH(xt, f->minX) || GLEICH(xt, f->maxX)) return true;
    }
  }
  return false;
}

// The face tests with the classification given as a call, made only when
// the box leaves the answer open.
template <class C>
bool InFaceBy(const double* p, const FaceLoop* f, C&& classify) {
  if (f->first == nullptr) return false;
  if (!(f->minX < p[0] && p[0] < f->maxX && f->minY < p[1] && p[1] < f->maxY)) return false;
  return classify() == 1;
}

template <class C>
bool OnOrInFaceBy(const double* p, const FaceLoop* f, C&& classify) {
  if (f->first == nullptr) return false;
  if (Beyond(p[0], f->maxX, true) || Beyond(p[0], f->minX, false) || Beyond(p[1], f->maxY, true) ||
      Beyond(p[1], f->minY, false))
    return false;
  return classify() != 0;
}

// The classifications of the near edges' ends against one face, made at
// most once: both prunings test the same ends.
class EndClasses {
 public:
  EndClasses(const FaceLoop* f, const LoopIndex& index, size_t edges)
      : f_(f), index_(index), classes_(2 * edges, kUnknown) {}

  bool In(size_t edge, int end, const RoofPoint* p) {
    const double q[3] = {p->x, p->y, p->z};
    return InFaceBy(q, f_, [&] { return Of(edge, end, q); });
  }
  bool OnOrIn(size_t edge, int end, const RoofPoint* p) {
    const double q[3] = {p->x, p->y, p->z};
    return OnOrInFaceBy(q, f_, [&] { return Of(edge, end, q); });
  }

 private:
  static constexpr int8_t kUnknown = 2;
  int32_t Of(size_t edge, int end, const double* q) {
    int8_t& c = classes_[2 * edge + static_cast<size_t>(end)];
    if (c == kUnknown) c = static_cast<int8_t>(index_.used() ? index_.Classify(q) : Classify(q, f_, 0));
    return c;
  }
  const FaceLoop* f_;
  const LoopIndex& index_;
  std::vector<int8_t> classes_;
};

}  // namespace

bool PointInFace(const double* p, const FaceLoop* f, int32_t reverse) {
  return InFaceBy(p, f, [&] { return Classify(p, f, reverse); });
}

bool PointOnOrInFace(const double* p, const FaceLoop* f, int32_t reverse) {
  return OnOrInFaceBy(p, f, [&] { return Classify(p, f, reverse); });
}

namespace {

bool HasNaN(const SkeletonEdge* e) {
  return std::isnan(e->start->x) || std::isnan(e->start->y) || std::isnan(e->end->x) || std::isnan(e->end->y);
}

// An edge touches a box only within the tolerance of it: the grid looks
// this much around a face's box.
constexpr double kGridMargin = 4e-6;

void PruneEdges(FaceLoop* f, const std::vector<SkeletonEdge*>& near, EndClasses& ends, LoopIndex& index) {
  const double tol = CALLG.tolerance;
  for (size_t k = 0; k < near.size(); ++k) {
    SkeletonEdge* e = near[k];
    bool remove = ends.In(k, 0, e->start) || ends.In(k, 1, e->end);
    const double ex1 = e->start->x, ey1 = e->start->y, ex2 = e->end->x, ey2 = e->end->y;
    const double len = ABST2D(ex1, ey1, ex2, ey2);
    // Proper crossing: the ends of each edge strictly on both sides of the
    // other's line (the loop's ends against e's line, its length taken
    // once).
    auto crosses = [&](const SkeletonEdge* x) {
      const int32_t s1 = SideOfSegmentLine(x->start->x, x->start->y, ex1, ey1, ex2, ey2, len, tol);
      const int32_t s2 = s1 == 0 ? 0 : SideOfSegmentLine(x->end->x, x->end->y, ex1, ey1, ex2, ey2, len, tol);
      if (s2 == 0 || s1 == s2) return false;
      const int32_t s3 = PKTSEITE(e->start->x, e->start->y, x->start->x, x->start->y, x->end->x, x->end->y);
      const int32_t s4 = s3 == 0 ? 0 : PKTSEITE(e->end->x, e->end->y, x->start->x, x->start->y, x->end->x, x->end->y);
      return s4 != 0 && s3 != s4;
    };
    if (!remove && index.used()) {
      remove = index.AnyCrossing(e, crosses);
    } else {
      const LoopItem* it = f->first;
      while (!remove) {
        if (it->edge != e) remove = crosses(it->edge);
        it = it->next;
        if (it == f->first) break;
      }
    }
    if (remove) RemoveEdgeFromGraph(e);
  }
}

void PruneChords(FaceLoop* f, const std::vector<SkeletonEdge*>& near, EndClasses& ends, const LoopIndex& index) {
  for (size_t k = 0; k < near.size(); ++k) {
    SkeletonEdge* e = near[k];
    if ((e->flags & 32) != 0) continue;  // pruned as an edge in the face
    if (ends.OnOrIn(k, 0, e->start) && ends.OnOrIn(k, 1, e->end)) {
      const double m[3] = {(e->start->x + e->end->x) / 2, (e->start->y + e->end->y) / 2, (e->start->z + e->end->z) / 2};
      if (InFaceBy(m, f, [&] { return index.used() ? index.Classify(m) : Classify(m, f, 0); })) RemoveEdgeFromGraph(e);
    }
  }
}

}  // namespace

void GraphEdgeGrid::Build() {
  edges_.clear();
  std::vector<RoofBoxGrid::Box> boxes;
  std::vector<double> segments;
  for (SkeletonEdge* e = ROOFSTATE.edgeHead; e != nullptr; e = e->next) {
    edges_.push_back(e);
    // An edge with a NaN end may touch any box: its box is NaN too.
    const double nan = HasNaN(e) ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    boxes.push_back({std::min(e->start->x, e->end->x) + nan, std::max(e->start->x, e->end->x),
                     std::min(e->start->y, e->end->y), std::max(e->start->y, e->end->y)});
    segments.insert(segments.end(), {e->start->x, e->start->y, e->end->x, e->end->y});
  }
  // A face looks for the edges with a point on or in it, or crossing its
  // loop: each such point lies on the edge, so the cells along the edge
  // are enough, and a long slanted edge is listed in far fewer cells.
  grid_.BuildSegments(boxes, segments);
}

// The columns of each row of the grid that the face's loop, grown by the
// margin, comes into: within a row the face reaches no further in x than
// its loop does there, so that an edge with an end on or in the face, or
// crossing its loop, is listed in one of them. False (nothing set) where
// the grid or the loop does not allow it.
bool RowsOfFace(const FaceLoop* f, const RoofBoxGrid& grid, int32_t& r0, std::vector<int32_t>& from,
                std::vector<int32_t>& to) {
  if (f->first == nullptr || !grid.Spread()) return false;
  double largest = 0.0, lo = std::numeric_limits<double>::infinity(), hi = -lo;
  const LoopItem* it = f->first;
  do {
    const RoofPoint* a = it->edge->start;
    const RoofPoint* b = it->edge->end;
    for (const RoofPoint* p : {a, b}) {
      if (!std::isfinite(p->x) || !std::isfinite(p->y)) return false;
      largest = std::max({largest, std::fabs(p->x), std::fabs(p->y)});
      lo = std::min(lo, p->y);
      hi = std::max(hi, p->y);
    }
    it = it->next;
  } while (it != f->first);
  const double g = kGridMargin + 1e-9 * (1.0 + largest);
  r0 = grid.Row(lo - g);
  const int32_t r1 = grid.Row(hi + g);
  from.assign(static_cast<size_t>(r1 - r0 + 1), grid.Size());
  to.assign(from.size(), -1);
  it = f->first;
  do {
    const double ax = it->edge->start->x, ay = it->edge->start->y, bx = it->edge->end->x, by = it->edge->end->y;
    it = it->next;
    const int32_t p0 = grid.Row(std::min(ay, by) - g), p1 = grid.Row(std::max(ay, by) + g);
    for (int32_t r = p0; r <= p1; ++r) {
      // The piece's stretch in x within the row (grown by the margin); the
      // whole piece where it spans few rows.
      double x0 = std::min(ax, bx), x1 = std::max(ax, bx);
      if (p1 - p0 >= 2) {
        double t0 = (grid.RowBottom(r) - g - ay) / (by - ay), t1 = (grid.RowTop(r) + g - ay) / (by - ay);
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::clamp(t0, 0.0, 1.0);
        t1 = std::clamp(t1, 0.0, 1.0);
        if (t0 <= t1) {
          const double u = ax + t0 * (bx - ax), v = ax + t1 * (bx - ax);
          x0 = std::min(u, v);
          x1 = std::max(u, v);
        }
      }
      const size_t k = static_cast<size_t>(r - r0);
      from[k] = std::min(from[k], grid.Column(x0 - g) - 1);
      to[k] = std::max(to[k], grid.Column(x1 + g) + 1);
    }
  } while (it != f->first);
  // Between its leftmost and rightmost piece in a row the face may cover
  // the row: the ranges hold every column between.
  return true;
}

void GraphEdgeGrid::Near(const FaceLoop* f, std::vector<SkeletonEdge*>& out) {
  out.clear();
  int32_t r0 = 0;
  if (RowsOfFace(f, grid_, r0, rowFrom_, rowTo_))
    grid_.SearchRows(r0, rowFrom_, rowTo_, found_);
  else
    grid_.Search({f->minX - kGridMargin, f->maxX + kGridMargin, f->minY - kGridMargin, f->maxY + kGridMargin},
                 found_);
  for (const int32_t k : found_) {
    SkeletonEdge* e = edges_[static_cast<size_t>(k)];
    if ((e->flags & 32) == 0 && SegmentMayTouchBox(e, f)) out.push_back(e);
  }
}

// Whether an edge near the face is pruned depends only on it and the face's
// loop, so the two prunings share the list.
void PruneFace(FaceLoop* f, GraphEdgeGrid& grid) {
  std::vector<SkeletonEdge*> near;
  grid.Near(f, near);
  LoopIndex index(f);
  EndClasses ends(f, index, near.size());
  PruneEdges(f, near, ends, index);
  PruneChords(f, near, ends, index);
}
