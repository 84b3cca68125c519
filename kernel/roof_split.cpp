// Cutting a self-crossing wavefront polygon at its crossings into closed
// polygons; every point keeps the face id of the edge that leaves it.
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/geometry.h"
#include "kernel/plane_geometry.h"
#include "kernel/roof_solver.h"

namespace {

struct SplitPoint {
  double x, y;
  int32_t index;
  SplitPoint* left;
  SplitPoint* right;
  int32_t serial;  // order of insertion
  // How far a searched position may lie from this point (in x and in y)
  // and still be led to it by the points above it in the tree: no point on
  // the way compares or matches otherwise. Up to the tolerance.
  double clearance;
};

// The part of a point's clearance that the point at above it allows.
double Clearance(const SplitPoint* at, const SplitPoint* p) {
  const double dx = std::fabs(at->x - p->x), dy = std::fabs(at->y - p->y);
  // Told apart by x: the search must stay on p's side and outside the
  // tolerance of at.x. Equal x within the tolerance: it must stay so, and
  // outside the tolerance of at.y.
  return dx > kKoordTol ? dx - kKoordTol : std::min(kKoordTol - dx, dy - kKoordTol);
}

// Extra points (the crossings made) are scanned until they are this many;
// then they are listed by x, and listed again when this many more than a
// quarter of the listed ones came after the listing.
constexpr size_t kUnlistedPoints = 32;

struct Crossing {
  double t;
  SplitPoint* point;
  Crossing* left;
  Crossing* right;
};

// Records at stable addresses, kept from split to split: a split writes
// over the ones before it and allocates only past the largest so far.
template <class T>
class Chunks {
 public:
  T& Push(const T& v) {
    if (size_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<T[]>(kChunk));
    T& at = chunks_[size_ / kChunk][size_ % kChunk];
    at = v;
    ++size_;
    return at;
  }
  T& operator[](size_t k) { return chunks_[k / kChunk][k % kChunk]; }
  size_t size() const { return size_; }
  void Clear() { size_ = 0; }

 private:
  static constexpr size_t kChunk = 1024;
  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t size_ = 0;
};

// The points of a split and the search for a point at a position. The
// answer is the first point on the search path of a tree that takes the
// points in the order they were made. Points made in the section's order
// make that tree nearly as deep as their count, so a search looks at the
// points near it in x instead and answers where that provably gives the
// tree's answer; the tree is built only for the searches that it does not.
// The section's own points come first and run along the section: their
// runs' ranges in x lead a search to the few near it. The points made
// after them are few.
struct SplitWork {
  Chunks<SplitPoint> points;
  Chunks<Crossing> crossings;
  SplitPoint* root = nullptr;
  size_t linked = 0;  // points[0, linked) are in the tree
  size_t own = 0;     // points[0, own) are the section's, one per vertex
  // The x range of each run of kRun own points (unbounded where one is
  // not finite), and of each group of kGroup runs; built on the first
  // search.
  std::vector<double> runX0, runX1, groupX0, groupX1;
  bool ranged = false;
  // points[own, listed) of finite x by slots of equal width in x, each
  // slot's points at byX[slotStart[k], slotStart[k + 1]); the others in
  // notFinite.
  std::vector<SplitPoint*> byX;
  std::vector<size_t> slotStart, fill;
  std::vector<SplitPoint*> notFinite;
  double slotX0 = 0.0, slotWidth = 1.0;
  size_t listed = 0;

  static constexpr size_t kRun = 16;
  static constexpr size_t kGroup = 16;

  // Starts a split of n points at pts (x y each).
  void Reset(const double* pts, int32_t n) {
    points.Clear();
    crossings.Clear();
    root = nullptr;
    linked = 0;
    own = static_cast<size_t>(n);
    ranged = false;
    listed = own;
    for (int32_t i = 0; i < n; ++i) Add(pts[2 * i], pts[2 * i + 1], i);
  }

  SplitPoint* Add(double x, double y, int32_t index) {
    return &points.Push(SplitPoint{x, y, index, nullptr, nullptr, static_cast<int32_t>(points.size()), kKoordTol});
  }

