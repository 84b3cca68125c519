// The roof-face solver's entry: from an outline with one slope per edge to
// the roof faces as point arrays.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/roof_solver.h"
#include "store/PktMem.h"

namespace {

// The lines whose plan passes near each cell of a grid over the outline's
// points. A point on a line (PointOnLine) lies, in the plan, within the
// tolerance over the length of the line's plan of it (the plan part of
// the cross product is within the tolerance), plus the rounding of that
// product: each line is listed in the cells its strip of that width
// crosses, and a line too short in the plan for a narrow strip in every
// cell.
class LinesNearPoints {
 public:
  LinesNearPoints(const double* pts, int32_t n, const std::vector<std::array<double, 6>>& ends) {
    double lo[2] = {pts[0], pts[1]}, hi[2] = {pts[0], pts[1]};
    double largest = 0.0;
    for (int32_t k = 0; k < n; ++k)
      for (int c = 0; c < 3; ++c) {
        const double v = pts[3 * k + c];
        largest = std::max(largest, std::fabs(v));
        if (c == 2) continue;
        lo[c] = std::min(lo[c], v);
        hi[c] = std::max(hi[c], v);
      }
    x0_ = lo[0];
    y0_ = lo[1];
    const double spanX = hi[0] - lo[0], spanY = hi[1] - lo[1];
    g_ = std::max(1, static_cast<int32_t>(std::sqrt(static_cast<double>(n))));
    if (!(spanX > 0.0) || !(spanY > 0.0)) g_ = 1;
    sx_ = g_ > 1 ? g_ / spanX : 0.0;
    sy_ = g_ > 1 ? g_ / spanY : 0.0;
    const size_t cells = static_cast<size_t>(g_) * static_cast<size_t>(g_);
    std::vector<std::pair<uint32_t, int32_t>> listed;
    for (size_t i = 0; i < ends.size(); ++i) {
      const double* s = ends[i].data();
      const double bx = s[3] - s[0], by = s[4] - s[1];
      const double bxy = std::hypot(bx, by);
      double reach = 0.0;
      for (int c = 0; c < 6; ++c) reach = std::max(reach, std::fabs(s[c]));
      const double a = largest + reach, b = 2 * reach;
      const double w = (2 * kKoordTol + 1e-14 * a * b) / bxy;
      if (g_ == 1 || !(bxy > 0.0) || !std::isfinite(w) || !(w < 0.25 * std::min(spanX, spanY))) {
        everywhere_.push_back(static_cast<int32_t>(i));
        continue;
      }
      const double slack = 1e-9 * (1.0 + a);
      const bool alongX = std::fabs(bx) >= std::fabs(by);
      // Along the line's main axis u, the cross axis v moves by dv per
      // unit of u; the strip is h wide in v.
      const double su = alongX ? s[0] : s[1], sv = alongX ? s[1] : s[0];
      const double dv = alongX ? by / bx : bx / by;
      const double h = w * bxy / std::fabs(alongX ? bx : by) + slack;
      const double u0 = alongX ? x0_ : y0_, v0 = alongX ? y0_ : x0_;
      const double su_ = alongX ? sx_ : sy_, sv_ = alongX ? sy_ : sx_;
      for (int32_t cu = 0; cu < g_; ++cu) {
        const double uLo = u0 + (cu - 0.01) / su_, uHi = u0 + (cu + 1.01) / su_;
        const double vA = sv + (uLo - su) * dv, vB = sv + (uHi - su) * dv;
        const int32_t c0 = Cell(std::min(vA, vB) - h, v0, sv_), c1 = Cell(std::max(vA, vB) + h, v0, sv_);
        for (int32_t cv = c0; cv <= c1; ++cv) {
          const int32_t cx = alongX ? cu : cv, cy = alongX ? cv : cu;
          listed.emplace_back(static_cast<uint32_t>(cy * g_ + cx), static_cast<int32_t>(i));
        }
      }
    }
    start_.assign(cells + 1, 0);
    for (const auto& e : listed) ++start_[e.first + 1];
    for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    lines_.resize(listed.size());
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    // Listed line by line: each cell's lines come ascending.
    for (const auto& e : listed) lines_[fill[e.first]++] = e.second;
  }

