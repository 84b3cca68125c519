// Walking closed loops through the skeleton graph: the outline first, then
// one loop per roof face; and the marking of the outline's pieces.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/geometry.h"
#include "kernel/roof_solver.h"

namespace {

const RoofPoint* FirstOf(const LoopItem* it) { return it->side == 1 ? it->edge->start : it->edge->end; }

void TakeSide(SkeletonEdge* e, int32_t side, FaceLoop* f, LoopItem* it, int32_t g) {
  if (side == 1) {
    e->face1 = f;
    e->item1 = it;
    e->setSide1Id(g);
  } else {
    e->face2 = f;
    e->item2 = it;
    e->setSide2Id(g);
  }
  e->flags |= static_cast<uint8_t>(side);
}

void Append(FaceLoop* f, LoopItem* it) {
  if (f->first == nullptr) {
    f->first = f->last = it;
    it->next = it->prev = it;
    return;
  }
  it->prev = f->last;
  it->next = f->first;
  f->last->next = it;
  f->first->prev = it;
  f->last = it;
}

void Unit3(const double* v, double* out) {
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int k = 0; k < 3; ++k) out[k] = len > 0.0 ? v[k] / len : 0.0;
}

// Unit vector from w along e.
void Along(const RoofPoint* w, const SkeletonEdge* e, double* out) {
  const RoofPoint* other = e->start == w ? e->end : e->start;
  const double v[3] = {other->x - w->x, other->y - w->y, other->z - w->z};
  Unit3(v, out);
}

bool Usable(const SkeletonEdge* c, int32_t g) {
  return c->sides() != 3 && (c->flags & (4 | 16)) == 0 && c->ids != nullptr && !c->ids->empty() && c->hasId(g);
}

bool SideFreeFrom(const SkeletonEdge* c, const RoofPoint* w) {
  if ((c->flags & 1) != 0 && w == c->start) return false;
  if ((c->flags & 2) != 0 && w == c->end) return false;
  return true;
}

}  // namespace

void GiveBackSide(SkeletonEdge* e, int32_t side) {
  e->flags = static_cast<uint8_t>(e->flags & ~side);
  if (side == 1) {
    e->setSide1Id(kRoofFaceNone);
    e->face1 = nullptr;
    e->item1 = nullptr;
  } else {
    e->setSide2Id(kRoofFaceNone);
    e->face2 = nullptr;
    e->item2 = nullptr;
  }
}

void UnlinkItem(FaceLoop* f, LoopItem* it) {
  if (it->next == it) {
    f->first = f->last = nullptr;
  } else {
    it->prev->next = it->next;
    it->next->prev = it->prev;
    if (f->first == it) f->first = it->next;
    if (f->last == it) f->last = it->prev;
  }
  it->next = it->prev = nullptr;
}

void AppendFace(FaceLoop*& head, FaceLoop*& tail, FaceLoop* f) {
  f->prev = tail;
  f->next = nullptr;
  if (tail != nullptr)
    tail->next = f;
  else
    head = f;
  tail = f;
}

FaceLoop* NewFaceLoop() {
  FaceLoop& f = ROOFSTATE.loopPool.emplace_back();
  f = FaceLoop{};
  return &f;
}

SkeletonEdge* NextEdgeInPlane(const RoofPoint* w, int32_t g, const SkeletonEdge* e, const RoofPlane& plane) {
  double u[3];
  Along(w, e, u);
  double n[3] = {u[1] * plane.n[2] - u[2] * plane.n[1], u[2] * plane.n[0] - u[0] * plane.n[2],
                 u[0] * plane.n[1] - u[1] * plane.n[0]};
  Unit3(n, n);
  SkeletonEdge* best = nullptr;
  double bestAngle = 2 * std::numbers::pi;
  for (const StarEntry& s : w->star) {
    SkeletonEdge* c = s.edge;
    if (c == e || !Usable(c, g)) continue;
    double t[3];
    Along(w, c, t);
    const double x = t[0] * u[0] + t[1] * u[1] + t[2] * u[2];
    double angle = x <= -1.0 ? std::numbers::pi : x >= 1.0 ? 0.0 : std::acos(x);
    if (n[0] * t[0] + n[1] * t[1] + n[2] * t[2] < 0.0) angle = 2 * std::numbers::pi - angle;
    if (angle < bestAngle) {
      bestAngle = angle;
      best = c;
    }
  }
  return best;
}

