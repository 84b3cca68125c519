#include "polyclip/ClipDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "polyclip/CSG_BooleanEngine.h"
#include "polyclip/CSG_Contour.h"
#include "polyclip/CSG_PointStore.h"
#include "polyclip/EdgeGeometry.h"
#include "polyclip/KeptVector.h"
#include "polyclip/PointsApart.h"

namespace vovu {

namespace {

static_assert(sizeof(ClipEntry) == 8, "entry layout");
static_assert(sizeof(ClipPoint) == 16, "point layout");

// Checks one contour's vertex list the way the builder walks it: known codes,
// arcs with their centre and end, and a closing vertex that is the first one.
// Notes in arcs whether it holds an arc.
bool ValidContour(const std::vector<Vertex>& v, bool& arcs) {
  const size_t last = v.size() - 1;
  size_t i = 0;
  while (i < last) {
    int32_t code = v[i].code;
    if (code == 1) {
      i += 1;
    } else if (code == 3 || code == 4 || code == 5) {
      arcs = true;
      if (i + 2 > last) return false;
      i += 2;
    } else {
      return false;
    }
  }
  return v[last].point == v[0].point;
}

// A result contour as y-monotone pieces in the working frame, for locating
// holes (merged arcs may span more than a quadrant).
struct Outline {
  // The contour's edges in list order, within one list shared by all outlines.
  const CSG_Edge* const* pieces = nullptr;
  int32_t count = 0;
  Box box{0, 0, 0, 0};
  // Pieces by height band, built when many holes are tested against it:
  // band k lists bandPieces[bandStart[k]] up to bandPieces[bandStart[k + 1]].
  std::vector<int32_t> bandStart;
  std::vector<int32_t> bandPieces;
  double bandY0 = 0, bandH = 1;
};

// Whether the edge spans height y (its lower end included, the upper one
// not); if so, x there as XAtYClamped gives it.
inline bool CrossingAt(const CSG_PointStore& ps, const CSG_Edge& e, double y, double& x) {
  const Pt& s = ps.PointAt(e.start());
  const Pt& t = ps.PointAt(e.end());
  if (!(std::min(s.y, t.y) <= y && y < std::max(s.y, t.y))) return false;
  if (std::fabs(s.y - t.y) < kHorizontalTol || t.y == s.y) x = std::min(s.x, t.x);
  else if (e.kind != kArc) x = s.x + (y - s.y) * (t.x - s.x) / (t.y - s.y);
  else x = ArcXAtYClamped(ps, e, s, t, y);
  return true;
}

// Appends the contour's edges to the shared list; the outline's pieces are
// set once that list is complete. Only outer contours are asked whether they
// enclose a point, so only theirs get a box.
Outline MakeOutline(const CSG_PointStore& ps, const CSG_Contour& c, std::vector<const CSG_Edge*>& all) {
  Outline o;
  o.count = c.Count();
  if (c.holeFlag != 0) {
    for (int32_t i = c.First(); i >= 0; i = c.Next(i)) all.push_back(&c[i]);
    return o;
  }
  // (The box grows in a local of its own: in the outline, which the list
  // might alias, each step would wait for the one before to be stored.)
  bool first = true;
  Box box = o.box;
  for (int32_t i = c.First(); i >= 0; i = c.Next(i)) {
    const CSG_Edge& e = c[i];
    all.push_back(&e);
    Box b = EdgeBox(ps, e);
    if (first) box = b;
    box = {std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1), std::max(box.y1, b.y1)};
    first = false;
  }
  o.box = box;
  return o;
}

void BuildBands(const CSG_PointStore& ps, Outline& o) {
  const size_t n = std::min<size_t>(static_cast<size_t>(o.count), 1024);
  double h = o.box.y1 - o.box.y0;
  if (!(h > 0)) return;
  o.bandY0 = o.box.y0;
  o.bandH = h / n;
  // Each piece's first and last band (below 1024), worked out once for both
  // passes.
  struct PieceBandsKind;
  KeptVector<std::pair<int32_t, int32_t>, PieceBandsKind> bands;
  bands.resize(static_cast<size_t>(o.count));
  o.bandStart.assign(n + 1, 0);
  for (int32_t i = 0; i < o.count; ++i) {
    double a = ps.PointAt(o.pieces[i]->start()).y, b = ps.PointAt(o.pieces[i]->end()).y;
    const size_t k0 = static_cast<size_t>(std::clamp((std::min(a, b) - o.bandY0) / o.bandH, 0.0, double(n - 1)));
    const size_t k1 = static_cast<size_t>(std::clamp((std::max(a, b) - o.bandY0) / o.bandH, 0.0, double(n - 1)));
    bands[static_cast<size_t>(i)] = {static_cast<int32_t>(k0), static_cast<int32_t>(k1)};
    for (size_t k = k0; k <= k1; ++k) ++o.bandStart[k + 1];
  }
  for (size_t k = 0; k < n; ++k) o.bandStart[k + 1] += o.bandStart[k];
  o.bandPieces.resize(static_cast<size_t>(o.bandStart[n]));
  struct BandFillKind;
  KeptVector<int32_t, BandFillKind> fill;
  fill.assign(o.bandStart.begin(), o.bandStart.end() - 1);
  for (int32_t i = 0; i < o.count; ++i) {
    const auto [k0, k1] = bands[static_cast<size_t>(i)];
    for (int32_t k = k0; k <= k1; ++k) o.bandPieces[static_cast<size_t>(fill[static_cast<size_t>(k)]++)] = i;
  }
}

// Crossing parity of a rightward ray from p with the outline.
bool Encloses(const CSG_PointStore& ps, Outline& o, const Pt& p) {
  if (p.x < o.box.x0 || p.x > o.box.x1 || p.y < o.box.y0 || p.y > o.box.y1) return false;
  if (o.bandStart.empty() && o.count > 32) BuildBands(ps, o);
  bool inside = false;
  auto test = [&](const CSG_Edge& e) {
    double x;
    if (CrossingAt(ps, e, p.y, x) && x > p.x) inside = !inside;
  };
  if (o.bandStart.empty()) {
    for (int32_t i = 0; i < o.count; ++i) test(*o.pieces[i]);
  } else {
    size_t n = o.bandStart.size() - 1;
    size_t k = static_cast<size_t>(std::clamp((p.y - o.bandY0) / o.bandH, 0.0, double(n - 1)));
    for (int32_t at = o.bandStart[k]; at < o.bandStart[k + 1]; ++at) test(*o.pieces[o.bandPieces[static_cast<size_t>(at)]]);
  }
  return inside;
}

// A point strictly inside the region a contour encloses: halfway between its
// two leftmost crossings at the middle height of its tallest piece. (Its
// first vertex may lie on another contour.) Read from the contour's list
// as it stands, in list order.
bool InteriorPoint(const CSG_PointStore& ps, const CSG_Contour& c, Pt& out, std::vector<double>& xs) {
  double best = -1, y = 0;
  for (int32_t i = c.First(); i >= 0; i = c.Next(i)) {
    const CSG_Edge& e = c[i];
    double a = ps.PointAt(e.start()).y, b = ps.PointAt(e.end()).y;
    if (std::fabs(a - b) > best) {
      best = std::fabs(a - b);
      y = (a + b) / 2;
    }
  }
  if (!(best > 0)) return false;
  xs.clear();
  for (int32_t i = c.First(); i >= 0; i = c.Next(i)) {
    double x;
    if (CrossingAt(ps, c[i], y, x)) xs.push_back(x);
  }
  if (xs.size() < 2) return false;
  std::partial_sort(xs.begin(), xs.begin() + 2, xs.end());
  out = {(xs[0] + xs[1]) / 2, y};
  return true;
}

// The rounding of the area terms, relative to the products they take
// differences of.
constexpr double kAreaRounding = 16 * std::numeric_limits<double>::epsilon();

// Points farther apart than the merge tolerance but closer than the
// intersection tolerance leave slivers whose area is lost in rounding: no
// region. The bound for the rounding: the sizes of the products that the
// area terms take differences of.
bool IsSliver(const CSG_PointStore& ps, const CSG_Contour& c) {
  if (c.Empty()) return true;
  const Pt ref = ps.PointAt(c[c.First()].start());
  Box box{ref.x, ref.y, ref.x, ref.y};
  double arcs = 0;  // r^2 (1 + 2 pi) per arc
  for (int32_t i = c.First(); i >= 0; i = c.Next(i)) {
    const CSG_Edge& e = c[i];
    const Box b = EdgeBox(ps, e);
    box = {std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1), std::max(box.y1, b.y1)};
    if (e.kind == kArc) {
      const Pt& s = ps.PointAt(e.start());
      const Pt& m = ps.PointAt(e.centre());
      arcs += ((s.x - m.x) * (s.x - m.x) + (s.y - m.y) * (s.y - m.y)) * (1 + kTwoPi);
    }
  }
  const double w = box.x1 - box.x0, h = box.y1 - box.y0;
  const double least = kEps * std::max(w, h);
  if (!(std::fabs(c.area) > least)) return true;
  // Every product below is at most the square of the box's diagonal, and an
  // arc adds at most r^2 (1 + 2 pi): an area above that bound is no sliver,
  // whatever the exact sum.
  const double bound = 1.01 * (static_cast<double>(c.Count()) * (w * w + h * h) + arcs) * kAreaRounding;
  if (std::fabs(c.area) > bound && std::isfinite(bound)) return false;
  double rounding = 0;
  for (int32_t i = c.First(); i >= 0; i = c.Next(i)) {
    const CSG_Edge& e = c[i];
    const Pt& s = ps.PointAt(e.start());
    const Pt& t = ps.PointAt(e.end());
    rounding += std::hypot(s.x - ref.x, s.y - ref.y) * std::hypot(t.x - ref.x, t.y - ref.y);
    if (e.kind == kArc) {
      const Pt& m = ps.PointAt(e.centre());
      double r2 = (s.x - m.x) * (s.x - m.x) + (s.y - m.y) * (s.y - m.y);
      rounding += r2 * (1 + SweepAngle(s, m, t, e.clockwise()));
    }
  }
  rounding *= kAreaRounding;
  return !(std::fabs(c.area) > std::max(least, rounding));
}