  // The lines that may pass through the outline point at x, y, ascending.
  void At(double x, double y, std::vector<int32_t>& out) const {
    out.clear();
    const size_t c = static_cast<size_t>(Cell(y, y0_, sy_)) * static_cast<size_t>(g_) +
                     static_cast<size_t>(Cell(x, x0_, sx_));
    std::merge(lines_.begin() + start_[c], lines_.begin() + start_[c + 1], everywhere_.begin(), everywhere_.end(),
               std::back_inserter(out));
  }

 private:
  // Monotone in v: a point's cell lies within a strip's cells.
  int32_t Cell(double v, double origin, double scale) const {
    const double c = (v - origin) * scale;
    if (!(c > 0.0)) return 0;
    return c >= g_ ? g_ - 1 : static_cast<int32_t>(c);
  }

  std::vector<uint32_t> start_;
  std::vector<int32_t> lines_, everywhere_;
  int32_t g_ = 1;
  double x0_ = 0.0, y0_ = 0.0, sx_ = 0.0, sy_ = 0.0;
};

}  // namespace

int32_t PrepareRoofSolve(const double* pts, const double* slopes, int32_t n, RoofSolveData& data) {
  if (n < 3) return kRoofBadInput;
  for (int32_t k = 0; k < n; ++k) {
    const double s = slopes[k];
    if (!std::isfinite(s)) return kRoofBadInput;
    if (s < 0.0 && !GLEICH(s, 0.0)) return kRoofBadInput;
    if (s > kRoofVertical && !GLEICH(s, kRoofVertical)) return kRoofBadInput;
  }
  for (int32_t k = 0; k < 3 * n; ++k)
    if (!std::isfinite(pts[k])) return kRoofBadInput;
  if (OutlineSelfIntersects(pts, n)) return kRoofBadInput;
  ROOFSTATE.Clear();
  {
    double lo[2] = {pts[0], pts[1]}, hi[2] = {pts[0], pts[1]};
    for (int32_t k = 1; k < n; ++k)
      for (int c = 0; c < 2; ++c) {
        lo[c] = std::min(lo[c], pts[3 * k + c]);
        hi[c] = std::max(hi[c], pts[3 * k + c]);
      }
    for (int c = 0; c < 2; ++c) ROOFSTATE.planSpan[c] = hi[c] - lo[c];
  }

  auto P = [pts, n](int32_t k) { return pts + 3 * (k % n); };
  data.edges.clear();
  for (int32_t k = 0; k < n; ++k) {
    RoofEdge e{};
    for (int c = 0; c < 3; ++c) {
      e.start[c] = P(k)[c];
      e.end[c] = P(k + 1)[c];
    }
    e.slope = slopes[k];
    data.edges.push_back(e);
    const double next = slopes[(k + 1) % n];
    if (IsStraightJoint(P(k), P(k + 1), P(k + 1), P(k + 2)) != 0 && slopes[k] != next) {
      RoofEdge aux{};
      const double* a = P(k);
      const double* b = P(k + 1);
      for (int c = 0; c < 3; ++c) aux.start[c] = b[c];
      aux.end[0] = b[0] + (a[1] - b[1]);
      aux.end[1] = b[1] + (b[0] - a[0]);
      aux.end[2] = b[2];
      aux.slope = 0.0;
      aux.flags = 1;
      data.edges.push_back(aux);
    }
  }
  const int32_t m = static_cast<int32_t>(data.edges.size());
  // Face ids above kRoofFaceMax are reserved.
  if (m > kRoofFaceMax + 1) return kRoofBadInput;

  data.planes.assign(static_cast<size_t>(m), RoofPlane{});
  for (int32_t f = 0; f < m; ++f) {
    const RoofEdge& e = data.edges[static_cast<size_t>(f)];
    RoofPlane& p = data.planes[static_cast<size_t>(f)];
    p.angle = e.slope;
    if (GLEICH(e.slope, 0.0) || GLEICH(e.slope, kRoofVertical)) {
      p.kind = GLEICH(e.slope, 0.0) ? 1 : 2;
      if (p.kind == 1) p.angle = kRoofVertical;
      p.sine = 1.0;
      p.cosine = 0.0;
    } else {
      p.sine = std::sin(e.slope);
      p.cosine = std::cos(e.slope);
    }
    for (int c = 0; c < 3; ++c) {
      p.start[c] = e.start[c];
      p.end[c] = e.end[c];
    }
  }
  SetupRoofPlanes(data.planes);
  data.pairs.Init(m);

  for (int32_t f = 0; f < m; ++f) {
    const RoofEdge& e = data.edges[static_cast<size_t>(f)];
    const double seg[6] = {e.start[0], e.start[1], e.start[2], e.end[0], e.end[1], e.end[2]};
    const int32_t line =
        FindOrAddLine(seg, 1, kRoofOutside, f, 1, data.planes[static_cast<size_t>(f)].kind, e.flags & 1);
    data.pairs.at(0, f + 1) = line;
    data.pairs.at(f + 1, 0) = line;
  }
  for (int32_t r = 0; r < m; ++r) {
    int32_t line = -2;
    const int32_t s = (r + 1) % m;
    LineBetweenFaces(data, r, s, data.edges[static_cast<size_t>(s)].start, line);
  }
  // The lines so far, their ends side by side: every outline point is
  // tried on every line that passes near it in the plan.
  std::vector<std::array<double, 6>> ends;
  ends.reserve(ROOFSTATE.lines.size());
  for (const SkeletonLine& l : ROOFSTATE.lines)
    ends.push_back({l.start[0], l.start[1], l.start[2], l.end[0], l.end[1], l.end[2]});
  const LinesNearPoints near(pts, n, ends);
  std::vector<int32_t> found;
  for (int32_t k = 0; k < n; ++k) {
    RoofPoint* p = nullptr;
    if (FindOrAddRoofPoint(p, P(k)[0], P(k)[1], P(k)[2]) == 1) {
      // A point just added lies where the outline's point does.
      const double at[3] = {p->x, p->y, p->z};
      near.At(at[0], at[1], found);
      for (const int32_t i : found) {
        const double* seg = ends[static_cast<size_t>(i)].data();
        if (PointOnLine(at, seg, seg + 3)) AddPointToLine(i, p, ParameterOnSegment(seg, seg + 3, at));
      }
    }
    p->flags |= 4;
  }
  return PropagateWavefront(data);
}

