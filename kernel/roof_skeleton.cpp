// The plan graph of the roof skeleton: one edge per pair of consecutive
// points on a skeleton line, every point with its edges in angle order.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/plane_geometry.h"
#include "kernel/roof_grid.h"
#include "kernel/roof_solver.h"

void SetLineAngles() {
  for (SkeletonLine& l : ROOFSTATE.lines) {
    const double dx = l.end[0] - l.start[0], dy = l.end[1] - l.start[1];
    const double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0)) {
      l.angle = std::numbers::pi / 2;
      continue;
    }
    const double ux = dx / len, uy = dy / len;
    const double base = ux <= -1.0 ? std::numbers::pi : ux >= 1.0 ? 0.0 : std::acos(ux);
    l.angle = uy < 0.0 ? 2 * std::numbers::pi - base : base;
  }
}

namespace {

// The point where the planes meet in the least-squares sense, or false when
// they do not fix one point.
bool MeetOfPlanes(const std::vector<RoofPlane>& planes, const std::vector<int32_t>& faces, double* out) {
  double a[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, b[3] = {0, 0, 0};
  for (const int32_t f : faces) {
    const RoofPlane& pl = planes[static_cast<size_t>(f)];
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) a[r][c] += pl.n[r] * pl.n[c];
      b[r] += pl.n[r] * pl.d;
    }
  }
  const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  if (!(std::fabs(det) > 1e-24)) return false;
  const double inv[3][3] = {{c00, a[0][2] * a[2][1] - a[0][1] * a[2][2], a[0][1] * a[1][2] - a[0][2] * a[1][1]},
                            {c01, a[0][0] * a[2][2] - a[0][2] * a[2][0], a[0][2] * a[1][0] - a[0][0] * a[1][2]},
                            {c02, a[0][1] * a[2][0] - a[0][0] * a[2][1], a[0][0] * a[1][1] - a[0][1] * a[1][0]}};
  for (int r = 0; r < 3; ++r) out[r] = (inv[r][0] * b[0] + inv[r][1] * b[1] + inv[r][2] * b[2]) / det;
  return std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]);
}

// The point where three planes meet, solved directly (the least-squares
// system squares the condition of planes nearly along one line); false
// when they do not fix one point.
bool MeetOfThreePlanes(const RoofPlane& a, const RoofPlane& b, const RoofPlane& c, double* out) {
  auto cross = [](const double* u, const double* v, double* w) {
    w[0] = u[1] * v[2] - u[2] * v[1];
    w[1] = u[2] * v[0] - u[0] * v[2];
    w[2] = u[0] * v[1] - u[1] * v[0];
  };
  double bc[3], ca[3], ab[3];
  cross(b.n, c.n, bc);
  cross(c.n, a.n, ca);
  cross(a.n, b.n, ab);
  const double det = a.n[0] * bc[0] + a.n[1] * bc[1] + a.n[2] * bc[2];
  if (!(std::fabs(det) > 1e-12)) return false;
  for (int k = 0; k < 3; ++k) out[k] = (a.d * bc[k] + b.d * ca[k] + c.d * ab[k]) / det;
  return std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]);
}

double PlaneResidual(const std::vector<RoofPlane>& planes, const std::vector<int32_t>& faces, const double* p) {
  double r = 0.0;
  for (const int32_t f : faces) {
    const RoofPlane& pl = planes[static_cast<size_t>(f)];
    r = std::max(r, std::fabs(pl.n[0] * p[0] + pl.n[1] * p[1] + pl.n[2] * p[2] - pl.d));
  }
  return r;
}

}  // namespace