// Whether a contour of segments whose points lie within w by h (in the
// working frame) is surely no sliver: its area exceeds the two bounds that
// IsSliver tests first, here worked out for the whole extent. Each is at
// least the contour's own (they rise with the box), so IsSliver answers
// false for it.
bool ClearlyNoSliver(const CSG_Contour& c, double w, double h) {
  if (c.Empty()) return false;
  const double least = kEps * std::max(w, h);
  const double bound = 1.01 * (static_cast<double>(c.Count()) * (w * w + h * h)) * kAreaRounding;
  return std::fabs(c.area) > least && std::fabs(c.area) > bound && std::isfinite(bound);
}

// The largest absolute coordinate of the points, and at least 1; -1 where a
// coordinate is not finite. (A call of its own: inlined into Run, the running
// maximum would share the memory the bound takes for the rest of the call.)
[[gnu::noinline]] double InputBound(const ClipPoint* points, int32_t n) {
  double bound = 1.0;
  for (int32_t i = 0; i < n; ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return -1;
    bound = std::max({bound, std::fabs(points[i].x), std::fabs(points[i].y)});
  }
  return bound;
}

int32_t Run(ClipEntry* entries, int32_t edgeCapacity, int32_t& edgeCount, ClipPoint* points, int32_t pointCapacity,
            int32_t& pointCount) {
  const int32_t nEntries = edgeCount;
  const int32_t nPoints = pointCount;

  const double bound = InputBound(points, nPoints);
  if (bound < 0) return -1;
  // The rotation rule looks at every pair of points, and so tells whether
  // they lie apart on the way. Points that lie apart are the store's input
  // points as they come, so its angle is the one for them.
  const double reach = ApartReach(bound);
  double angle;
  int8_t told;
  {
    KeptVector<Pt, struct CallerPointsKind> given;
    given.resize(static_cast<size_t>(nPoints));
    for (int32_t i = 0; i < nPoints; ++i) given[static_cast<size_t>(i)] = {points[i].x, points[i].y};
    angle = CSG_PointStore::RotationAngleAndApart(given, reach, told);
  }
  const bool apart = told < 0 ? PointsApart(points, static_cast<size_t>(nPoints), reach) : told == 1;
  CSG_PointStore ps(bound, static_cast<size_t>(nPoints), apart);
  KeptVector<int32_t, struct HandleKind> handle;
  handle.resize(static_cast<size_t>(nPoints));
  for (int32_t i = 0; i < nPoints; ++i) handle[i] = ps.AddInputPoint(points[i].x, points[i].y);
  // (Points not apart may merge: the store's input points are then others.)
  if (apart) ps.UseRotationAngle(angle);

  // Contours from the entries; everything after the last closing entry is
  // ignored. Each is built as it closes (a bad one later fails the call
  // before anything is written).
  std::vector<CSG_Contour> input;
  KeptVector<Vertex, struct CurrentKind> current;
  bool arcs = false;
  {
    size_t closing = 0, longest = 0;
    for (int32_t i = 0, run = 0; i < nEntries; ++i) {
      ++run;
      if (entries[i].code == 0) {
        ++closing;
        longest = std::max(longest, static_cast<size_t>(run));
        run = 0;
      }
    }
    input.reserve(closing);
    current.reserve(longest);
  }
  for (int32_t i = 0; i < nEntries; ++i) {
    const ClipEntry& en = entries[i];
    if (en.point < 0 || en.point >= nPoints) {
      // A trailing unclosed run is ignored, so only indices before the last
      // closing entry matter; they are checked once the run closes.
      current.push_back({-1, en.code});
    } else {
      current.push_back({handle[en.point], en.code});
    }
    if (en.code == 0) {
      // A segment can only be degenerate where a vertex repeats the one
      // before it.
      bool repeats = false;
      for (size_t k = 0; k < current.size(); ++k) {
        if (current[k].point < 0) return -1;
        repeats = repeats || (k > 0 && current[k].point == current[k - 1].point);
      }
      bool withArcs = false;
      if (!ValidContour(current, withArcs)) return -1;
      arcs = arcs || withArcs;
      input.push_back(BuildContour(ps, current, input.empty() ? 0 : 1));
      if (repeats || withArcs) RemoveDegenerateEdges(ps, input.back());
      current.clear();
    }
  }

  std::vector<CSG_Contour> result;
  if (!input.empty()) BooleanStage(ps, input, result, arcs);

  // Without arcs every result edge lies within the extent of the points,
  // which is worked out where the results hold many edges for the points.
  double w = HUGE_VAL, h = HUGE_VAL;
  size_t edges = 0;
  for (const CSG_Contour& c : result) edges += static_cast<size_t>(c.Count());
  if (!arcs && ps.Size() > 0 && 2 * edges >= static_cast<size_t>(ps.Size())) {
    double x0, y0, x1, y1;
    ExtentOf(&ps.PointAt(0), static_cast<size_t>(ps.Size()), x0, y0, x1, y1);
    w = x1 - x0;
    h = y1 - y0;
  }
  size_t kept = 0;
  for (size_t r = 0; r < result.size(); ++r) {
    ComputeOrientation(ps, result[r]);
    if (!ClearlyNoSliver(result[r], w, h) && IsSliver(ps, result[r])) continue;
    if (kept != r) result[kept] = std::move(result[r]);
    ++kept;
  }
  result.resize(kept);
  // Grouped on the pieces (merged arcs may span more than a quadrant), then
  // the pieces of each input edge merged again.
  const std::vector<ResultGroup> groups = GroupContours(ps, result);
  for (CSG_Contour& c : result) MergeSourcePieces(ps, c);

  // Without arcs a contour takes an entry per edge and its closing one.
  auto entryCount = [&](const CSG_Contour& c) { return arcs ? EntryCount(c) : c.Empty() ? 0 : c.Count() + 1; };
  int64_t needEntries = 0;
  for (const ResultGroup& g : groups) {
    needEntries += entryCount(result[g.outer]) + 1;
    for (int32_t hole : g.holes) needEntries += entryCount(result[hole]);
  }
  const int64_t needPoints =
      static_cast<int64_t>(ps.InputPoints().size()) + static_cast<int64_t>(ps.CreatedPoints().size());
  if (needEntries + 1 > edgeCapacity || needPoints > pointCapacity) return -1;

  // Nothing is written before this point, so every failure above leaves the
  // caller's arrays as they were. (The pieces are merged; the counts above
  // leave room for every entry.) A group's closing entry sets its code only.
  int32_t at = 0;
  auto put = [&](int32_t point, int32_t code) {
    entries[at].code = code;
    entries[at].point = point;
    ++at;
  };
  for (const ResultGroup& g : groups) {
    ForEachEntry(result[g.outer], put);
    for (int32_t hole : g.holes) ForEachEntry(result[hole], put);
    entries[at++].code = -1;
  }
  edgeCount = at;
  int32_t np = 0;
  for (const Pt& p : ps.InputPoints()) points[np++] = {p.x, p.y};
  for (const Pt& p : ps.CreatedPoints()) points[np++] = {p.x, p.y};
  pointCount = np;
  return 0;
}

}  // namespace