namespace {

// How a solve treats the collapses a group's height misses: leftTaken says
// whether the sweep takes those it leaves behind at their own heights,
// passedTaken whether it collapses those it passed; left and passed say
// whether it met any.
struct SolveMode {
  bool leftTaken = false;
  bool passedTaken = false;
  bool spreadMerged = false;
  bool nearLeftTaken = false;
  bool chainedTaken = false;
  bool closeTaken = false;
  bool untouchedTaken = false;
  bool carriedPastTaken = false;
  bool everyLoopTraced = false;
  bool joinedAtJoint = false;
  bool left = false;
  bool passed = false;
  bool spread = false;
  bool nearLeft = false;
  bool chained = false;
  bool closeLeft = false;
};

// One solve in the given mode.
int32_t SolveRoofFacesOnce(const double* pts, const double* slopes, int32_t n, double* faceX, double* faceY,
                           double* faceZ, int32_t* faceNumbers, int32_t capacity, SolveMode& mode) {
  RoofSolveData data;
  data.takeLeftCollapses = mode.leftTaken;
  data.takePassedCollapses = mode.passedTaken;
  data.mergeSpreadMeetings = mode.spreadMerged;
  data.takeNearLeftCollapses = mode.nearLeftTaken;
  data.takeChainedLeftCollapses = mode.chainedTaken;
  data.takeCloseLeftCollapses = mode.closeTaken;
  data.takeUntouchedLeftCollapses = mode.untouchedTaken;
  data.collapseEdgesCarriedPast = mode.carriedPastTaken;
  data.traceEveryLoop = mode.everyLoopTraced;
  data.joinedMeetAtJoint = mode.joinedAtJoint;
  int32_t error = 0;
  try {
    error = PrepareRoofSolve(pts, slopes, n, data);
    FaceLoop* faces = nullptr;
    if (error == 0) {
      RoofSolverState& st = ROOFSTATE;
      JoinHorizontalLineEnds();
      RefineSkeletonPoints(data.planes);
      SetLineAngles();
      data.pairs.cells.Release();
      st.pointCountAtSweepEnd = st.nextPointId;
      error = BuildSkeletonEdges();
      FaceLoop* outer = error == 0 ? NewFaceLoop() : nullptr;
      int32_t count = 0;
      if (error == 0) {
        std::vector<RoofEdge> outline(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) {
          for (int c = 0; c < 3; ++c) {
            outline[static_cast<size_t>(k)].start[c] = pts[3 * k + c];
            outline[static_cast<size_t>(k)].end[c] = pts[3 * ((k + 1) % n) + c];
          }
        }
        RoofBoxGrid near;
        OutlineEdgeGrid(outline, near);
        std::vector<int32_t> found;
        for (SkeletonEdge* e = st.edgeHead; e != nullptr; e = e->next) {
          e->flags = static_cast<uint8_t>((e->flags & ~4) | ((e->line->flags & 8) != 0 ? 4 : 0));
          if ((e->flags & 4) != 0 && FirstRoofEdgeUnder(e, outline, near, found) >= 0)
            e->flags = static_cast<uint8_t>(e->flags & ~4);
        }
        error = WalkOuterLoop(outer, count, pts, pts + 3 * (n - 1), data.planes);
      }
      const int32_t m = static_cast<int32_t>(data.edges.size());
      if (error == 0) {
        MarkOutlineSkeletonEdges(outer, data.edges);
        ExcludeEdgesCrossingLoop(outer);
        RemoveExcludedEdges();
        MarkOutlineSkeletonEdges(outer, data.edges);
      }
      if (error == 0) ExtractRoofFaces(faces, m, data.planes, error);
      if (error == 0) error = SplitPinchedFaces(faces);
      if (error == 0 && !EverySlopedEdgeHasAFace(faces, data.planes)) error = kRoofNoSolution;
      if (error == 0)
        error = WriteRoofFaces(faces, count, data.planes, faceX, faceY, faceZ, faceNumbers, capacity, pts, n);
    }
  } catch (const std::bad_alloc&) {
    error = kRoofNoMemory;
  }
  mode.left = data.collapsesLeft;
  mode.passed = data.collapsesPassed;
  mode.spread = data.meetingsSpread;
  mode.nearLeft = data.collapsesLeftNear;
  mode.chained = data.collapsesLeftChained;
  mode.closeLeft = data.collapsesLeftClose;
  ROOFSTATE.Clear();
  return error;
}

}  // namespace

