// Cutting a self-crossing wavefront polygon at its crossings into closed
// polygons; every point keeps the face id of the edge that leaves it.
#include <algorithm>
#include <cmath>
#include <deque>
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
};

struct Crossing {
  double t;
  SplitPoint* point;
  Crossing* left;
  Crossing* right;
};

struct SplitWork {
  std::deque<SplitPoint> points;
  std::deque<Crossing> crossings;
  SplitPoint* root = nullptr;
  size_t linked = 0;  // points[0, linked) are in the tree

  // The point is made at once but put in the tree only when a search needs
  // it: most sections have no crossing and need no tree. Points enter the
  // tree in the order they were made.
  SplitPoint* Add(double x, double y, int32_t index) {
    return &points.emplace_back(SplitPoint{x, y, index, nullptr, nullptr, static_cast<int32_t>(points.size())});
  }

  SplitPoint* Insert(double x, double y, int32_t index) {
    SplitPoint* p = Add(x, y, index);
    LinkPending();
    return p;
  }

  void LinkPending() {
    for (; linked < points.size(); ++linked) {
      SplitPoint* p = &points[linked];
      SplitPoint** link = &root;
      while (*link != nullptr) {
        SplitPoint* at = *link;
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

  SplitPoint* Find(double x, double y) {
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
    *link = &crossings.emplace_back(Crossing{t, p, nullptr, nullptr});
    return true;
  }
};

void Collect(const Crossing* c, uint16_t id, std::vector<SplitPoint*>& seq, std::vector<uint16_t>& seqIds) {
  if (c == nullptr) return;
  Collect(c->left, id, seq, seqIds);
  seq.push_back(c->point);
  seqIds.push_back(id);
  Collect(c->right, id, seq, seqIds);
}

}  // namespace

int32_t SplitSelfIntersections(const double* pts, const uint16_t* ids, int32_t n, std::vector<double>& outPts,
                               std::vector<uint16_t>& outIds, int32_t& total, int32_t& polyCount,
                               std::vector<int32_t>& lengths, const int32_t* skip) {
  polyCount = 0;
  total = 0;
  outPts.clear();
  outIds.clear();
  lengths.clear();
  if (n <= 0) return 0;
  SplitWork work;
  std::vector<Crossing*> trees(static_cast<size_t>(n), nullptr);
  std::vector<uint8_t> visited(static_cast<size_t>(n) + 1, 0), crossing(static_cast<size_t>(n) + 1, 0);
  std::vector<SplitPoint*> own(static_cast<size_t>(n));
  auto P = [pts, n](int32_t k) { return pts + 2 * (((k % n) + n) % n); };
  for (int32_t i = 0; i < n; ++i) {
    own[static_cast<size_t>(i)] = work.Add(pts[2 * i], pts[2 * i + 1], i);
    work.AddCrossing(trees[static_cast<size_t>(i)], -1.0, own[static_cast<size_t>(i)]);
  }
  size_t seqLen = static_cast<size_t>(n);
  // Segments whose boxes lie apart by more than this cannot straddle each
  // other under the side test's tolerance.
  constexpr double kApart = 1e-5;
  std::vector<double> minX(static_cast<size_t>(n)), maxX(static_cast<size_t>(n));
  std::vector<double> minY(static_cast<size_t>(n)), maxY(static_cast<size_t>(n));
  double x0 = pts[0], x1 = pts[0], y0 = pts[1], y1 = pts[1];
  for (int32_t e = 0; e < n; ++e) {
    const size_t ei = static_cast<size_t>(e);
    minX[ei] = std::min(P(e)[0], P(e + 1)[0]);
    maxX[ei] = std::max(P(e)[0], P(e + 1)[0]);
    minY[ei] = std::min(P(e)[1], P(e + 1)[1]);
    maxY[ei] = std::max(P(e)[1], P(e + 1)[1]);
    x0 = std::min(x0, minX[ei]);
    x1 = std::max(x1, maxX[ei]);
    y0 = std::min(y0, minY[ei]);
    y1 = std::max(y1, maxY[ei]);
  }
  // A square grid over the points; every edge is listed in the cells its box
  // covers, so edge i looks only at the edges listed near its own box.
  const int32_t g = std::max(1, static_cast<int32_t>(std::sqrt(static_cast<double>(n))));
  const double sx = x1 > x0 ? g / (x1 - x0) : 0.0, sy = y1 > y0 ? g / (y1 - y0) : 0.0;
  auto cell = [g](double v, double origin, double scale) {
    const double c = (v - origin) * scale;
    if (!(c > 0.0)) return 0;
    return c >= g ? g - 1 : static_cast<int32_t>(c);
  };
  const size_t cells = static_cast<size_t>(g) * static_cast<size_t>(g);
  std::vector<size_t> cellStart(cells + 1, 0);
  std::vector<int32_t> cellEdges, seenBy(static_cast<size_t>(n), -1), candidates;
  auto forCells = [&](double ax, double bx, double ay, double by, auto&& visit) {
    const int32_t cx0 = cell(ax, x0, sx), cx1 = cell(bx, x0, sx);
    const int32_t cy0 = cell(ay, y0, sy), cy1 = cell(by, y0, sy);
    for (int32_t cy = cy0; cy <= cy1; ++cy)
      for (int32_t cx = cx0; cx <= cx1; ++cx)
        visit(static_cast<size_t>(cy) * static_cast<size_t>(g) + static_cast<size_t>(cx));
  };
  for (int32_t e = 0; e < n; ++e) {
    const size_t ei = static_cast<size_t>(e);
    if (skip[e] == 0) forCells(minX[ei], maxX[ei], minY[ei], maxY[ei], [&](size_t c) { ++cellStart[c + 1]; });
  }
  for (size_t c = 0; c < cells; ++c) cellStart[c + 1] += cellStart[c];
  cellEdges.resize(cellStart[cells]);
  {
    std::vector<size_t> fill(cellStart.begin(), cellStart.end() - 1);
    for (int32_t e = 0; e < n; ++e) {
      const size_t ei = static_cast<size_t>(e);
      if (skip[e] == 0) forCells(minX[ei], maxX[ei], minY[ei], maxY[ei], [&](size_t c) { cellEdges[fill[c]++] = e; });
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    if (skip[i] != 0) continue;
    const double* A = P(i);
    const double* B = P(i + 1);
    int32_t j0 = (i + 1) % n;
    for (int32_t guard = 0; guard < n && XYGLEICH(P(j0 + 1)[0], P(j0 + 1)[1], B[0], B[1]); ++guard) j0 = (j0 + 1) % n;
    const int32_t jEnd = j0 <= i ? i : n;
    // The edges whose boxes come near edge i's, in index order.
    candidates.clear();
    const double lo = std::min(A[0], B[0]) - kApart, hi = std::max(A[0], B[0]) + kApart;
    const double loY = std::min(A[1], B[1]) - kApart, hiY = std::max(A[1], B[1]) + kApart;
    forCells(lo, hi, loY, hiY, [&](size_t c) {
      // A cell lists its edges ascending: only [j0, jEnd) is walked.
      const auto end = cellEdges.begin() + static_cast<std::ptrdiff_t>(cellStart[c + 1]);
      for (auto at = std::lower_bound(cellEdges.begin() + static_cast<std::ptrdiff_t>(cellStart[c]), end, j0);
           at != end && *at < jEnd; ++at) {
        const int32_t e = *at;
        int32_t& seen = seenBy[static_cast<size_t>(e)];
        if (seen == i) continue;
        seen = i;
        if (minX[static_cast<size_t>(e)] <= hi && maxX[static_cast<size_t>(e)] >= lo) candidates.push_back(e);
      }
    });
    std::sort(candidates.begin(), candidates.end());
    for (const int32_t j : candidates) {
      if (skip[j] != 0) continue;
      const double* C = P(j);
      const double* D = P(j + 1);
      if (std::min(C[1], D[1]) > std::max(A[1], B[1]) + kApart || std::max(C[1], D[1]) < std::min(A[1], B[1]) - kApart)
        continue;
      const int32_t s1 = PKTSEITE(A[0], A[1], C[0], C[1], D[0], D[1]);
      const int32_t s2 = PKTSEITE(B[0], B[1], C[0], C[1], D[0], D[1]);
      if (s1 == s2 && s1 != 0) continue;
      const int32_t s3 = PKTSEITE(C[0], C[1], A[0], A[1], B[0], B[1]);
      const int32_t s4 = PKTSEITE(D[0], D[1], A[0], A[1], B[0], B[1]);
      if (s3 == s4 && s3 != 0) continue;
      if (GLEICH((B[0] - A[0]) * (D[1] - C[1]) - (B[1] - A[1]) * (D[0] - C[0]), 0.0)) continue;
      double X[2] = {0.0, 0.0};
      int32_t err = 0;
      SCHNLINLIN2(A, B, C, D, X[0], X[1], err);
      if (err != 0) continue;
      const double tAB = PlanParameterOnSegment(A, B, X);
      const double tCD = PlanParameterOnSegment(C, D, X);
      SplitPoint* node = work.Find(X[0], X[1]);
      if (node == nullptr) node = work.Insert(X[0], X[1], n);
      crossing[static_cast<size_t>(node->index)] = 1;
      const int32_t bIndex = (i + 1) % n, dIndex = (j + 1) % n;
      if (node->index != i && node->index != bIndex && work.AddCrossing(trees[static_cast<size_t>(i)], tAB, node))
        ++seqLen;
      if (node->index != j && node->index != dIndex && work.AddCrossing(trees[static_cast<size_t>(j)], tCD, node))
        ++seqLen;
    }
  }

  std::vector<SplitPoint*> seq;
  std::vector<uint16_t> seqIds;
  seq.reserve(seqLen);
  seqIds.reserve(seqLen);
  for (int32_t i = 0; i < n; ++i) Collect(trees[static_cast<size_t>(i)], ids[i], seq, seqIds);
  const size_t len = seq.size();
  // The places of every point in the sequence, ascending.
  std::vector<size_t> occurrenceStart(work.points.size() + 1, 0), occurrences(len);
  for (const SplitPoint* sp : seq) ++occurrenceStart[static_cast<size_t>(sp->serial) + 1];
  for (size_t k = 1; k < occurrenceStart.size(); ++k) occurrenceStart[k] += occurrenceStart[k - 1];
  {
    std::vector<size_t> fill(occurrenceStart.begin(), occurrenceStart.end() - 1);
    for (size_t k = 0; k < len; ++k) occurrences[fill[static_cast<size_t>(seq[k]->serial)]++] = k;
  }

  // Tracing: every written point is bounded by the sequence length.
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
      if (v == 0) ++visitedCount;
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