std::vector<ResultGroup> GroupContours(const CSG_PointStore& ps, const std::vector<CSG_Contour>& contours) {
  const int32_t n = static_cast<int32_t>(contours.size());
  size_t outers = 0, holes = 0;
  for (const CSG_Contour& c : contours) {
    outers += c.holeFlag == 0 ? 1 : 0;
    holes += c.holeFlag == 1 ? 1 : 0;
  }
  std::vector<ResultGroup> groups;
  groups.reserve(outers);
  // No hole, or none with an outer contour to go to: every outer contour
  // its own group.
  if (holes == 0 || outers == 0) {
    for (int32_t r = 0; r < n; ++r)
      if (contours[r].holeFlag == 0) groups.push_back({r, {}});
    return groups;
  }
  // One outer contour: each hole that it encloses and that is smaller goes
  // to it, in the order of the result.
  if (outers == 1) {
    int32_t outer = 0;
    while (contours[outer].holeFlag != 0) ++outer;
    KeptVector<const CSG_Edge*, struct PiecesKind> pieces;
    pieces.reserve(static_cast<size_t>(contours[outer].Count()));
    Outline o = MakeOutline(ps, contours[outer], pieces);
    o.pieces = pieces.data();
    groups.push_back({outer, {}});
    std::vector<int32_t>& in = groups.back().holes;
    in.reserve(holes);
    const double a = std::fabs(contours[outer].area);
    KeptVector<double, struct CrossingsKind> xs;
    for (int32_t r = 0; r < n; ++r) {
      if (contours[r].holeFlag != 1 || a <= std::fabs(contours[r].area)) continue;
      Pt p;
      if (InteriorPoint(ps, contours[r], p, xs) && Encloses(ps, o, p)) in.push_back(r);
    }
    return groups;
  }
  KeptVector<Outline, struct OutlinesKind> outlines;
  outlines.reserve(contours.size());
  KeptVector<const CSG_Edge*, struct PiecesKind> pieces;
  size_t total = 0;
  for (const CSG_Contour& c : contours) total += static_cast<size_t>(c.Count());
  pieces.reserve(total);
  for (const CSG_Contour& c : contours) outlines.push_back(MakeOutline(ps, c, pieces));
  for (size_t r = 0, at = 0; r < outlines.size(); at += static_cast<size_t>(outlines[r].count), ++r)
    outlines[r].pieces = pieces.data() + at;
  // Each hole goes to the smallest outer contour around it (nested regions:
  // only that one bounds it). A hole in no outer contour is dropped.
  KeptVector<int32_t, struct GroupOfKind> groupOf;
  groupOf.assign(contours.size(), -1);
  for (int32_t r = 0; r < n; ++r)
    if (contours[r].holeFlag == 0) {
      groupOf[r] = static_cast<int32_t>(groups.size());
      groups.push_back({r, {}});
    }
  // Each hole's group first (-1: none), then every group's holes in the
  // order of the result, each list made at its size.
  KeptVector<int32_t, struct HoleGroupKind> holeGroup;
  holeGroup.assign(contours.size(), -1);
  KeptVector<int32_t, struct HoleCountKind> holeCount;
  holeCount.assign(groups.size(), 0);
  KeptVector<double, struct CrossingsKind> xs;
  for (int32_t r = 0; r < n; ++r) {
    if (contours[r].holeFlag != 1) continue;
    Pt p;
    if (!InteriorPoint(ps, contours[r], p, xs)) continue;
    const double holeArea = std::fabs(contours[r].area);
    int32_t best = -1;
    for (const ResultGroup& g : groups) {
      const double a = std::fabs(contours[g.outer].area);
      if (a <= holeArea || (best >= 0 && a >= std::fabs(contours[best].area))) continue;
      if (Encloses(ps, outlines[g.outer], p)) best = g.outer;
    }
    if (best >= 0) {
      holeGroup[r] = groupOf[best];
      ++holeCount[groupOf[best]];
    }
  }
  for (size_t k = 0; k < groups.size(); ++k) groups[k].holes.reserve(holeCount[k]);
  for (int32_t r = 0; r < n; ++r)
    if (holeGroup[r] >= 0) groups[holeGroup[r]].holes.push_back(r);
  // The outlines' band lists go now; the lists' room stays with the thread.
  outlines.clear();
  return groups;
}