namespace {

// The solve and its repeats for the collapses and meetings the first one
// met; first is the first solve's mode.
int32_t SolveInModes(const double* pts, const double* slopes, int32_t n, double* faceX, double* faceY, double* faceZ,
                     int32_t* faceNumbers, int32_t capacity, SolveMode& first) {
  // One solve in the given mode; true where it ends the search (a roof, or
  // no memory for one), its answer in result.
  auto ends = [&](SolveMode& mode, int32_t& result) {
    result = SolveRoofFacesOnce(pts, slopes, n, faceX, faceY, faceZ, faceNumbers, capacity, mode);
    return result == 0 || result == kRoofNoMemory;
  };
  const int32_t error = SolveRoofFacesOnce(pts, slopes, n, faceX, faceY, faceZ, faceNumbers, capacity, first);
  if (error != kRoofNoSolution) return error;
  int32_t again = 0;
  bool passed = first.passed;
  bool spread = first.spread;
  bool nearLeft = first.nearLeft;
  if (first.left) {
    // Faces were lost where a step's height left a collapse behind: solved
    // again with such collapses taken first, at their own heights.
    SolveMode left;
    left.leftTaken = true;
    if (ends(left, again)) return again;
    passed = passed || left.passed;
    spread = spread || left.spread;
    nearLeft = nearLeft || left.nearLeft;
  }
  if (passed) {
    // Faces were lost where a step's height passed a collapse: solved again
    // with such edges collapsed at the step's height.
    SolveMode pass;
    pass.passedTaken = true;
    if (ends(pass, again)) return again;
    spread = spread || pass.spread;
    nearLeft = nearLeft || pass.nearLeft;
  }
  if (spread) {
    // Faces were lost where a section ended in points spread a little wider
    // than the tolerance: solved again with such meetings ended in one point.
    SolveMode merge;
    merge.spreadMerged = true;
    if (ends(merge, again)) return again;
    nearLeft = nearLeft || merge.nearLeft;
  }
  if (!nearLeft) return error;
  // Faces were lost where a step's height lay a little below a collapse
  // whose ends were within reach of each other: solved again with such
  // edges collapsed at the step's height, and spread meetings in one point.
  SolveMode near;
  near.spreadMerged = true;
  near.nearLeftTaken = true;
  if (ends(near, again)) return again;
  if (near.chained) {
    // Such a collapse beside one the step took: solved again with only these
    // taken, each run of collapsed edges at its slowest vertex.
    SolveMode chain;
    chain.spreadMerged = true;
    chain.chainedTaken = true;
    if (ends(chain, again)) return again;
  }
  if (!near.closeLeft) return error;
  // Such a collapse whose ends are closer than the pass limit: the section
  // would be cut between them into a sliver of two points. Solved again with
  // only these taken.
  SolveMode closest;
  closest.spreadMerged = true;
  closest.closeTaken = true;
  return ends(closest, again) ? again : error;
}

}  // namespace