  void Range() {
    ranged = true;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const size_t runs = (own + kRun - 1) / kRun;
    runX0.assign(runs, kInf);
    runX1.assign(runs, -kInf);
    groupX0.assign((runs + kGroup - 1) / kGroup, kInf);
    groupX1.assign((runs + kGroup - 1) / kGroup, -kInf);
    for (size_t k = 0; k < own; ++k) {
      const double x = points[k].x;
      double& lo = runX0[k / kRun];
      double& hi = runX1[k / kRun];
      if (!std::isfinite(x)) {
        lo = -kInf;
        hi = kInf;
      } else {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
    for (size_t r = 0; r < runs; ++r) {
      groupX0[r / kGroup] = std::min(groupX0[r / kGroup], runX0[r]);
      groupX1[r / kGroup] = std::max(groupX1[r / kGroup], runX1[r]);
    }
  }

  // The slot of x, for x from slotX0 on: ascending with x.
  size_t Slot(double x) const {
    const size_t slots = slotStart.size() - 1;
    if (slots == 1) return 0;
    const double t = (x - slotX0) / slotWidth;
    return t >= static_cast<double>(slots) ? slots - 1 : static_cast<size_t>(t);
  }

  // Lists the points made after the own ones.
  void List() {
    listed = points.size();
    byX.clear();
    notFinite.clear();
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0;
    for (size_t k = own; k < listed; ++k) {
      const double x = points[k].x;
      if (std::isfinite(x)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
    }
    size_t slots = std::max<size_t>(1, listed - own);
    const double range = x1 - x0;
    if (!std::isfinite(range)) slots = 1;
    slotX0 = x0;
    slotWidth = std::max(range / static_cast<double>(slots), 4 * kKoordTol);
    slotStart.assign(slots + 1, 0);
    for (size_t k = own; k < listed; ++k)
      if (std::isfinite(points[k].x)) ++slotStart[Slot(points[k].x) + 1];
    for (size_t k = 1; k <= slots; ++k) slotStart[k] += slotStart[k - 1];
    byX.resize(slotStart[slots]);
    fill.assign(slotStart.begin(), slotStart.end() - 1);
    for (size_t k = own; k < listed; ++k) {
      SplitPoint& p = points[k];
      if (std::isfinite(p.x))
        byX[fill[Slot(p.x)]++] = &p;
      else
        notFinite.push_back(&p);
    }
  }

  // Visits every point made before the limit's that lies within twice the
  // tolerance of x in x, and maybe some more of those; a position not
  // finite visits them in the order they were made and stops when visit
  // says so.
  template <class F>
  void VisitNear(double x, size_t limit, F&& visit) {
    if (!std::isfinite(x)) {
      for (size_t k = 0; k < limit; ++k)
        if (visit(&points[k])) return;
      return;
    }
    const double lo = x - 4 * kKoordTol, hi = x + 4 * kKoordTol;
    const size_t ownEnd = std::min(limit, own);
    if (ownEnd > 0 && !ranged) Range();
    const size_t lastRun = ownEnd == 0 ? 0 : (ownEnd - 1) / kRun + 1;
    for (size_t r = 0; r < lastRun;) {
      const size_t g = r / kGroup;
      if (groupX0[g] > hi || groupX1[g] < lo) {
        r = (g + 1) * kGroup;
        continue;
      }
      for (const size_t groupEnd = std::min(lastRun, (g + 1) * kGroup); r < groupEnd; ++r) {
        if (runX0[r] > hi || runX1[r] < lo) continue;
        for (size_t k = r * kRun; k < std::min(ownEnd, (r + 1) * kRun); ++k) visit(&points[k]);
      }
    }
    if (limit <= own) return;
    const size_t extra = points.size() - own;
    if (extra > kUnlistedPoints && points.size() - listed > kUnlistedPoints + (listed - own) / 4) List();
    if (!byX.empty() && listed > own && hi >= slotX0) {
      const size_t last = Slot(hi);
      for (size_t k = slotStart[Slot(std::max(lo, slotX0))]; k < slotStart[last + 1]; ++k)
        if (static_cast<size_t>(byX[k]->serial) < limit) visit(byX[k]);
    }
    if (listed > own)
      for (SplitPoint* p : notFinite)
        if (static_cast<size_t>(p->serial) < limit) visit(p);
    for (size_t k = listed; k < limit; ++k) visit(&points[k]);
  }

  void LinkPending() {
    for (; linked < points.size(); ++linked) {
      SplitPoint* p = &points[linked];
      SplitPoint** link = &root;
      while (*link != nullptr) {
        SplitPoint* at = *link;
        p->clearance = std::min(p->clearance, Clearance(at, p));
        bool left;
        if (!GLEICH(at->x, p->x))
          left = at->x > p->x;
        else if (!GLEICH(at->y, p->y))
          left = at->y > p->y;
        else
          left = false;
        link = left ? &at->left : &at->right;
      }
      *link = p;
    }
  }

  // A bound from below of the clearance p gets in the tree: its clearance
  // is the least over the points above it, which are points made before
  // it, and a point further than twice the tolerance away in x allows more
  // than the tolerance.
  double ClearanceFromEarlier(const SplitPoint* p) {
    double c = kKoordTol;
    VisitNear(p->x, static_cast<size_t>(p->serial), [&](const SplitPoint* a) {
      if (!(std::fabs(a->x - p->x) >= 2 * kKoordTol)) c = std::min(c, Clearance(a, p));
      return false;
    });
    return c;
  }

  // Whether a position this far from p (in x and in y) is led to p by the
  // tree: first by the bound, then, where that does not tell, by the tree.
  // A clearance never exceeds the tolerance.
  bool WithinClearance(SplitPoint* p, double apart) {
    if (apart < ClearanceFromEarlier(p)) return true;
    if (!(apart < kKoordTol)) return false;
    LinkPending();
    return apart < p->clearance;
  }

  // The first point on the search path that matches (x, y). The search
  // returns only a point that matches, so with none there is none. The
  // points above the first point made that matches were made before it and
  // do not match: when the path surely leads to it (slack covers the
  // rounding of the differences) it is the one.
  SplitPoint* Find(double x, double y, double slack) {
    SplitPoint* first = nullptr;
    VisitNear(x, points.size(), [&](SplitPoint* p) {
      if ((first == nullptr || p->serial < first->serial) && XYGLEICH(p->x, p->y, x, y) != 0) first = p;
      return first != nullptr;
    });
    if (first == nullptr) return nullptr;
    if (std::max(std::fabs(x - first->x), std::fabs(y - first->y)) + slack < ClearanceFromEarlier(first)) return first;
    LinkPending();
    SplitPoint* at = root;
    while (at != nullptr) {
      if (XYGLEICH(at->x, at->y, x, y)) return at;
      const bool left = !GLEICH(at->x, x) ? at->x > x : at->y > y;
      at = left ? at->left : at->right;
    }
    return nullptr;
  }

  // False when the point was already met on the search path.
  bool AddCrossing(Crossing*& root, double t, SplitPoint* p) {
    Crossing** link = &root;
    while (*link != nullptr) {
      if ((*link)->point == p) return false;
      link = (*link)->t > t ? &(*link)->left : &(*link)->right;
    }
    *link = &crossings.Push(Crossing{t, p, nullptr, nullptr});
    return true;
  }
};

// The boxes of runs of consecutive edges, and of groups of runs. An
// outline runs edge after edge, so a run's box stays small: a search looks
// into few groups and few runs.
class RunBoxes {
 public:
  explicit RunBoxes(int32_t n) : n_(n) {
    const size_t runs = static_cast<size_t>((n + kRun - 1) / kRun);
    box_.assign(runs, Box{kInf, -kInf, kInf, -kInf});
    groupBox_.assign((runs + kGroup - 1) / kGroup, Box{kInf, -kInf, kInf, -kInf});
  }

  // Widens the run of edge e, and its group, by the edge's box; a box with a
  // NaN makes them unbounded, so that every search looks into them.
  void Add(int32_t e, double x0, double x1, double y0, double y1) {
    const size_t r = static_cast<size_t>(e / kRun);
    Box& b = box_[r];
    Box& g = groupBox_[r / kGroup];
    if (std::isnan(x0) || std::isnan(x1) || std::isnan(y0) || std::isnan(y1)) {
      b = g = Box{-kInf, kInf, -kInf, kInf};
      return;
    }
    b = Box{std::min(b.x0, x0), std::max(b.x1, x1), std::min(b.y0, y0), std::max(b.y1, y1)};
    g = Box{std::min(g.x0, x0), std::max(g.x1, x1), std::min(g.y0, y0), std::max(g.y1, y1)};
  }

  // Visits, ascending, every edge in [from, to) of the runs whose boxes
  // meet the closed box [x0, x1] x [y0, y1]: a superset of the edges whose
  // own boxes meet it. (A run's box lies in its group's box: a group that
  // misses the box holds no run that meets it.)
  template <class F>
  void Search(int32_t from, int32_t to, double x0, double x1, double y0, double y1, F&& visit) const {
    to = std::min(to, n_);
    if (from >= to) return;
    const int32_t last = (to - 1) / kRun;
    for (int32_t r = from / kRun; r <= last;) {
      const Box& g = groupBox_[static_cast<size_t>(r / kGroup)];
      if (Misses(g, x0, x1, y0, y1)) {
        r = (r / kGroup + 1) * kGroup;
        continue;
      }
      for (const int32_t groupEnd = std::min(last + 1, (r / kGroup + 1) * kGroup); r < groupEnd; ++r) {
        const Box& b = box_[static_cast<size_t>(r)];
        if (Misses(b, x0, x1, y0, y1)) continue;
        const int32_t end = std::min(to, (r + 1) * kRun);
        for (int32_t e = std::max(from, r * kRun); e < end; ++e) visit(e);
      }
    }
  }

 private:
  struct Box {
    double x0, x1, y0, y1;
  };
  static bool Misses(const Box& b, double x0, double x1, double y0, double y1) {
    return b.x0 > x1 || b.x1 < x0 || b.y0 > y1 || b.y1 < y0;
  }
  static constexpr int32_t kRun = 16;
  static constexpr int32_t kGroup = 16;  // runs in a group
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  int32_t n_;
  std::vector<Box> box_;
  std::vector<Box> groupBox_;
};

void Collect(const Crossing* c, uint16_t id, std::vector<SplitPoint*>& seq, std::vector<uint16_t>& seqIds) {
  if (c == nullptr) return;
  Collect(c->left, id, seq, seqIds);
  seq.push_back(c->point);
  seqIds.push_back(id);
  Collect(c->right, id, seq, seqIds);
}

// What a split keeps for the next: the flags and trees stay cleared
// between splits (each split clears the ones it set).
struct SplitScratch {
  SplitWork work;
  std::vector<Crossing*> trees;  // by edge; null: the edge's own point only
  std::vector<uint8_t> crossing, isMoved;
  std::vector<int32_t> rooted, flagged;
  std::vector<double> minX, maxX, minY, maxY, edgeLength;
  std::vector<int32_t> candidates;
  std::vector<std::pair<int32_t, int32_t>> pairs;

  void Size(size_t n) {
    if (trees.size() < n) trees.resize(n, nullptr);
    if (crossing.size() < n + 1) crossing.resize(n + 1, 0);
    if (isMoved.size() < n) isMoved.resize(n, 0);
    if (minX.size() < n) {
      for (std::vector<double>* v : {&minX, &maxX, &minY, &maxY, &edgeLength}) v->resize(n);
      candidates.resize(n);
    }
  }
};

// Clears what the split set in the scratch, on every way out.
struct ScratchClear {
  SplitScratch& s;
  const std::vector<int32_t>* moved;
  ~ScratchClear() {
    for (const int32_t e : s.rooted) s.trees[static_cast<size_t>(e)] = nullptr;
    for (const int32_t k : s.flagged) s.crossing[static_cast<size_t>(k)] = 0;
    if (moved != nullptr)
      for (const int32_t e : *moved) s.isMoved[static_cast<size_t>(e)] = 0;
    s.rooted.clear();
    s.flagged.clear();
  }
};

}  // namespace

int32_t SplitSelfIntersections(const double* pts, const uint16_t* ids, int32_t n, std::vector<double>& outPts,
                               std::vector<uint16_t>& outIds, int32_t& total, int32_t& polyCount,
                               std::vector<int32_t>& lengths, const int32_t* skip, const std::vector<int32_t>* moved,
                               bool everyLoop, bool joinedMeetAtJoint) {
  polyCount = 0;
  total = 0;
  outPts.clear();
  outIds.clear();
  lengths.clear();
  if (n <= 0) return 0;
  static thread_local SplitScratch scratch;
  scratch.Size(static_cast<size_t>(n));
  SplitScratch& S = scratch;
  SplitWork& work = S.work;
  work.Reset(pts, n);
  const ScratchClear clear{S, moved};
  std::vector<Crossing*>& trees = S.trees;
  // Edge i's tree of crossings, its own point at the root.
  auto AddTo = [&](int32_t i, double t, SplitPoint* p) {
    Crossing*& tree = trees[static_cast<size_t>(i)];
    if (tree == nullptr) {
      S.rooted.push_back(i);
      work.AddCrossing(tree, -1.0, &work.points[static_cast<size_t>(i)]);
    }
    return work.AddCrossing(tree, t, p);
  };
  auto P = [pts](int32_t k) { return pts + 2 * k; };
  auto Next = [n](int32_t k) { return k + 1 == n ? 0 : k + 1; };
  size_t seqLen = static_cast<size_t>(n);
  // The rounding of differences of the coordinates stays far below this.
  double largest = 0.0;
  for (int32_t k = 0; k < 2 * n; ++k) largest = std::max(largest, std::fabs(pts[k]));
  const double slack = 1e-9 + 1e-15 * largest;
  // Segments whose boxes lie apart by more than this cannot straddle each
  // other under the side test's tolerance.
  constexpr double kApart = 1e-5;
  std::vector<double>& minX = S.minX;
  std::vector<double>& maxX = S.maxX;
  std::vector<double>& minY = S.minY;
  std::vector<double>& maxY = S.maxY;
  std::vector<double>& edgeLength = S.edgeLength;
  bool anyNaN = false;
  for (int32_t e = 0; e < n; ++e) {
    const size_t ei = static_cast<size_t>(e);
    const double* s = P(e);
    const double* t = P(Next(e));
    minX[ei] = std::min(s[0], t[0]);
    maxX[ei] = std::max(s[0], t[0]);
    minY[ei] = std::min(s[1], t[1]);
    maxY[ei] = std::max(s[1], t[1]);
    edgeLength[ei] = ABST2D(s[0], s[1], t[0], t[1]);
    anyNaN = anyNaN || std::isnan(s[0]) || std::isnan(s[1]);
  }
  // The side of a point to edge e as PKTSEITE gives it, with the edge's
  // length computed once.
  const double tol = CALLG.tolerance;
  auto Side = [&](const double* p, int32_t e) {
    const double* s = P(e);
    const double* t = P(Next(e));
    return SideOfSegmentLine(p[0], p[1], s[0], s[1], t[0], t[1], edgeLength[static_cast<size_t>(e)], tol);
  };
  RunBoxes boxes(n);
  for (int32_t e = 0; e < n; ++e) {
    const size_t ei = static_cast<size_t>(e);
    if (skip[e] == 0) boxes.Add(e, minX[ei], maxX[ei], minY[ei], maxY[ei]);
  }
  std::vector<int32_t>& candidates = S.candidates;
  std::vector<uint8_t>& isMoved = S.isMoved;
  // The first edge after edge i that edge i is tried with: the one after
  // its end, past edges that end there too.
  auto FirstTried = [&](int32_t i) {
    const double* B = P(Next(i));
    int32_t j0 = Next(i);
    for (int32_t guard = 0; guard < n && XYGLEICH(P(Next(j0))[0], P(Next(j0))[1], B[0], B[1]); ++guard) j0 = Next(j0);
    return j0;
  };
  // Whether edge e's box comes near edge i's (e not skipped). Without
  // branches: most edges tried are not near.
  auto Near = [&](int32_t i, int32_t e) {
    const size_t ii = static_cast<size_t>(i), ei = static_cast<size_t>(e);
    const double lo = minX[ii] - kApart, hi = maxX[ii] + kApart;
    const double loY = minY[ii] - kApart, hiY = maxY[ii] + kApart;
    return (static_cast<int>(skip[e] == 0) & static_cast<int>(minX[ei] <= hi) & static_cast<int>(maxX[ei] >= lo) &
            static_cast<int>(!(minY[ei] > hiY)) & static_cast<int>(!(maxY[ei] < loY))) != 0;
  };
  // With moved: the pairs of an edge that stayed with a moved edge it is
  // tried with, ascending, found from the moved edges (they are few). The
  // search box is wider than Near's by more than the rounding.
  std::vector<std::pair<int32_t, int32_t>>& pairs = S.pairs;
  pairs.clear();
  const bool byMoved = moved != nullptr && !anyNaN;
  if (moved != nullptr) {
    for (const int32_t e : *moved) isMoved[static_cast<size_t>(e)] = 1;
  }
  if (byMoved) {
    const double margin = 2 * kApart + 1e-15 * largest;
    for (const int32_t j : *moved) {
      const size_t ji = static_cast<size_t>(j);
      if (skip[j] != 0) continue;
      boxes.Search(0, n, minX[ji] - margin, maxX[ji] + margin, minY[ji] - margin, maxY[ji] + margin,
                   [&](int32_t i) {
                     if (isMoved[static_cast<size_t>(i)] != 0 || skip[i] != 0 || !Near(i, j)) return;
                     const int32_t j0 = FirstTried(i);
                     const int32_t jEnd = j0 <= i ? i : n;
                     if (j >= j0 && j < jEnd) pairs.emplace_back(i, j);
                   });
    }
    std::sort(pairs.begin(), pairs.end());
  }
  // Without: the moved edges in groups of consecutive entries, and each
  // group's box (unbounded where an edge's box has a NaN): an edge that
  // stayed looks only into the groups whose boxes come near its own.
  struct GroupBox {
    double x0, x1, y0, y1;
  };
  constexpr size_t kMovedGroup = 8;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<GroupBox> movedBoxes;
  if (moved != nullptr && !byMoved) {
    for (size_t g = 0; g < moved->size(); g += kMovedGroup) {
      GroupBox& b = movedBoxes.emplace_back(GroupBox{kInf, -kInf, kInf, -kInf});
      for (size_t k = g; k < std::min(g + kMovedGroup, moved->size()); ++k) {
        const size_t e = static_cast<size_t>((*moved)[k]);
        if (skip[e] != 0) continue;
        if (std::isnan(minX[e]) || std::isnan(maxX[e]) || std::isnan(minY[e]) || std::isnan(maxY[e])) {
          b = GroupBox{-kInf, kInf, -kInf, kInf};
          break;
        }
        b = GroupBox{std::min(b.x0, minX[e]), std::max(b.x1, maxX[e]), std::min(b.y0, minY[e]),
                     std::max(b.y1, maxY[e])};
      }
    }
  }
  size_t pairAt = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (skip[i] != 0) continue;
    const size_t ii = static_cast<size_t>(i);
    const int32_t bIndex = Next(i);
    const double* A = P(i);
    const double* B = P(bIndex);
    size_t count = 0;
    if (byMoved && isMoved[ii] == 0) {
      // Edge i stayed: its pairs were found from the moved edges.
      while (pairAt < pairs.size() && pairs[pairAt].first < i) ++pairAt;
      for (; pairAt < pairs.size() && pairs[pairAt].first == i; ++pairAt) candidates[count++] = pairs[pairAt].second;
    } else {
      const int32_t j0 = FirstTried(i);
      const int32_t jEnd = j0 <= i ? i : n;
      // The edges in [j0, jEnd) whose boxes come near edge i's, ascending.
      const double lo = minX[ii] - kApart, hi = maxX[ii] + kApart;
      const double loY = minY[ii] - kApart, hiY = maxY[ii] + kApart;
      auto consider = [&](int32_t e) {
        candidates[count] = e;
        count += static_cast<size_t>(Near(i, e));
      };
      if (moved == nullptr || isMoved[ii] != 0) {
        boxes.Search(j0, jEnd, lo, hi, loY, hiY, consider);
      } else {
        // Edge i stayed: only the moved edges after it can cross it.
        const std::vector<int32_t>& mv = *moved;
        size_t k = static_cast<size_t>(std::lower_bound(mv.begin(), mv.end(), j0) - mv.begin());
        while (k < mv.size() && mv[k] < jEnd) {
          const size_t g = k / kMovedGroup;
          const size_t groupEnd = std::min((g + 1) * kMovedGroup, mv.size());
          const GroupBox& b = movedBoxes[g];
          if (b.x0 > hi || b.x1 < lo || b.y0 > hiY || b.y1 < loY) {
            k = groupEnd;
            continue;
          }
          for (; k < groupEnd && mv[k] < jEnd; ++k) consider(mv[k]);
        }
      }
    }
    for (size_t c = 0; c < count; ++c) {
      const int32_t j = candidates[c];
      const int32_t dIndex = Next(j);
      const double* C = P(j);
      const double* D = P(dIndex);
      const int32_t s1 = Side(A, j);
      const int32_t s2 = Side(B, j);
      if (s1 == s2 && s1 != 0) continue;
      const int32_t s3 = Side(C, i);
      const int32_t s4 = Side(D, i);
      if (s3 == s4 && s3 != 0) continue;
      if (GLEICH((B[0] - A[0]) * (D[1] - C[1]) - (B[1] - A[1]) * (D[0] - C[0]), 0.0)) continue;
      double X[2] = {0.0, 0.0};
      int32_t err = 0;
      SCHNLINLIN2(A, B, C, D, X[0], X[1], err);
      if (err != 0) continue;
      // One end on the other segment: the segments meet at that end. Where
      // they are nearly parallel the computed crossing can lie further
      // than the tolerance along from it (an end 1e-10 off a line met at
      // 1e-4 rad gives a crossing 1e-6 away), and the polygon would be cut
      // at a second point beside the end.
      if ((s1 == 0) + (s2 == 0) + (s3 == 0) + (s4 == 0) == 1) {
        const double* end = s1 == 0 ? A : s2 == 0 ? B : s3 == 0 ? C : D;
        const double* f0 = s1 == 0 || s2 == 0 ? C : A;
        const double* f1 = s1 == 0 || s2 == 0 ? D : B;
        if (!XYGLEICH(X[0], X[1], end[0], end[1]) && PointOnSegment2D(end[0], end[1], f0[0], f0[1], f1[0], f1[1])) {
          X[0] = end[0];
          X[1] = end[1];
        }
      }
      // Edges joined through edges of no length (an edge collapsed at this
      // height) meet at the joint, as edges that share a point do. Nearly
      // parallel, their lines cross far from it, beyond both ends, and the
      // section is cut there: with joinedMeetAtJoint such a crossing is
      // none.
      if (joinedMeetAtJoint && ((j != bIndex && j == FirstTried(i) && !XYGLEICH(X[0], X[1], B[0], B[1])) ||
                                (i != dIndex && i == FirstTried(j) && !XYGLEICH(X[0], X[1], A[0], A[1]))))
        continue;
      // Edges that share a point cross there: when the search would surely
      // give that point, there is nothing to record (no place is added to
      // either edge, and the point, met once more, is a crossing anyway).
      const int32_t shared = j == bIndex ? bIndex : dIndex == i ? i : -1;
      if (shared >= 0) {
        SplitPoint* sp = &work.points[static_cast<size_t>(shared)];
        const double apart = std::max(std::fabs(X[0] - sp->x), std::fabs(X[1] - sp->y)) + slack;
        if (work.WithinClearance(sp, apart)) continue;
      }
      const double tAB = PlanParameterOnSegment(A, B, X);
      const double tCD = PlanParameterOnSegment(C, D, X);
      SplitPoint* node = work.Find(X[0], X[1], slack);
      if (node == nullptr) node = work.Add(X[0], X[1], n);
      uint8_t& flag = S.crossing[static_cast<size_t>(node->index)];
      if (flag == 0) S.flagged.push_back(node->index);
      flag = 1;
      if (node->index != i && node->index != bIndex && AddTo(i, tAB, node)) ++seqLen;
      if (node->index != j && node->index != dIndex && AddTo(j, tCD, node)) ++seqLen;
    }
  }

  if (seqLen == static_cast<size_t>(n)) {
    // No edge was cut: the polygon as it stands (each point once, so that
    // the tracing below would write them in order from the first).
    outPts.assign(pts, pts + 2 * static_cast<size_t>(n));
    outIds.assign(ids, ids + n);
    lengths.push_back(n);
    polyCount = 1;
    total = n;
    return 0;
  }
  std::vector<SplitPoint*> seq;
  std::vector<uint16_t> seqIds;
  seq.reserve(seqLen);
  seqIds.reserve(seqLen);
  for (int32_t i = 0; i < n; ++i) {
    if (trees[static_cast<size_t>(i)] != nullptr) {
      Collect(trees[static_cast<size_t>(i)], ids[i], seq, seqIds);
    } else {
      seq.push_back(&work.points[static_cast<size_t>(i)]);
      seqIds.push_back(ids[i]);
    }
  }
  const std::vector<uint8_t>& crossing = S.crossing;
  std::vector<uint8_t> visited(static_cast<size_t>(n) + 1, 0);
  const size_t len = seq.size();
  // The places of every point in the sequence, ascending.
  std::vector<size_t> occurrenceStart(work.points.size() + 1, 0), occurrences(len);
  for (const SplitPoint* sp : seq) ++occurrenceStart[static_cast<size_t>(sp->serial) + 1];
  for (size_t k = 1; k < occurrenceStart.size(); ++k) occurrenceStart[k] += occurrenceStart[k - 1];
  {
    std::vector<size_t> fill(occurrenceStart.begin(), occurrenceStart.end() - 1);
    for (size_t k = 0; k < len; ++k) occurrences[fill[static_cast<size_t>(seq[k]->serial)]++] = k;
  }

  // Tracing: every written point is bounded by the sequence length. The
  // crossings made share one place in visited; without everyLoop it counts
  // as one of the polygon's points.
  int32_t written = 0;
  size_t pos = 0, stop = 0;
  int32_t visitedCount = 0;
  for (;;) {
    size_t scanned = 0;
    while (visited[static_cast<size_t>(seq[pos]->index)] != 0) {
      pos = (pos + 1) % len;
      if (++scanned > len || pos == stop) break;
    }
    if (visited[static_cast<size_t>(seq[pos]->index)] != 0 && written > 1) break;
    const size_t start = pos;
    SplitPoint* startNode = seq[start];
    ++polyCount;
    lengths.push_back(0);
    for (;;) {
      if (static_cast<size_t>(written) >= len) return kRoofInconsistent;
      outPts.push_back(seq[pos]->x);
      outPts.push_back(seq[pos]->y);
      outIds.push_back(seqIds[pos]);
      ++written;
      ++lengths.back();
      uint8_t& v = visited[static_cast<size_t>(seq[pos]->index)];
      if (v == 0 && (!everyLoop || seq[pos]->index < n)) ++visitedCount;
      v = 1;
      if (crossing[static_cast<size_t>(seq[pos]->index)] != 0 && pos != start) {
        // The point's last place before the start, going back around.
        const size_t* first = occurrences.data() + occurrenceStart[static_cast<size_t>(seq[pos]->serial)];
        const size_t* last = occurrences.data() + occurrenceStart[static_cast<size_t>(seq[pos]->serial) + 1];
        const size_t* below = std::lower_bound(first, last, start);
        const size_t q = below != first ? *(below - 1) : *(last - 1);
        pos = q;
        outIds.back() = seqIds[q];
      }
      pos = (pos + 1) % len;
      if (seq[pos] == startNode) break;
    }
    if (visitedCount >= n) break;
    pos = start;
    stop = start;
  }
  total = written;
  return 0;
}