void JoinHorizontalLineEnds() {
  RoofSolverState& st = ROOFSTATE;
  const size_t count = st.pointPool.size();
  // By point: bit 0 on a horizontal line inside the outline, bit 1 on any
  // other line.
  std::vector<uint8_t> on(count, 0);
  std::vector<LinePoint*> stack;
  auto forEach = [&stack](LinePoint* root, auto&& visit) {
    for (stack.assign(1, root); !stack.empty();) {
      LinePoint* lp = stack.back();
      stack.pop_back();
      if (lp == nullptr) continue;
      stack.push_back(lp->left);
      stack.push_back(lp->right);
      visit(lp);
    }
  };
  auto ridge = [](const SkeletonLine& l) { return l.horizontal != 0 && (l.flags & 8) == 0; };
  for (size_t i = 0; i < st.lines.size(); ++i) {
    const uint8_t bit = ridge(st.lines[i]) ? 1 : 2;
    forEach(st.lineRoots[i], [&](LinePoint* lp) { on[static_cast<size_t>(lp->point->id)] |= bit; });
  }
  // The points on other lines by x, for the search in plan.
  std::vector<std::pair<double, RoofPoint*>> byX;
  for (RoofPoint& p : st.pointPool)
    if ((on[static_cast<size_t>(p.id)] & 2) != 0) byX.emplace_back(p.x, &p);
  std::sort(byX.begin(), byX.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RoofPoint*> to(count, nullptr);
  bool any = false;
  for (RoofPoint& p : st.pointPool) {
    if (on[static_cast<size_t>(p.id)] != 1) continue;
    RoofPoint* best = nullptr;
    double bestDz = kRefineReach;
    auto it = std::lower_bound(byX.begin(), byX.end(), p.x - 2 * kKoordTol,
                               [](const auto& a, double x) { return a.first < x; });
    for (; it != byX.end() && it->first <= p.x + 2 * kKoordTol; ++it) {
      RoofPoint* q = it->second;
      const double dz = std::fabs(q->z - p.z);
      if (XYGLEICH(p.x, p.y, q->x, q->y) != 0 && dz <= bestDz) {
        best = q;
        bestDz = dz;
      }
    }
    if (best != nullptr) {
      to[static_cast<size_t>(p.id)] = best;
      any = true;
    }
  }
  if (!any) return;
  for (size_t i = 0; i < st.lines.size(); ++i) {
    if (!ridge(st.lines[i])) continue;
    forEach(st.lineRoots[i], [&](LinePoint* lp) {
      RoofPoint* q = to[static_cast<size_t>(lp->point->id)];
      if (q != nullptr) lp->point = q;
    });
  }
}

void RefineSkeletonPoints(const std::vector<RoofPlane>& planes) {
  RoofSolverState& st = ROOFSTATE;
  const int32_t m = static_cast<int32_t>(planes.size());
  // (point, face) for every face of every line a point lies on; a point on
  // an outline line is left as it is.
  std::vector<std::pair<int32_t, int32_t>> faceOf;
  std::vector<uint8_t> outline(static_cast<size_t>(st.nextPointId), 0);
  // A point on a line that rises less than the tolerance per unit of its
  // length though not level over the outline: such a line runs almost
  // along the planes that end it, and its end lies far along it from where
  // it is a little off them (2e-7 off, 1e-9 from a plane).
  std::vector<uint8_t> alongFlat(static_cast<size_t>(st.nextPointId), 0);
  std::vector<const LinePoint*> stack;
  for (size_t i = 0; i < st.lines.size(); ++i) {
    const SkeletonLine& l = st.lines[i];
    const bool onOutline = (l.flags & 8) != 0;
    const bool flat = !onOutline && l.horizontal == 0 && GLEICH(l.end[2] - l.start[2], 0.0);
    for (stack.assign(1, st.lineRoots[i]); !stack.empty();) {
      const LinePoint* lp = stack.back();
      stack.pop_back();
      if (lp == nullptr) continue;
      stack.push_back(lp->left);
      stack.push_back(lp->right);
      const int32_t id = lp->point->id;
      if (onOutline) outline[static_cast<size_t>(id)] = 1;
      if (flat) alongFlat[static_cast<size_t>(id)] = 1;
      for (const int16_t f : l.ids) {
        if (f < 0 || f >= m) {
          outline[static_cast<size_t>(id)] = 1;
          continue;
        }
        faceOf.emplace_back(id, f);
      }
    }
  }
  std::sort(faceOf.begin(), faceOf.end());
  faceOf.erase(std::unique(faceOf.begin(), faceOf.end()), faceOf.end());
  std::vector<int32_t> faces;
  for (size_t k = 0; k < faceOf.size();) {
    const int32_t id = faceOf[k].first;
    faces.clear();
    for (; k < faceOf.size() && faceOf[k].first == id; ++k) faces.push_back(faceOf[k].second);
    RoofPoint& p = st.pointPool[static_cast<size_t>(id)];
    if (faces.size() < 3 || outline[static_cast<size_t>(id)] != 0) continue;
    const double at[3] = {p.x, p.y, p.z};
    const double before = PlaneResidual(planes, faces, at);
    // Points made from the lines' own intersections are exact to rounding.
    if (before <= kRefineResidual && alongFlat[static_cast<size_t>(id)] == 0) continue;
    double q[3];
    const bool three = alongFlat[static_cast<size_t>(id)] != 0 && faces.size() == 3;
    if (three ? !MeetOfThreePlanes(planes[static_cast<size_t>(faces[0])], planes[static_cast<size_t>(faces[1])],
                                   planes[static_cast<size_t>(faces[2])], q)
              : !MeetOfPlanes(planes, faces, q))
      continue;
    if (PlaneResidual(planes, faces, q) >= before) continue;
    // A tip running a few hundred times faster than the eaves, taken at an
    // event's height a tolerance off its own, leaves its point a few 1e-4
    // from where its planes meet.
    if (std::max({std::fabs(q[0] - at[0]), std::fabs(q[1] - at[1]), std::fabs(q[2] - at[2])}) > 10 * kRefineReach) continue;
    p.x = q[0];
    p.y = q[1];
    p.z = q[2];
  }
}

namespace {

void LinkLine(const LinePoint* lp, const LinePoint*& prev, SkeletonLine& line) {
  if (lp == nullptr) return;
  RoofSolverState& st = ROOFSTATE;
  LinkLine(lp->left, prev, line);
  if (prev != nullptr && prev->point != lp->point) {
    SkeletonEdge& e = st.edgePool[static_cast<size_t>(st.edgeCount)];
    e.start = prev->point;
    e.end = lp->point;
    e.line = &line;
    e.ids = &line.ids;
    e.flags = static_cast<uint8_t>((line.flags & 4) != 0 ? 8 : 0);
    e.wordA = 0;
    e.wordB = 0;
    e.setForcedId(kRoofFaceNone);
    e.setSide1Id(kRoofFaceNone);
    e.setSide2Id(kRoofFaceNone);
    e.setOutlinePos(kRoofOutside);
    e.next = st.edgeHead;
    e.prev = nullptr;
    if (st.edgeHead != nullptr) st.edgeHead->prev = &e;
    st.edgeHead = &e;
    ++st.edgeCount;
  }
  prev = lp;
  LinkLine(lp->right, prev, line);
}

void DropFromStar(RoofPoint* p, const SkeletonEdge* e) {
  if (p->star.size() == 1) {
    p->star.clear();
    return;
  }
  auto it = std::find_if(p->star.begin(), p->star.end(), [e](const StarEntry& s) { return s.edge == e; });
  if (it != p->star.end()) p->star.erase(it);
}

}  // namespace

int32_t BuildSkeletonEdges() {
  RoofSolverState& st = ROOFSTATE;
  size_t total = 0;
  for (int32_t c : st.lineCounts)
    if (c > 1) total += static_cast<size_t>(c - 1);
  st.edgePool.clear();
  st.edgePool.resize(total);
  st.edgeHead = nullptr;
  st.edgeCount = 0;
  for (size_t i = 0; i < st.lines.size(); ++i) {
    if (st.lineCounts[i] <= 1 || st.lineRoots[i] == nullptr) continue;
    st.currentLine = &st.lines[i];
    const LinePoint* prev = nullptr;
    LinkLine(st.lineRoots[i], prev, st.lines[i]);
  }
  st.currentLine = nullptr;
  for (SkeletonEdge* e = st.edgeHead; e != nullptr; e = e->next) {
    const double a = e->line->angle;
    e->start->star.push_back({e, a});
    e->end->star.push_back({e, a < std::numbers::pi ? a + std::numbers::pi : a - std::numbers::pi});
    e->start->flags |= static_cast<uint8_t>(e->line->flags & 3);
    e->end->flags |= static_cast<uint8_t>(e->line->flags & 3);
  }
  for (RoofPoint* p = st.pointHead; p != nullptr; p = p->next)
    std::stable_sort(p->star.begin(), p->star.end(),
                     [](const StarEntry& a, const StarEntry& b) { return CompareAdjacencyAngle(a, b) < 0; });
  return 0;
}

namespace {

const RoofPoint* FirstPoint(const LoopItem* it) { return it->side == 1 ? it->edge->start : it->edge->end; }
const RoofPoint* SecondPoint(const LoopItem* it) { return it->side == 1 ? it->edge->end : it->edge->start; }

int32_t Side(const RoofPoint* p, const RoofPoint* a, const RoofPoint* b) {
  return PKTSEITE(p->x, p->y, a->x, a->y, b->x, b->y);
}

}  // namespace

void ExcludeEdgesCrossingLoop(FaceLoop* outer) {
  if (outer == nullptr || outer->first == nullptr) return;
  RoofSolverState& st = ROOFSTATE;
  // The loop's points in order (the first item's first point, then every
  // item's second point) and, by edge, the first item that walks it: an
  // edge is checked against the loop up to that item.
  std::vector<const RoofPoint*> points{FirstPoint(outer->first)};
  std::vector<double> xs{points[0]->x}, ys{points[0]->y};
  const size_t none = std::numeric_limits<size_t>::max();
  std::vector<size_t> firstItem(st.edgePool.size(), none);
  size_t items = 0;
  const LoopItem* it = outer->first;
  do {
    const size_t e = static_cast<size_t>(it->edge - st.edgePool.data());
    if (e < firstItem.size() && firstItem[e] == none) firstItem[e] = items;
    const RoofPoint* b = SecondPoint(it);
    points.push_back(b);
    xs.push_back(b->x);
    ys.push_back(b->y);
    ++items;
    it = it->next;
  } while (it != outer->first);
  const double tol = CALLG.tolerance;
  // An edge is excluded where a piece of the loop crosses its line, both
  // ends more than the tolerance apart from it, and the edge crosses the
  // piece's line or has an end on it. Such a piece meets the edge's line at
  // a point on the piece, and an end of the edge on the piece's line lies
  // within half the piece's length of that point (the piece crosses the
  // line at more than twice the tolerance over its length): the edge meets
  // the piece's line, within the tolerance, between half a length before
  // and half a length after the piece. That stretch is listed in a grid in
  // parts about a cell long, each part's box grown by the tolerance, and an
  // edge looks only at the pieces of the parts in the cells it passes.
  double largest = 0.0, loX = xs[0], hiX = xs[0], loY = ys[0], hiY = ys[0];
  for (size_t k = 0; k < xs.size(); ++k) {
    largest = std::max({largest, std::fabs(xs[k]), std::fabs(ys[k])});
    loX = std::min(loX, xs[k]);
    hiX = std::max(hiX, xs[k]);
    loY = std::min(loY, ys[k]);
    hiY = std::max(hiY, ys[k]);
  }
  const double grow = 2 * tol + 1e-9 * (1.0 + largest);
  // Half a length and a little more either side.
  constexpr double kFrom = -0.51, kSpan = 2.02;
  double cell = std::max(hiX - loX, hiY - loY) / std::max(1.0, std::sqrt(static_cast<double>(items)));
  {
    // Parts longer where the pieces are long, so that there are no more
    // than a few parts per piece on the whole.
    double lengths = 0.0;
    for (size_t k = 0; k < items; ++k) lengths += std::hypot(xs[k + 1] - xs[k], ys[k + 1] - ys[k]);
    const double most = 8.0 * static_cast<double>(items);
    if (cell > 0.0 && kSpan * lengths / cell > most) cell = kSpan * lengths / most;
  }
  std::vector<RoofBoxGrid::Box> parts;
  std::vector<size_t> pieceOf;
  for (size_t k = 0; k < items; ++k) {
    const double ax = xs[k], ay = ys[k], dx = xs[k + 1] - ax, dy = ys[k + 1] - ay;
    const double len = std::hypot(dx, dy);
    double count = cell > 0.0 ? std::ceil(kSpan * len / cell) : 1.0;
    if (!(count >= 1.0)) count = 1.0;
    if (!(count <= 4096.0)) count = 4096.0;
    const int32_t m = static_cast<int32_t>(count);
    for (int32_t i = 0; i < m; ++i) {
      const double t0 = kFrom + kSpan * i / m, t1 = kFrom + kSpan * (i + 1) / m;
      const double px = ax + t0 * dx, py = ay + t0 * dy, qx = ax + t1 * dx, qy = ay + t1 * dy;
      parts.push_back({std::min(px, qx) - grow, std::max(px, qx) + grow, std::min(py, qy) - grow,
                       std::max(py, qy) + grow});
      pieceOf.push_back(k);
    }
  }
  RoofBoxGrid grid;
  grid.Build(parts);
  std::vector<int32_t> near;
  std::vector<uint32_t> tried(items, 0);
  uint32_t stamp = 0;
  for (SkeletonEdge* e = st.edgeHead; e != nullptr; e = e->next) {
    if ((e->flags & 4) != 0) continue;
    // The loop's points against the edge's line, its length taken once.
    const double x1 = e->start->x, y1 = e->start->y, x2 = e->end->x, y2 = e->end->y;
    const double len = ABST2D(x1, y1, x2, y2);
    const size_t stop = std::min(items, firstItem[static_cast<size_t>(e - st.edgePool.data())]);
    grid.SearchAlong(x1, y1, x2, y2, near);
    ++stamp;
    for (const int32_t part : near) {
      const size_t k = pieceOf[static_cast<size_t>(part)];
      if (k >= stop) break;
      if (tried[k] == stamp) continue;
      tried[k] = stamp;
      const int32_t s = SideOfSegmentLine(xs[k], ys[k], x1, y1, x2, y2, len, tol);
      const int32_t s2 = SideOfSegmentLine(xs[k + 1], ys[k + 1], x1, y1, x2, y2, len, tol);
      if (s != 0 && s2 != 0 && s != s2) {
        const int32_t t0 = Side(e->start, points[k], points[k + 1]);
        const int32_t t1 = Side(e->end, points[k], points[k + 1]);
        if ((t0 != 0 && t1 != 0 && t0 != t1) || (t0 == 0 && t1 == -1) || (t1 == 0 && t0 == -1)) {
          e->flags |= 4;
          break;
        }
      }
    }
  }
}

void RemoveEdgeFromGraph(SkeletonEdge* e) {
  RoofSolverState& st = ROOFSTATE;
  if ((e->flags & 32) != 0) return;
  e->flags |= 32;
  DropFromStar(e->start, e);
  DropFromStar(e->end, e);
  if (e->prev != nullptr)
    e->prev->next = e->next;
  else if (st.edgeHead == e)
    st.edgeHead = e->next;
  if (e->next != nullptr) e->next->prev = e->prev;
  e->next = e->prev = nullptr;
  --st.edgeCount;
}

void RemoveExcludedEdges() {
  for (SkeletonEdge* e = ROOFSTATE.edgeHead; e != nullptr;) {
    SkeletonEdge* next = e->next;
    if ((e->flags & 4) != 0) RemoveEdgeFromGraph(e);
    e = next;
  }
}