int32_t WalkLoop(FaceLoop* f, SkeletonEdge* e0, const std::vector<RoofPlane>& planes, int32_t& openCount,
                 int32_t& closedCount, int32_t& error) {
  error = 0;
  openCount = closedCount = 0;
  int32_t side;
  switch (e0->sides()) {
    case 1:
      side = 2;
      break;
    case 2:
      side = 1;
      break;
    default:
      error = kRoofInconsistent;
      return -1;
  }
  int32_t g = e0->forcedId();
  if (g == kRoofFaceNone) g = e0->sides() == 1 ? e0->side1Id() : e0->side2Id();
  const bool planeMode =
      g <= kRoofFaceMax && g < static_cast<int32_t>(planes.size()) && (planes[static_cast<size_t>(g)].kind & 3) != 0;

  std::vector<SkeletonEdge*> dead;
  LoopItem* first = &ROOFSTATE.itemPool.emplace_back(LoopItem{e0, nullptr, nullptr, static_cast<uint8_t>(side)});
  Append(f, first);
  TakeSide(e0, side, f, first, g);
  const RoofPoint* w = side == 1 ? e0->end : e0->start;
  const RoofPoint* v = side == 1 ? e0->start : e0->end;
  SkeletonEdge* e = e0;
  bool collapsed = false;
  // Every edge is appended at most once per side before it is marked dead.
  const int64_t limit = 4 * static_cast<int64_t>(ROOFSTATE.edgeCount) + 16;
  int64_t steps = 0;
  while (w != v && !collapsed) {
    if (++steps > limit) {
      error = kRoofInconsistent;
      break;
    }
    SkeletonEdge* s = nullptr;
    if (planeMode) {
      s = NextEdgeInPlane(w, g, e, planes[static_cast<size_t>(g)]);
    } else {
      const std::vector<StarEntry>& star = w->star;
      const int32_t cnt = static_cast<int32_t>(star.size());
      int32_t j = -1;
      for (int32_t k = 0; k < cnt; ++k)
        if (star[static_cast<size_t>(k)].edge == e) {
          j = k;
          break;
        }
      if (j >= 0) {
        for (int32_t k = 1; k < cnt; ++k) {
          SkeletonEdge* c = star[static_cast<size_t>(((j - k) % cnt + cnt) % cnt)].edge;
          if (Usable(c, g) && SideFreeFrom(c, w)) {
            s = c;
            break;
          }
        }
      }
    }
    SkeletonEdge* retreat = nullptr;
    if (s == nullptr) {
      retreat = e;
    } else if (s != e0 && ((s->sides() == 1 && s->face1 == f) || (s->sides() == 2 && s->face2 == f))) {
      if (s != e) {
        while (f->last != nullptr && f->last->edge != s) {
          LoopItem* it = f->last;
          it->edge->flags |= 16;
          dead.push_back(it->edge);
          GiveBackSide(it->edge, it->side);
          UnlinkItem(f, it);
        }
      }
      retreat = s;
    } else if (!SideFreeFrom(s, w)) {
      retreat = e;
    }
    if (retreat != nullptr) {
      retreat->flags |= 16;
      dead.push_back(retreat);
      if (retreat == e0) collapsed = true;
      LoopItem* last = f->last;
      if (last == nullptr || (last->side != 1 && last->side != 2)) {
        error = kRoofInconsistent;
        break;
      }
      w = FirstOf(last);
      GiveBackSide(last->edge, last->side);
      UnlinkItem(f, last);
      e = f->last != nullptr ? f->last->edge : nullptr;
      if (e == nullptr) collapsed = true;
      continue;
    }
    const int32_t sd = w == s->start ? 1 : 2;
    LoopItem* it = &ROOFSTATE.itemPool.emplace_back(LoopItem{s, nullptr, nullptr, static_cast<uint8_t>(sd)});
    Append(f, it);
    TakeSide(s, sd, f, it, g);
    w = sd == 1 ? s->end : s->start;
    e = s;
  }
  for (SkeletonEdge* d : dead) d->flags = static_cast<uint8_t>(d->flags & ~16);
  if (error != 0) return -1;
  if (collapsed) {
    while (f->last != nullptr) {
      LoopItem* last = f->last;
      GiveBackSide(last->edge, last->side);
      UnlinkItem(f, last);
    }
    return 0;
  }
  int32_t items = 0;
  f->minX = f->minY = HUGE_VAL;
  f->maxX = f->maxY = -HUGE_VAL;
  const LoopItem* it = f->first;
  do {
    ++items;
    const RoofPoint* p = FirstOf(it);
    f->minX = std::fmin(f->minX, p->x);
    f->maxX = std::fmax(f->maxX, p->x);
    f->minY = std::fmin(f->minY, p->y);
    f->maxY = std::fmax(f->maxY, p->y);
    if (it != f->first) {
      if (it->edge->sides() == 3)
        ++closedCount;
      else
        ++openCount;
    }
    it = it->next;
  } while (it != f->first);
  ++closedCount;
  return items;
}