int32_t ClipDriver(ClipEntry* entries, const int32_t* edgeCapacity, int32_t* edgeCount, ClipPoint* points,
                   const int32_t* pointCapacity, int32_t* pointCount) {
  if (!edgeCapacity || !edgeCount || !pointCapacity || !pointCount) {
    if (edgeCount) *edgeCount = -1;
    return -1;
  }
  const int32_t ecap = *edgeCapacity, pcap = *pointCapacity, ecount = *edgeCount, pcount = *pointCount;
  if (ecap < 0 || pcap < 0 || ecount < 0 || pcount < 0 || ecount > ecap || pcount > pcap ||
      (ecap > 0 && !entries) || (pcap > 0 && !points)) {
    *edgeCount = -1;
    return -1;
  }
  int32_t code;
  int32_t outEdges = ecount, outPoints = pcount;
  try {
    code = Run(entries, ecap, outEdges, points, pcap, outPoints);
  } catch (const CSG_Exception& e) {
    code = e.code;
  } catch (const std::bad_alloc&) {
    code = 4;
  } catch (...) {
    code = 4;
  }
  if (code != 0) {
    *edgeCount = -1;
    return code;
  }
  *edgeCount = outEdges;
  *pointCount = outPoints;
  return 0;
}

}  // namespace vovu