int32_t SolveRoofFaces(const double* pts, const double* slopes, int32_t n, double* faceX, double* faceY, double* faceZ,
                       int32_t* faceNumbers, int32_t capacity) {
  SolveMode first;
  const int32_t error = SolveInModes(pts, slopes, n, faceX, faceY, faceZ, faceNumbers, capacity, first);
  if (error != kRoofNoSolution) return error;
  // Faces are still lost: solved again with the collapses a step's height
  // left behind, their ends within reach of each other but neither yet on
  // the edge beyond, taken first at their own heights; then also with the
  // edges whose ends a step's height carried past each other collapsed.
  for (const bool carriedPast : {false, true}) {
    SolveMode last;
    last.untouchedTaken = true;
    last.carriedPastTaken = carriedPast;
    const int32_t again = SolveRoofFacesOnce(pts, slopes, n, faceX, faceY, faceZ, faceNumbers, capacity, last);
    if (again == 0 || again == kRoofNoMemory) return again;
  }
  // A section cut where a vertex touches an edge and two edges beside it
  // cross near their end lost the loop of the touch, the crossing and the
  // vertex between them, its faces with it: solved again with every loop
  // of a split traced.
  SolveMode every;
  every.everyLoopTraced = true;
  const int32_t again = SolveRoofFacesOnce(pts, slopes, n, faceX, faceY, faceZ, faceNumbers, capacity, every);
  if (again == 0 || again == kRoofNoMemory) return again;
  // A spike's tip edge collapsed at a step's height a little below its own,
  // set by another event: its ends were joined, and the spike's two sides,
  // nearly parallel, were cut where their lines cross, beyond the tip. The
  // sliver cut off folded the ridge of one side back, whose face was lost:
  // solved again with such edges meeting at the joint alone, the collapses
  // left behind or carried past taken as in the last solves but one (the
  // edges' cut was not the only loss there on the outline it was found on).
  SolveMode joined;
  joined.untouchedTaken = true;
  joined.carriedPastTaken = true;
  joined.joinedAtJoint = true;
  const int32_t last = SolveRoofFacesOnce(pts, slopes, n, faceX, faceY, faceZ, faceNumbers, capacity, joined);
  return last == 0 || last == kRoofNoMemory ? last : error;
}

void DachFlaechenSolve(const int32_t* pointNumbers, const double* slopes, const int32_t& count, double* faceX,
                       double* faceY, double* faceZ, int32_t* faceNumbers, int32_t& error, const int32_t& capacity) {
  error = 0;
  if (count < 3) {
    error = kRoofBadInput;
    return;
  }
  std::vector<double> pts(3 * static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) PKTGET(pointNumbers[k], pts[3 * k], pts[3 * k + 1], pts[3 * k + 2]);
  error = SolveRoofFaces(pts.data(), slopes, count, faceX, faceY, faceZ, faceNumbers, capacity);
}