int32_t WalkOuterLoop(FaceLoop* f, int32_t& count, const double* p, const double* q,
                      const std::vector<RoofPlane>& planes) {
  RoofPoint* v = ROOFSTATE.pointRoot;
  while (v != nullptr) {
    const double have[3] = {v->x, v->y, v->z};
    int axis = 0;
    while (axis < 3 && GLEICH(have[axis], p[axis])) ++axis;
    if (axis == 3) break;
    v = have[axis] > p[axis] ? v->left : v->right;
  }
  if (v == nullptr) return kRoofNoSolution;
  double d[3];
  const double dq[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
  Unit3(dq, d);
  SkeletonEdge* start = nullptr;
  bool caseA = false;
  for (SkeletonEdge* e = ROOFSTATE.edgeHead; e != nullptr && start == nullptr; e = e->next) {
    if ((e->flags & 4) != 0 || e->ids == nullptr || e->ids->empty() || !e->hasId(kRoofOutside)) continue;
    for (int pass = 0; pass < 2; ++pass) {
      const RoofPoint* at = pass == 0 ? e->start : e->end;
      const RoofPoint* to = pass == 0 ? e->end : e->start;
      if (at != v) continue;
      double u[3];
      const double du[3] = {to->x - p[0], to->y - p[1], to->z - p[2]};
      Unit3(du, u);
      if (GLEICH(u[0] * d[0] + u[1] * d[1] + u[2] * d[2], 1.0)) {
        start = e;
        caseA = pass == 0;
        break;
      }
    }
  }
  if (start == nullptr) return kRoofNoSolution;
  if (caseA) {
    start->flags = static_cast<uint8_t>((start->flags & ~3) | 2);
    start->setSide2Id(kRoofOutside);
  } else {
    start->flags = static_cast<uint8_t>((start->flags & ~3) | 1);
    start->setSide1Id(kRoofOutside);
  }
  int32_t open = 0, closed = 0, error = 0;
  const int32_t r = WalkLoop(f, start, planes, open, closed, error);
  if (r < 0) return error;
  count = open + 1;
  if (r == 0) return kRoofNoSolution;
  start->flags = static_cast<uint8_t>((start->flags & ~3) | (caseA ? 1 : 2));
  int32_t k = 0;
  const LoopItem* it = f->first;
  do {
    it->edge->setOutlinePos(((count - 1 - k) % kRoofPositionSpan + kRoofPositionSpan) % kRoofPositionSpan);
    ++k;
    it = it->next;
  } while (it != f->first);
  return 0;
}

namespace {

// A point on an edge lies within the tolerance of the edge's box; this much
// around it the box is searched.
constexpr double kOnEdgeApart = 4e-6;

RoofBoxGrid::Box NearBox(const RoofEdge& e) {
  return {std::min(e.start[0], e.end[0]) - kOnEdgeApart, std::max(e.start[0], e.end[0]) + kOnEdgeApart,
          std::min(e.start[1], e.end[1]) - kOnEdgeApart, std::max(e.start[1], e.end[1]) + kOnEdgeApart};
}

bool OnRoofEdge(const RoofPoint* p, const RoofEdge& e) {
  // Most points are set aside by the box, before the products.
  const RoofBoxGrid::Box b = NearBox(e);
  if (p->x < b.x0 || p->x > b.x1 || p->y < b.y0 || p->y > b.y1) return false;
  const double a[3] = {p->x - e.start[0], p->y - e.start[1], p->z - e.start[2]};
  const double d[3] = {e.end[0] - e.start[0], e.end[1] - e.start[1], e.end[2] - e.start[2]};
  return GLEICH(a[1] * d[2] - a[2] * d[1], 0.0) && GLEICH(a[2] * d[0] - a[0] * d[2], 0.0) &&
         GLEICH(a[0] * d[1] - a[1] * d[0], 0.0) &&
         PointOnSegment2D(p->x, p->y, e.start[0], e.start[1], e.end[0], e.end[1]);
}

void MarkOutlinePiece(const LoopItem* it, const RoofEdge& edge, int32_t f) {
  SkeletonEdge* s = it->edge;
  if (!EdgeOnRoofEdge(s, edge)) return;
  if (it->side == 1) {
    s->setSide1Id(f);
    s->setSide2Id(kRoofFaceNone);
    s->flags = static_cast<uint8_t>((s->flags & ~3) | 1);
  } else if (it->side == 2) {
    s->setSide2Id(f);
    s->setSide1Id(kRoofFaceNone);
    s->flags = static_cast<uint8_t>((s->flags & ~3) | 2);
  }
  const bool outside = s->hasId(kRoofOutside);
  s->ownIds.clear();
  if (outside) s->ownIds.push_back(static_cast<int16_t>(kRoofOutside));
  s->ownIds.push_back(static_cast<int16_t>(f));
  s->ids = &s->ownIds;
}

}  // namespace

bool EdgeOnRoofEdge(const SkeletonEdge* s, const RoofEdge& e) {
  return OnRoofEdge(s->start, e) && OnRoofEdge(s->end, e);
}

void MarkOutlineSkeletonEdges(FaceLoop* outer, const std::vector<RoofEdge>& edges) {
  if (outer == nullptr || outer->first == nullptr) return;
  // The loop's items by the start of their edges: an outline edge looks
  // only at the items whose edge starts near it, in loop order.
  std::vector<const LoopItem*> items;
  std::vector<RoofBoxGrid::Box> starts;
  const LoopItem* it = outer->first;
  do {
    const RoofPoint* p = it->edge->start;
    items.push_back(it);
    starts.push_back({p->x, p->x, p->y, p->y});
    it = it->next;
  } while (it != outer->first);
  RoofBoxGrid grid;
  grid.Build(starts);
  std::vector<int32_t> found;
  for (size_t f = 0; f < edges.size(); ++f) {
    grid.Search(NearBox(edges[f]), found);
    for (const int32_t k : found) MarkOutlinePiece(items[static_cast<size_t>(k)], edges[f], static_cast<int32_t>(f));
  }
}

void OutlineEdgeGrid(const std::vector<RoofEdge>& edges, RoofBoxGrid& grid) {
  std::vector<RoofBoxGrid::Box> boxes;
  boxes.reserve(edges.size());
  for (const RoofEdge& e : edges) boxes.push_back(NearBox(e));
  grid.Build(boxes);
}

int32_t FirstRoofEdgeUnder(const SkeletonEdge* s, const std::vector<RoofEdge>& edges, RoofBoxGrid& grid,
                           std::vector<int32_t>& found) {
  const RoofPoint* p = s->start;
  grid.Search({p->x, p->x, p->y, p->y}, found);
  for (const int32_t k : found)
    if (EdgeOnRoofEdge(s, edges[static_cast<size_t>(k)])) return k;
  return -1;
}
