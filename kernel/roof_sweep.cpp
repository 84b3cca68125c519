// The wavefront sweep: horizontal sections of the roof are moved upward from
// the eaves event by event; where lines end, meet or split the roof the
// points are recorded on the skeleton lines.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/geometry.h"
#include "kernel/plane_geometry.h"
#include "kernel/roof_solver.h"

namespace {

// How far apart an event's two vertices may be carried past it by a group's
// height. An event's height is only known to about the tolerance over its
// vertices' speed, so a few tolerances are allowed.
constexpr double kPassLimit = 10 * kKoordTol;

// How far below a section (relative, plus as much absolute) the events
// searched for may lie, and the lowest height so searched from, that of
// the eaves (sections only rise from there).
constexpr double kSearchMargin = 1e-4;
constexpr double kLowestSearch = -2 * kSearchMargin;
// A line's table of meetings first holds those of its search and at least
// this many: a line is searched over a few of its heights, and the tables
// of all its meetings would grow with the square of the faces.
constexpr size_t kTableMeetings = 256;

struct WavefrontVertex {
  SkeletonLine* line;
  int32_t lineIndex;
  double pos[3];
  double dxdz, dydz;
  double speed;  // hypot(dxdz, dydz): how far the vertex moves in the plan per unit of height
  double t;
  // The faces before and after the vertex when its line was last found.
  int32_t linedFrom = -1, linedTo = -1;
  // Whether its line is level (IsHorizontal), and the line's slope kind
  // (flags bits 0-1): taken with the line, which does not change once
  // made, so that the steps need not read the line for them.
  bool level = false;
  uint8_t kind = 0;
};

struct WavefrontPolygon {
  std::vector<uint16_t> ids;
  std::vector<double> xy;
  double height;
};

bool IsHorizontal(const SkeletonLine& l) {
  if (l.horizontal != 0) return true;
  // Most lines rise by more than the tolerance per unit of their length.
  if (!GLEICH(l.start[2], l.end[2])) return false;
  const double d[3] = {l.end[0] - l.start[0], l.end[1] - l.start[1], l.end[2] - l.start[2]};
  return RunsLevel(d);
}

const RoofSolveData::LineMotion& MotionOf(RoofSolveData& data, int32_t lineIndex) {
  std::vector<RoofSolveData::LineMotion>& motion = data.lineMotion;
  for (size_t k = motion.size(); k <= static_cast<size_t>(lineIndex); ++k) {
    const SkeletonLine& l = ROOFSTATE.lines[k];
    RoofSolveData::LineMotion& m = motion.emplace_back();
    m = RoofSolveData::LineMotion{l.start[2], l.end[2] - l.start[2], 0.0, 0.0, 0.0, IsHorizontal(l),
                                  static_cast<uint8_t>(l.flags & 3)};
    if (m.horizontal) continue;
    m.dxdz = (l.end[0] - l.start[0]) / m.dz;
    m.dydz = (l.end[1] - l.start[1]) / m.dz;
    m.speed = std::hypot(m.dxdz, m.dydz);
  }
  return motion[static_cast<size_t>(lineIndex)];
}

void AttachVertexToLine(RoofSolveData& data, WavefrontVertex& v, int32_t lineIndex, double h) {
  v.lineIndex = lineIndex;
  v.line = nullptr;
  v.dxdz = v.dydz = v.speed = 0.0;
  v.t = 0.0;
  v.level = false;
  v.kind = 0;
  if (lineIndex < 0) return;
  SkeletonLine& l = ROOFSTATE.lines[static_cast<size_t>(lineIndex)];
  v.line = &l;
  const RoofSolveData::LineMotion& m = MotionOf(data, lineIndex);
  v.level = m.horizontal;
  v.kind = static_cast<uint8_t>(m.kind);
  if (m.horizontal) {
    v.t = ParameterOnSegment(l.start, l.end, v.pos);
    return;
  }
  v.t = (h - m.startZ) / m.dz;
  v.dxdz = m.dxdz;
  v.dydz = m.dydz;
  v.speed = m.speed;
}

// A height's bit pattern turned to order as the numbers do (no NaN, no -0).
uint64_t HeightKey(double z) {
  constexpr uint64_t kTop = uint64_t{1} << 63;
  const uint64_t bits = std::bit_cast<uint64_t>(z);
  return (bits & kTop) != 0 ? ~bits : bits | kTop;
}

// The bucket of the line's meetings a height falls in (the first or last
// for a height outside their range).
size_t BucketOf(const RoofSolveData::LineMeets& meets, double z) {
  const uint64_t key = HeightKey(z);
  const size_t last = meets.bucketStart.size() - 2;
  if (key < meets.keyLow) return 0;
  return static_cast<size_t>(std::min<uint64_t>((key - meets.keyLow) >> meets.keyShift, last));
}

// Puts the pairs v in the line's table (at their size; bucket is scratch),
// ordered by buckets of heights, ascending, the pairs of a bucket as they
// come: the buckets split the range of the heights' order keys
// evenly, about four pairs to a bucket. A search sorts only the buckets it
// comes into (SortBucket): a line is searched over a few of its heights.
void OrderByHeight(RoofSolveData::LineMeets& meets, const std::vector<RoofSolveData::MeetsEntry>& v,
                   std::vector<uint32_t>& bucket) {
  const size_t n = v.size();
  const size_t buckets = std::bit_ceil(std::max<size_t>(n / 4, 2));
  uint64_t lo = std::numeric_limits<uint64_t>::max(), hi = 0;
  for (const RoofSolveData::MeetsEntry& e : v) {
    const uint64_t key = HeightKey(e.z);
    lo = std::min(lo, key);
    hi = std::max(hi, key);
  }
  if (n == 0) lo = hi = 0;
  int shift = 0;
  while (((hi - lo) >> shift) >= buckets) ++shift;
  meets.keyLow = lo;
  meets.keyShift = shift;
  meets.bucketStart.assign(buckets + 1, 0);
  meets.bucketSorted.assign(buckets, 0);
  bucket.resize(n);
  for (size_t k = 0; k < n; ++k) {
    bucket[k] = static_cast<uint32_t>(BucketOf(meets, v[k].z));
    ++meets.bucketStart[bucket[k] + 1];
  }
  for (size_t b = 0; b < buckets; ++b) meets.bucketStart[b + 1] += meets.bucketStart[b];
  std::vector<RoofSolveData::MeetsEntry>& out = meets.byHeight;
  out.resize(n);
  std::vector<uint32_t> fill(meets.bucketStart.begin(), meets.bucketStart.end() - 1);
  for (size_t k = 0; k < n; ++k) out[fill[bucket[k]]++] = v[k];
}

// Sorts the pairs of bucket b by height, equal heights as they come: with
// the buckets before it, the pairs up to its end are then as a sort of all
// by height would leave them.
void SortBucket(RoofSolveData::LineMeets& meets, size_t b) {
  if (meets.bucketSorted[b] != 0) return;
  meets.bucketSorted[b] = 1;
  auto first = meets.byHeight.begin() + meets.bucketStart[b];
  auto last = meets.byHeight.begin() + meets.bucketStart[b + 1];
  std::stable_sort(first, last, [](const RoofSolveData::MeetsEntry& x, const RoofSolveData::MeetsEntry& y) {
    return HeightKey(x.z) < HeightKey(y.z);
  });
}

// The place of the first pair whose height is not below z. A line's
// sections rise, so the search starts where the last one ended and steps
// from there; far off it halves the rest of the way. The bucket of z is
// sorted first: the pairs below z then come before all others.
size_t FirstNotBelow(RoofSolveData::LineMeets& meets, double z) {
  SortBucket(meets, BucketOf(meets, z));
  const std::vector<RoofSolveData::MeetsEntry>& v = meets.byHeight;
  const size_t n = v.size();
  size_t at = std::min(meets.lastFound, n);
  constexpr int kSteps = 8;
  int steps = 0;
  while (at < n && v[at].z < z && steps < kSteps) {
    ++at;
    ++steps;
  }
  while (at > 0 && !(v[at - 1].z < z) && steps < kSteps) {
    --at;
    ++steps;
  }
  const bool found = (at == n || !(v[at].z < z)) && (at == 0 || v[at - 1].z < z);
  if (!found) {
    at = static_cast<size_t>(
        std::lower_bound(v.begin(), v.end(), z,
                         [](const RoofSolveData::MeetsEntry& e, double w) { return e.z < w; }) -
        v.begin());
  }
  meets.lastFound = at;
  return at;
}

class PolygonStep {
 public:
  PolygonStep(RoofSolveData& data, WavefrontPolygon& poly, bool first) : data_(data), first_(first) {
    ids_ = std::move(poly.ids);  // the section is not used after its step
    h_ = poly.height;
    const size_t n = ids_.size();
    verts_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      WavefrontVertex& v = verts_[i];
      v.pos[0] = poly.xy[2 * i];
      v.pos[1] = poly.xy[2 * i + 1];
      v.pos[2] = h_;
    }
  }

  // 0 done, 1 out of memory, 2 no event, else the splitting's code.
  int32_t Run(std::vector<WavefrontPolygon>& out) {
    int32_t n = Count();
    if (n == 0) return 0;
    for (int32_t i = 0; i < n; ++i) Reline(i, false);
    if (first_) {
      if (n == 2) {
        RecordAllOwn();
        return 0;
      }
    } else if (!CleanUp()) {
      return 0;
    }
    if (!LinesAgain()) return 0;
    return Events(out);
  }

 private:
  int32_t Count() const { return static_cast<int32_t>(verts_.size()); }
  int32_t Wrap(int32_t k) const {
    const int32_t n = Count();
    if (k >= 0 && k < n) return k;
    return ((k % n) + n) % n;
  }
  WavefrontVertex& V(int32_t k) { return verts_[static_cast<size_t>(Wrap(k))]; }
  uint16_t& Id(int32_t k) { return ids_[static_cast<size_t>(Wrap(k))]; }

  void Reline(int32_t i, bool record) {
    WavefrontVertex& v = V(i);
    int32_t line = -2;
    v.linedFrom = Id(i - 1);
    v.linedTo = Id(i);
    FaceLineOf(v.linedFrom, v.linedTo, v.pos, line);
    AttachVertexToLine(data_, v, line, h_);
    if (record) Record(v.pos, line, &v);
  }

  // The point at p on the line, with the vertex's own parameter when p is
  // that vertex's position.
  void Record(const double* p, int32_t lineIndex, const WavefrontVertex* own) {
    if (lineIndex < 0) return;
    RoofPoint* rp = nullptr;
    FindOrAddRoofPoint(rp, p[0], p[1], p[2]);
    const SkeletonLine& l = ROOFSTATE.lines[static_cast<size_t>(lineIndex)];
    const double t = own != nullptr && own->lineIndex == lineIndex ? own->t : ParameterOnSegment(l.start, l.end, p);
    AddPointToLine(lineIndex, rp, t);
  }
  void RecordOwn(int32_t k) { Record(V(k).pos, V(k).lineIndex, &V(k)); }
  void RecordAllOwn() {
    for (int32_t k = 0; k < Count(); ++k) RecordOwn(k);
  }

  // Vertex k leaves with the id of its outgoing edge.
  void RemoveAt(int32_t k) {
    const int32_t w = Wrap(k);
    verts_.erase(verts_.begin() + w);
    ids_.erase(ids_.begin() + w);
  }

  bool Same3(int32_t a, int32_t b) { return SamePoint3D(V(a).pos, V(b).pos); }

  // The three planes of a triangle meet in one point, where it ends: once
  // two of its vertices have met, the third is there too. A vertex between
  // two nearly parallel faces runs so fast that a rounding of the height
  // leaves it a little apart (1e-6 at 5,000 times the eaves' speed); its
  // line ends at the meeting of the other two then, where it is near. True
  // when the triangle so ended.
  bool TriangleEndsAtMeeting() {
    for (int32_t r = 0; r < 3; ++r) {
      if (!Same3(r, r + 1)) continue;
      const double* p = V(r).pos;
      const double* q = V(r + 2).pos;
      if (!GLEICH(p[2], q[2]) || std::fabs(p[0] - q[0]) > kRefineReach || std::fabs(p[1] - q[1]) > kRefineReach)
        return false;
      const double at[3] = {p[0], p[1], p[2]};
      RecordOwn(r);
      RecordOwn(r + 1);
      Record(at, V(r + 2).lineIndex, nullptr);
      return true;
    }
    return false;
  }

  // A triangle a little wider than the tolerance: its vertices each within
  // the tolerance of the next but not all of each other, or none within the
  // tolerance of another but all within the pass limit. A step's height a
  // little above the meeting of its three planes carries the fast vertices
  // past the others. Each recorded where it is, the meeting would be two or
  // three points joined by slivers, one of them inside a face beside it. In
  // a solve repeated because faces were lost, the three lines end in one
  // point, where the slowest vertex is. True when the triangle so ended.
  bool EndsSpreadInOnePoint() {
    data_.meetingsSpread = true;
    if (!data_.mergeSpreadMeetings) return false;
    int32_t slow = 0;
    for (int32_t k = 1; k < 3; ++k)
      if (Speed(k) < Speed(slow)) slow = k;
    const double at[3] = {V(slow).pos[0], V(slow).pos[1], V(slow).pos[2]};
    for (int32_t k = 0; k < 3; ++k) Record(at, V(k).lineIndex, k == slow ? &V(k) : nullptr);
    return true;
  }

  // Whether the triangle's vertices lie within the pass limit of each other.
  bool WithinPassLimit() {
    for (int32_t k = 0; k < 3; ++k) {
      const double* p = V(k).pos;
      const double* q = V(k + 1).pos;
      if (!(std::fabs(p[0] - q[0]) < kPassLimit && std::fabs(p[1] - q[1]) < kPassLimit)) return false;
    }
    return true;
  }

  // False when the polygon ended.
  bool CleanUp() {
    const int32_t limit = 4 * Count() + 8;
    bool changed = true;
    for (int32_t pass = 0; changed && pass < limit; ++pass) {
      changed = false;
      for (int32_t z = 0; z < Count();) {
        const int32_t n = Count();
        WavefrontVertex& vz = V(z);
        if (n > 3 && vz.line != nullptr && vz.level) {
          const SkeletonLine& l = *vz.line;
          const double tp = ParameterOnSegment(l.start, l.end, V(z - 1).pos);
          const double tn = ParameterOnSegment(l.start, l.end, V(z + 1).pos);
          const double tz = vz.t;
          if ((tz > tp && tn > tz) || (tz > tn && tp > tz)) {
            const RoofPlane& pz = data_.planes[Id(z)];
            const RoofPlane& pp = data_.planes[Id(z - 1)];
            if ((pz.angle > pp.angle || pp.kind == 1) && pz.kind != 1) {
              RecordOwn(z);
              RecordOwn(z - 1);
              Record(V(z - 1).pos, vz.lineIndex, nullptr);
              Id(z - 1) = Id(z);
              RemoveAt(z);
              const int32_t taker = z == 0 ? Count() - 1 : z - 1;
              Reline(taker, true);
              z = taker;
            } else {
              RecordOwn(z);
              RecordOwn(z + 1);
              Record(V(z + 1).pos, vz.lineIndex, nullptr);
              RemoveAt(z);
              if (z >= Count()) z = 0;
              Reline(z, true);
            }
            changed = true;
            continue;
          }
        }
        if (n == 3 && Same3(0, 1) && Same3(1, 2)) {
          if (!Same3(0, 2) && EndsSpreadInOnePoint()) return false;
          RecordAllOwn();
          return false;
        }
        if (n == 3 && TriangleEndsAtMeeting()) return false;
        if (n == 3 && !Same3(0, 1) && !Same3(1, 2) && !Same3(2, 0) && WithinPassLimit() && EndsSpreadInOnePoint())
          return false;
        if (n == 2) {
          RecordAllOwn();
          return false;
        }
        if (n < 3) {
          if (n == 0) return false;
          break;
        }
        // A run of equal positions collapses to its last vertex.
        int32_t y = z;
        while (y - z < n && Same3(y, y + 1)) ++y;
        if (y > z) {
          for (int32_t k = z; k <= y; ++k) RecordOwn(k);
          if (y - z >= n - 1) return false;
          for (int32_t k = z; k < y; ++k) RemoveAt(z < Count() ? z : 0);
          if (z >= Count()) z = 0;
          Reline(z, true);
          changed = true;
          continue;
        }
        ++z;
      }
      if (Count() < 3) {
        if (Count() == 0) return false;
        if (Count() == 2) {
          RecordAllOwn();
          return false;
        }
        changed = true;
      }
    }
    changed = true;
    for (int32_t pass = 0; changed && pass < limit && Count() >= 3; ++pass) {
      changed = false;
      for (int32_t z = 0; z < Count() && Count() >= 3;) {
        if (Same3(z, z + 2)) {
          const double* p = V(z).pos;
          const double q[3] = {p[0], p[1], p[2]};
          RecordOwn(z);
          Record(q, V(z + 2).lineIndex, &V(z + 2));
          Record(q, V(z + 1).lineIndex, nullptr);
          const int32_t tip = Wrap(z + 1);
          RemoveAt(tip);
          const int32_t base = tip < Wrap(z) ? Wrap(z) - 1 : Wrap(z);
          RemoveAt(base);
          if (Count() == 0) return false;
          const int32_t taker = Wrap(base);
          Reline(taker, true);
          z = taker;
          changed = true;
          continue;
        }
        const double* a = V(z).pos;
        const double* b = V(z + 1).pos;
        const double* c = V(z + 2).pos;
        if (PointOnSegment2D(c[0], c[1], a[0], a[1], b[0], b[1])) {
          RecordOwn(z + 1);
          RecordOwn(z + 2);
          Record(V(z + 2).pos, V(z + 1).lineIndex, nullptr);
          const int32_t tip = Wrap(z + 1);
          RemoveAt(tip);
          const int32_t taker = Wrap(tip);
          Reline(taker, true);
          changed = true;
          continue;
        }
        if (PointOnSegment2D(a[0], a[1], b[0], b[1], c[0], c[1])) {
          RecordOwn(z + 1);
          RecordOwn(z);
          Record(V(z).pos, V(z + 1).lineIndex, nullptr);
          Id(z) = Id(z + 1);
          const int32_t gone = Wrap(z + 1);
          const int32_t self = Wrap(z);
          RemoveAt(gone);
          const int32_t taker = gone < self ? self - 1 : self;
          Reline(taker, true);
          changed = true;
          continue;
        }
        ++z;
      }
    }
    return Count() >= 3;
  }

  bool LinesAgain() {
    bool removed = true;
    for (int32_t guard = 0; removed && guard <= static_cast<int32_t>(ids_.size()) + 1; ++guard) {
      removed = false;
      for (int32_t i = 0; i < Count(); ++i) {
        // A vertex between the same faces as when its line was found (and
        // where it was: vertices do not move here) has that line again.
        if (V(i).linedFrom != Id(i - 1) || V(i).linedTo != Id(i)) Reline(i, false);
        if (V(i).lineIndex < 0) {
          RemoveAt(i);
          removed = true;
          --i;
        }
      }
      if (Count() < 3) return false;
    }
    return Count() >= 3;
  }

  int32_t Events(std::vector<WavefrontPolygon>& out) {
    const int32_t n = Count();
    double minH = std::numeric_limits<double>::max();
    std::vector<uint8_t> mark(static_cast<size_t>(n), 0);
    // The vertices marked by the candidates, so that a lower one clears
    // only those and not the whole list.
    std::vector<int32_t> markedNow;
    bool any = false;
    // The candidates within the tolerance of the lowest so far: the step
    // may take another of their heights (below).
    struct Near {
      double z;
      int32_t p, q;
    };
    std::vector<Near> group;
    // A candidate within the tolerance above the section counts only when
    // its vertices have not got there yet (ahead): a vertex that moves fast
    // in the plan is still far from its event a height tolerance below it.
    std::vector<Near> all;  // every candidate, for the edges the step moves
    auto candidate = [&](double z, int32_t p, int32_t q, bool ahead) {
      all.push_back({z, p, q});
      any = true;
      if (GLEICH(z, minH)) {
        mark[static_cast<size_t>(Wrap(p))] = 1;
        mark[static_cast<size_t>(Wrap(q))] = 1;
        markedNow.insert(markedNow.end(), {Wrap(p), Wrap(q)});
        if (z > h_) group.push_back({z, p, q});
      } else if (z > h_ && (ahead || !GLEICH(z, h_)) && z < minH) {
        minH = z;
        group.assign(1, Near{z, p, q});
        for (const int32_t k : markedNow) mark[static_cast<size_t>(k)] = 0;
        markedNow.assign({Wrap(p), Wrap(q)});
        mark[static_cast<size_t>(Wrap(p))] = 1;
        mark[static_cast<size_t>(Wrap(q))] = 1;
      }
    };
    // The lowest edge event bounds every split candidate that can matter:
    // a candidate above it by more than the tolerance is replaced by a lower
    // one whatever the order, so it is not computed.
    // Each vertex's turn and, where the next vertex turns left of it, the
    // meeting of the two lines: kept for the candidates below.
    struct EdgeEvent {
      int32_t side;
      int32_t met;
      double y[3];
    };
    std::vector<EdgeEvent> edgeEvents(static_cast<size_t>(n));
    double edgeBound = std::numeric_limits<double>::max();
    for (int32_t j = 0; j < n; ++j) {
      const double* pp = V(j - 1).pos;
      const double* pj = V(j).pos;
      const double* pn = V(j + 1).pos;
      SkeletonLine* lj = V(j).line;
      SkeletonLine* ln = V(j + 1).line;
      EdgeEvent& ev = edgeEvents[static_cast<size_t>(j)];
      ev.side = PKTSEITE(pn[0], pn[1], pp[0], pp[1], pj[0], pj[1]);
      ev.met = ev.side == -1 && lj != nullptr && ln != nullptr && MeetNext(V(j).lineIndex, V(j + 1).lineIndex, ev.y)
                   ? 1
                   : 0;
      if (ev.met != 0) RefineCollapse(j, ev.y);
      if (ev.met != 0 && ev.y[2] > h_ && !GLEICH(ev.y[2], h_)) edgeBound = std::fmin(edgeBound, ev.y[2]);
    }
    const double skipAbove = edgeBound + 1e-4 * (1.0 + std::fabs(edgeBound));
    // Likewise a split below the section by more than the tolerance is never
    // a candidate.
    const double skipBelow = h_ - kSearchMargin * (1.0 + std::fabs(h_));
    const bool bounded = edgeBound < std::numeric_limits<double>::max();
    // The edges of every face, ascending: face f's from faceHead[f]
    // through nextOfFace, where its stamp is this step's.
    if (++data_.faceGen == 0) {
      std::fill(data_.faceStamp.begin(), data_.faceStamp.end(), 0);
      data_.faceGen = 1;
    }
    const uint32_t stamp = data_.faceGen;
    std::vector<int32_t> nextOfFace(static_cast<size_t>(n));
    // The edges found for a vertex, each with its face's meeting entry.
    std::vector<std::pair<int32_t, int32_t*>> near;
    for (int32_t k = n - 1; k >= 0; --k) {
      const size_t f = ids_[static_cast<size_t>(k)];
      if (data_.faceStamp[f] != stamp) {
        data_.faceStamp[f] = stamp;
        data_.faceHead[f] = -1;
        data_.faceCount[f] = 0;
      }
      nextOfFace[static_cast<size_t>(k)] = data_.faceHead[f];
      data_.faceHead[f] = k;
      ++data_.faceCount[f];
    }
    auto edgesOfFace = [&](size_t f) { return data_.faceStamp[f] == stamp ? data_.faceCount[f] : 0; };
    for (int32_t j = 0; j < n; ++j) {
      SkeletonLine* lj = V(j).line;
      const EdgeEvent& ev = edgeEvents[static_cast<size_t>(j)];
      if (ev.side == -1) {
        if (ev.met != 0) candidate(ev.y[2], j, j + 1, !Same3(j, j + 1));
        continue;
      }
      if (lj == nullptr) continue;
      const int32_t fj = ids_[static_cast<size_t>(j)];
      // A face whose edges here are the vertex's own two only adds edges
      // the search passes over.
      auto ownEdgesOnly = [&](int32_t f) {
        const size_t fi = static_cast<size_t>(f);
        const size_t own = (Id(j - 1) == f ? 1 : 0) + (Id(j) == f ? 1 : 0);
        return static_cast<size_t>(edgesOfFace(fi)) == own;
      };
      if (NoMeetingBetween(V(j).lineIndex, skipBelow, skipAbove, bounded, ownEdgesOnly)) continue;
      // The edges whose planes the line meets between the bounds, in order.
      RoofSolveData::LineMeets& meets =
          Meets(V(j).lineIndex, skipBelow, bounded ? skipAbove : std::numeric_limits<double>::infinity());
      near.clear();
      auto addFace = [&](int32_t f, int32_t* meeting) {
        const size_t fi = static_cast<size_t>(f);
        if (data_.faceStamp[fi] != stamp) return;
        for (int32_t k = data_.faceHead[fi]; k >= 0; k = nextOfFace[static_cast<size_t>(k)])
          near.emplace_back(k, meeting);
      };
      // The line's cursor, just read, holds a few parallel faces itself;
      // it stays in place until the next line's table is built.
      RoofSolveData::MeetsCursor& cursor = data_.meetsCursor[static_cast<size_t>(V(j).lineIndex)];
      if (cursor.parallelCount <= 2) {
        for (uint8_t p = 0; p < cursor.parallelCount; ++p) addFace(cursor.parallel[p], &cursor.parallelMeeting[p]);
      } else {
        for (size_t p = 0; p < meets.parallel.size(); ++p) addFace(meets.parallel[p], &meets.parallelMeeting[p]);
      }
      const size_t count = meets.byHeight.size();
      size_t at = FirstNotBelow(meets, skipBelow);
      // The bucket that holds at (the last whose start is not past it):
      // every bucket the walk comes into is sorted. It is the bound's own
      // bucket or one of the few after it, else searched for.
      const std::vector<uint32_t>& starts = meets.bucketStart;
      const size_t lastStart = starts.size() - 1;
      size_t bucket = BucketOf(meets, skipBelow);
      for (int steps = 0; bucket < lastStart && starts[bucket + 1] <= at && steps < 8; ++steps) ++bucket;
      if (!(starts[bucket] <= at && (bucket == lastStart || starts[bucket + 1] > at)))
        bucket = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), static_cast<uint32_t>(at)) -
                                     starts.begin() - 1);
      for (size_t bucketEnd = 0; at < count; ++at) {
        if (at >= bucketEnd) {
          while (at >= meets.bucketStart[bucket + 1]) ++bucket;
          SortBucket(meets, bucket);
          bucketEnd = meets.bucketStart[bucket + 1];
        }
        RoofSolveData::MeetsEntry& e = meets.byHeight[at];
        if (bounded && e.z > skipAbove) break;
        addFace(e.face, &e.meeting);
      }
      KeepCursor(V(j).lineIndex, meets);
      // Each edge once (a face is listed once for the line): by edge alone.
      std::sort(near.begin(), near.end(),
                [](const std::pair<int32_t, int32_t*>& a, const std::pair<int32_t, int32_t*>& b) {
                  return a.first < b.first;
                });
      for (const auto& [k, meeting] : near) {
        const int32_t k1 = k + 1 == n ? 0 : k + 1;
        if (k == j || k1 == j) continue;
        const int32_t fk = ids_[static_cast<size_t>(k)];
        double y[3];
        if (*meeting > 0 && !cursor.meetingFaceMixed && cursor.meetingFace == fj) {
          // Computed with this face before, so the plane line exists.
          if (!MeetingAt(*meeting, y) || !(y[2] > h_)) continue;
        } else {
          const double* seg = PairLine(fj, fk);
          if (seg == nullptr) continue;
          if (*meeting == 0) {
            if (cursor.meetingFace < 0)
              cursor.meetingFace = fj;
            else if (cursor.meetingFace != fj)
              cursor.meetingFaceMixed = true;
          }
          if (!Meet(*meeting, *lj, seg, seg + 3, y) || !(y[2] > h_)) continue;
        }
        const WavefrontVertex& vk = V(k);
        const WavefrontVertex& vk1 = V(k + 1);
        SkeletonLine* lk = vk.line;
        SkeletonLine* lk1 = vk1.line;
        if (lk != nullptr && lk1 != nullptr && data_.planeKinds[Id(k)] == 0 && !vk.level && !vk1.level &&
            vk.kind == 0 && vk1.kind == 0) {
          const int32_t s1 = WedgeSide(*lk, y);
          const int32_t s2 = WedgeSide(*lk1, y);
          if (s1 != 0 && s1 == s2) continue;
        }
        RefineSplit(j, k, y);
        const double* a = V(k).pos;
        const double* b = V(k + 1).pos;
        candidate(y[2], j, k, !PointOnSegment2D(V(j).pos[0], V(j).pos[1], a[0], a[1], b[0], b[1]));
      }
    }
    if (!any || minH == std::numeric_limits<double>::max()) return TriangleEndsAtPlanesMeeting() ? 0 : kRoofNoSolution;
    minH = GroupHeight(group, minH);
    if (TakeLeftCollapse(group, all, edgeEvents, minH)) return Events(out);
    // A notch thinner than the tolerance: an edge that collapses a little
    // above the step's height, its end already on the edge beyond its other
    // end there. The section would be cut at that end, and the sliver cut
    // off leaves the edge's lines without their end: the collapse, which
    // nothing before it touches, is taken first at its own height. The
    // collapse shows as an edge event or as a split of that end against
    // that edge.
    for (size_t at = 0; n > 4 && at < all.size(); ++at) {
      const double z = all[at].z;
      if (!(z > minH) || !(z < minH + kPassLimit) || GLEICH(z, minH)) continue;
      const int32_t p = Wrap(all[at].p), q = Wrap(all[at].q);
      const int32_t j = q == Wrap(p + 1) ? p : q == Wrap(p - 2) ? Wrap(p - 1) : -1;
      if (j < 0) continue;
      if (mark[static_cast<size_t>(j)] != 0 || mark[static_cast<size_t>(Wrap(j + 1))] != 0 || !Notch(j, minH)) continue;
      bool touched = false;
      for (const Near& c : all) {
        const int32_t cp = Wrap(c.p), cq = Wrap(c.q);
        if (c.z > h_ && c.z < z && !GLEICH(c.z, z) &&
            (cp == j || cp == Wrap(j + 1) || cq == Wrap(j - 1) || cq == j || cq == Wrap(j + 1)))
          touched = true;
      }
      if (touched) continue;
      const EdgeEvent& ev = edgeEvents[static_cast<size_t>(j)];
      double y[3] = {0.0, 0.0, z};
      if (p == j && ev.met != 0 && ev.y[2] == z)
        std::copy(ev.y, ev.y + 3, y);
      else
        At(p, z, y);
      if (TakeCollapse(j, y)) return Events(out);
    }

    std::vector<double> pos(2 * static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      const WavefrontVertex& v = V(i);
      pos[2 * i] = v.pos[0] + (minH - h_) * v.dxdz;
      pos[2 * i + 1] = v.pos[1] + (minH - h_) * v.dydz;
    }
    auto P = [&](int32_t k) { return &pos[2 * static_cast<size_t>(Wrap(k))]; };
    std::vector<int32_t> collapsed(static_cast<size_t>(n), 0);
    for (int32_t k = 0; k < n; ++k)
      collapsed[static_cast<size_t>(k)] = XYGLEICH(P(k)[0], P(k)[1], P(k + 1)[0], P(k + 1)[1]) ? 1 : 0;
    // An edge's collapse at the step's height, found as its two ends
    // meeting or as one end reaching the line of the edge beyond the other
    // (the same three planes meet there): where an end runs fast, its own
    // line is ill-conditioned and leaves it a little apart from the other
    // end. The edge is collapsed all the same, both ends at the slower one.
    // A collapse of the group a little below the step's height leaves a fast
    // end carried past the other: the edge stays, a sliver shorter than its
    // ends' reach, and the faces along it lose their lines. Such an edge is
    // collapsed too in a solve repeated because the others lost a face. One
    // a little above it leaves its ends just apart: the section may be cut
    // between them, a sliver that ends the edge's lines there, and the faces
    // along them are lost. In a further repeated solve it is collapsed too;
    // where that is not enough, in a next one only those beside an edge the
    // step collapsed are, with the run of collapsed edges at one point, and
    // in a last one only those whose ends lie within the pass limit of each
    // other, where the cut would leave a sliver of two points.
    for (const Near& c : group) {
      const bool passed = c.z < minH && GLEICH(c.z, minH);
      const bool left = c.z > minH && GLEICH(c.z, minH);
      if (c.z != minH && !passed && !left) continue;
      const int32_t p = Wrap(c.p), q = Wrap(c.q);
      const int32_t j = q == Wrap(p + 1) ? p : q == Wrap(p - 2) ? Wrap(p - 1) : -1;
      if (j < 0 || collapsed[static_cast<size_t>(j)] != 0) continue;
      double* a = P(j);
      double* b = P(j + 1);
      const double reach = kPassLimit + std::max(Speed(j), Speed(j + 1)) * kKoordTol;
      if (!(std::hypot(a[0] - b[0], a[1] - b[1]) < reach)) continue;
      if (passed) {
        data_.collapsesPassed = true;
        if (!data_.takePassedCollapses) continue;
      }
      // Beside an edge collapsed before: four faces meet.
      const bool chained = left && (collapsed[static_cast<size_t>(Wrap(j - 1))] != 0 ||
                                    collapsed[static_cast<size_t>(Wrap(j + 1))] != 0);
      if (left) {
        data_.collapsesLeftNear = true;
        if (chained) data_.collapsesLeftChained = true;
        const bool closeEnds = std::hypot(a[0] - b[0], a[1] - b[1]) < kPassLimit;
        if (closeEnds) data_.collapsesLeftClose = true;
        if (!data_.takeNearLeftCollapses && !(data_.takeChainedLeftCollapses && chained) &&
            !(data_.takeCloseLeftCollapses && closeEnds))
          continue;
      }
      if (chained && data_.takeChainedLeftCollapses) {
        // The whole run of vertices goes to its slowest one, so that the
        // edge collapsed before stays collapsed.
        int32_t first = j, last = j + 1;
        while (last - first < n - 1 && collapsed[static_cast<size_t>(Wrap(first - 1))] != 0) --first;
        while (last - first < n - 1 && collapsed[static_cast<size_t>(Wrap(last))] != 0) ++last;
        int32_t slow = first;
        for (int32_t k = first + 1; k <= last; ++k)
          if (Speed(k) < Speed(slow)) slow = k;
        const double at[2] = {P(slow)[0], P(slow)[1]};
        for (int32_t k = first; k <= last; ++k) {
          std::copy(at, at + 2, P(k));
          mark[static_cast<size_t>(Wrap(k))] = 1;
        }
        for (int32_t k = first - 1; k <= last; ++k)
          collapsed[static_cast<size_t>(Wrap(k))] = XYGLEICH(P(k)[0], P(k)[1], P(k + 1)[0], P(k + 1)[1]) ? 1 : 0;
        continue;
      }
      if (Speed(j) <= Speed(j + 1))
        std::copy(a, a + 2, b);
      else
        std::copy(b, b + 2, a);
      for (const int32_t k : {j - 1, j, j + 1})
        collapsed[static_cast<size_t>(Wrap(k))] = XYGLEICH(P(k)[0], P(k)[1], P(k + 1)[0], P(k + 1)[1]) ? 1 : 0;
      mark[static_cast<size_t>(j)] = 1;
      mark[static_cast<size_t>(Wrap(j + 1))] = 1;
    }
    // An edge whose ends the step's height carried past each other: the
    // height found for its collapse (two fast ends, or one very fast) lay
    // above the step's though the collapse lies below. It would be cut off
    // as a sliver of two points that ends none of the lines around it. In a
    // last repeated solve it is collapsed at the step's height, at its
    // slower end, where that end lies within the tolerance of where the two
    // met: one further off would move the meeting off the lines of the
    // faces about it, and faces beyond them were lost.
    for (int32_t j = 0; data_.collapseEdgesCarriedPast && j < n; ++j) {
      if (collapsed[static_cast<size_t>(j)] != 0) continue;
      const double* a = P(j);
      const double* b = P(j + 1);
      const double* a0 = V(j).pos;
      const double* b0 = V(j + 1).pos;
      if (!((b[0] - a[0]) * (b0[0] - a0[0]) + (b[1] - a[1]) * (b0[1] - a0[1]) < 0.0)) continue;
      const double reach = kPassLimit + std::max(Speed(j), Speed(j + 1)) * kKoordTol;
      if (!(std::hypot(a[0] - b[0], a[1] - b[1]) < reach)) continue;
      if (!SlowEndNearCollapse(j, minH)) continue;
      double* a1 = P(j);
      double* b1 = P(j + 1);
      if (Speed(j) <= Speed(j + 1))
        std::copy(a1, a1 + 2, b1);
      else
        std::copy(b1, b1 + 2, a1);
      for (const int32_t k : {j - 1, j, j + 1})
        collapsed[static_cast<size_t>(Wrap(k))] = XYGLEICH(P(k)[0], P(k)[1], P(k + 1)[0], P(k + 1)[1]) ? 1 : 0;
      mark[static_cast<size_t>(j)] = 1;
      mark[static_cast<size_t>(Wrap(j + 1))] = 1;
    }
    auto Coll = [&](int32_t k) { return collapsed[static_cast<size_t>(Wrap(k))] != 0; };
    std::vector<int32_t> marked;
    for (int32_t k = 0; k < n; ++k)
      if (mark[static_cast<size_t>(k)] != 0) marked.push_back(k);

    // Contacts of a marked edge with another edge. A contact puts a point
    // within the tolerance of the other edge's box: edges whose boxes lie
    // further apart have none.
    constexpr double kApart = 4e-6;
    for (int32_t a : marked) {
      if (Coll(a)) continue;
      const double* a0 = P(a);
      const double* a1 = P(a + 1);
      const double aX0 = std::min(a0[0], a1[0]) - kApart, aX1 = std::max(a0[0], a1[0]) + kApart;
      const double aY0 = std::min(a0[1], a1[1]) - kApart, aY1 = std::max(a0[1], a1[1]) + kApart;
      for (int32_t b = 0; b < n; ++b) {
        if (b == a || Coll(b)) continue;
        const double* b0 = P(b);
        const double* b1 = P(b + 1);
        if (std::max(b0[0], b1[0]) < aX0 || std::min(b0[0], b1[0]) > aX1 || std::max(b0[1], b1[1]) < aY0 ||
            std::min(b0[1], b1[1]) > aY1)
          continue;
        if (XYGLEICH(a0[0], a0[1], b0[0], b0[1]) || XYGLEICH(a0[0], a0[1], b1[0], b1[1]) ||
            XYGLEICH(a1[0], a1[1], b0[0], b0[1]) || XYGLEICH(a1[0], a1[1], b1[0], b1[1]))
          continue;
        Contact(a, a0, b0, b1, Id(a - 1), Id(a), Id(b), minH);
        Contact(a + 1, a1, b0, b1, Id(a + 1), Id(a), Id(b), minH);
        Contact(b, b0, a0, a1, Id(b - 1), Id(b), Id(a), minH);
        Contact(b + 1, b1, a0, a1, Id(b + 1), Id(b), Id(a), minH);
      }
    }
    // Vertices that meet: the lines that start at the meeting point.
    for (size_t ia = 0; ia < marked.size(); ++ia) {
      for (size_t ib = ia + 1; ib < marked.size(); ++ib) {
        const int32_t a = marked[ia], b = marked[ib];
        if (!XYGLEICH(P(a)[0], P(a)[1], P(b)[0], P(b)[1])) continue;
        if (V(a).line == nullptr || V(b).line == nullptr) continue;
        const double y[3] = {P(a)[0], P(a)[1], minH};
        Record(y, V(a).lineIndex, nullptr);
        Record(y, V(b).lineIndex, nullptr);
        if (!Coll(b - 1)) RecordBetween(y, Id(a), Id(b - 1));
        if (!Coll(a - 1)) RecordBetween(y, Id(b), Id(a - 1));
      }
    }

    // The section was simple at h_ and reaches no event but these between:
    // only the edges at the vertices and edges of the events near the
    // step's heights can cross another. Candidates a little outside them
    // count as well, so that contacts within the tolerance are cut as
    // before.
    const double window = 1e-4 * (1.0 + std::fabs(minH));
    std::vector<uint8_t> moves(static_cast<size_t>(n), 0);
    for (const int32_t k : marked) moves[static_cast<size_t>(k)] = 1;
    for (const Near& c : all) {
      if (!(c.z > h_ - window && c.z < minH + window)) continue;
      moves[static_cast<size_t>(Wrap(c.p))] = 1;
      moves[static_cast<size_t>(Wrap(c.q))] = 1;
    }
    std::vector<int32_t> moved;
    for (int32_t k = 0; k < n; ++k)
      if (moves[static_cast<size_t>(k)] != 0 || moves[static_cast<size_t>(Wrap(k + 1))] != 0) moved.push_back(k);

    std::vector<double> outPts;
    std::vector<uint16_t> outIds;
    std::vector<int32_t> lengths;
    int32_t total = 0, polyCount = 0;
    const int32_t r = SplitSelfIntersections(pos.data(), ids_.data(), n, outPts, outIds, total, polyCount, lengths,
                                             collapsed.data(), &moved, data_.traceEveryLoop,
                                             data_.joinedMeetAtJoint);
    if (r != 0) return r;
    if (lengths.size() == 1) {
      // One section: it takes the split's arrays as they are.
      WavefrontPolygon& p = out.emplace_back();
      p.height = minH;
      outIds.resize(static_cast<size_t>(lengths[0]));
      outPts.resize(2 * static_cast<size_t>(lengths[0]));
      p.ids = std::move(outIds);
      p.xy = std::move(outPts);
      return 0;
    }
    size_t at = 0;
    for (int32_t len : lengths) {
      WavefrontPolygon& p = out.emplace_back();
      p.height = minH;
      p.ids.assign(outIds.begin() + static_cast<std::ptrdiff_t>(at),
                   outIds.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(len)));
      p.xy.assign(outPts.begin() + static_cast<std::ptrdiff_t>(2 * at),
                  outPts.begin() + static_cast<std::ptrdiff_t>(2 * (at + static_cast<size_t>(len))));
      at += static_cast<size_t>(len);
    }
    return 0;
  }

  // A triangle ends where the planes of its three faces meet. One so thin
  // or small that the side tests find its vertices in line, or its lines
  // meeting nowhere above it, has no event: it ends there all the same when
  // that point lies above it (or below within the tolerance: a triangle
  // just past its end) and near its vertices, each within the way it moves
  // between the two heights. True when it so ended.
  bool TriangleEndsAtPlanesMeeting() {
    if (Count() != 3 || V(0).line == nullptr || V(1).line == nullptr || V(2).line == nullptr) return false;
    const RoofPlane& a = data_.planes[Id(0)];
    const RoofPlane& b = data_.planes[Id(1)];
    const RoofPlane& c = data_.planes[Id(2)];
    double bc[3], ca[3], ab[3];
    auto cross = [](const double* u, const double* v, double* w) {
      w[0] = u[1] * v[2] - u[2] * v[1];
      w[1] = u[2] * v[0] - u[0] * v[2];
      w[2] = u[0] * v[1] - u[1] * v[0];
    };
    cross(b.n, c.n, bc);
    cross(c.n, a.n, ca);
    cross(a.n, b.n, ab);
    const double det = a.n[0] * bc[0] + a.n[1] * bc[1] + a.n[2] * bc[2];
    if (!(std::fabs(det) > 1e-12)) return false;
    double y[3];
    for (int k = 0; k < 3; ++k) y[k] = (a.d * bc[k] + b.d * ca[k] + c.d * ab[k]) / det;
    if (!(y[2] > h_ || GLEICH(y[2], h_))) return false;
    for (int32_t k = 0; k < 3; ++k) {
      const double* p = V(k).pos;
      const double reach = kRefineReach + std::fabs(y[2] - h_) * std::max(Speed(k), 1.0);
      if (std::fabs(p[0] - y[0]) > reach || std::fabs(p[1] - y[1]) > reach) return false;
    }
    for (int32_t k = 0; k < 3; ++k) Record(y, V(k).lineIndex, nullptr);
    return true;
  }

  // Where vertex k is at height z.
  void At(int32_t k, double z, double* p) {
    const WavefrontVertex& v = V(k);
    p[0] = v.pos[0] + (z - h_) * v.dxdz;
    p[1] = v.pos[1] + (z - h_) * v.dydz;
  }

  // Whether at height z an end of edge j lies on the edge beyond its other
  // end, the edge itself not yet a point.
  bool Notch(int32_t j, double z) {
    double p[2], a[2], b[2], q[2];
    At(j - 1, z, p);
    At(j, z, a);
    At(j + 1, z, b);
    At(j + 2, z, q);
    if (XYGLEICH(a[0], a[1], b[0], b[1])) return false;
    return PointOnSegment2D(b[0], b[1], p[0], p[1], a[0], a[1]) || PointOnSegment2D(a[0], a[1], b[0], b[1], q[0], q[1]);
  }

  // Edge j collapses at y: its points are recorded, its end goes on the
  // line between the faces either side of it, at the section's height, and
  // it leaves the section. False (nothing changed) when that line is none
  // or level.
  bool TakeCollapse(int32_t j, const double* y) {
    int32_t line = -2;
    LineBetweenFaces(data_, Id(j - 1), Id(j + 1), y, line);
    if (line < 0 || IsHorizontal(ROOFSTATE.lines[static_cast<size_t>(line)])) return false;
    Record(y, V(j).lineIndex, nullptr);
    Record(y, V(j + 1).lineIndex, nullptr);
    Record(y, line, nullptr);
    const int32_t w = Wrap(j);
    RemoveAt(w);
    const int32_t k = w == Count() ? 0 : w;
    Reline(k, false);
    WavefrontVertex& v = V(k);
    v.pos[0] = y[0] + (h_ - y[2]) * v.dxdz;
    v.pos[1] = y[1] + (h_ - y[2]) * v.dydz;
    return true;
  }

  // A collapse that the group's height leaves behind: an edge that
  // collapses above the step's height (within the tolerance), its ends still
  // apart there and one already on the edge beyond the other, so that the
  // section is cut there. Events that touch disjoint parts of the section
  // may be taken in either order: where no lower candidate touches the edge
  // or its neighbours, the collapse can be taken first, at its own height.
  // It is so taken only in a solve repeated because the first lost a face
  // (the step's cut is sound almost always, and nearer the exact skeleton).
  // True when one was so taken.
  template <class Group, class EdgeEvents>
  bool TakeLeftCollapse(const Group& group, const Group& all, const EdgeEvents& edgeEvents, double minH) {
    if (Count() <= 4) return false;
    // One candidate c; dropped: one the group dropped, taken as a collapse
    // that is no notch.
    auto take = [&](const auto& c, bool dropped) {
      if (!(c.z > minH)) return false;
      const int32_t p = Wrap(c.p), q = Wrap(c.q);
      const int32_t j = q == Wrap(p + 1) ? p : q == Wrap(p - 2) ? Wrap(p - 1) : -1;
      if (j < 0) return false;
      double a[2], b[2];
      At(j, minH, a);
      At(j + 1, minH, b);
      if (XYGLEICH(a[0], a[1], b[0], b[1])) return false;
      // Not a notch, but the ends so near that the step would leave a
      // sliver of the edge: taken the same way in a last repeated solve.
      const bool notch = !dropped && Notch(j, minH);
      if (!notch && (!GLEICH(c.z, minH) || !EndsWithinReach(j, minH))) return false;
      bool touched = false;
      for (const auto& o : all) {
        if (!(o.z > h_) || !(o.z < c.z)) continue;
        const int32_t op = Wrap(o.p), oq = Wrap(o.q), oq1 = Wrap(o.q + 1);
        for (const int32_t k : {Wrap(j - 1), j, Wrap(j + 1), Wrap(j + 2)})
          if (op == k || oq == k || oq1 == k) touched = true;
      }
      if (touched) return false;
      if (notch) {
        data_.collapsesLeft = true;
        if (!data_.takeLeftCollapses) return false;
      } else if (!data_.takeUntouchedLeftCollapses) {
        return false;
      }
      const auto& ev = edgeEvents[static_cast<size_t>(j)];
      double y[3] = {0.0, 0.0, c.z};
      if (p == j && ev.met != 0 && ev.y[2] == c.z)
        std::copy(ev.y, ev.y + 3, y);
      else
        At(p, c.z, y);
      return TakeCollapse(j, y);
    };
    for (const auto& c : group)
      if (take(c, false)) return true;
    // The group is gathered as the candidates come: one within the tolerance
    // of the lowest is dropped from it when a candidate comes that lies more
    // than the tolerance below the lowest then. Such a collapse is looked
    // for among all.
    for (size_t at = 0; data_.takeUntouchedLeftCollapses && at < all.size(); ++at)
      if (GLEICH(all[at].z, minH) && take(all[at], true)) return true;
    return false;
  }

  // Whether at height z the slower end of edge j, whose ends have passed
  // each other, lies within the tolerance of where they met: the gap along
  // the edge over the speed at which it closes gives the height they met at.
  bool SlowEndNearCollapse(int32_t j, double z) {
    const WavefrontVertex& a = V(j);
    const WavefrontVertex& b = V(j + 1);
    const double* d = a.pos;
    const double* e = b.pos;
    const double dx = e[0] - d[0], dy = e[1] - d[1];
    const double len = std::hypot(dx, dy);
    if (!(len > 0.0)) return true;
    const double ux = dx / len, uy = dy / len;
    const double closing = (a.dxdz - b.dxdz) * ux + (a.dydz - b.dydz) * uy;
    if (!(closing > 0.0)) return true;
    const double met = h_ + len / closing;
    return std::min(Speed(j), Speed(j + 1)) * std::fabs(z - met) < kKoordTol;
  }

  // Whether at height z the ends of edge j lie within reach of each other:
  // the pass limit and the way the faster moves over the tolerance.
  bool EndsWithinReach(int32_t j, double z) {
    double a[2], b[2];
    At(j, z, a);
    At(j + 1, z, b);
    const double reach = kPassLimit + std::max(Speed(j), Speed(j + 1)) * kKoordTol;
    return std::hypot(a[0] - b[0], a[1] - b[1]) < reach;
  }

  // How far vertex k moves in the plan per unit of height.
  double Speed(int32_t k) { return V(k).speed; }

  // The height at which vertex j reaches the line of edge k. As for an
  // edge's collapse, the meeting of the vertex's line with the plane line
  // of two nearly parallel faces is ill-conditioned: the vertex's distance
  // from the edge's line over the speed at which it closes gives the height
  // well, and is taken where the two heights would leave a vertex of the
  // event apart by more than half the tolerance.
  void RefineSplit(int32_t j, int32_t k, double* y) {
    const WavefrontVertex& v = V(j);
    if (v.line == nullptr || v.level) return;
    const RoofPlane& plane = data_.planes[Id(k)];
    const RoofSolveData::EdgeDirection& d = data_.edgeDirections[Id(k)];
    if (!(d.len > 0.0) || !(plane.sine > 0.0)) return;
    const double ux = d.ux, uy = d.uy;
    const double* q = V(k).pos;
    const double gap = ux * (v.pos[1] - q[1]) - uy * (v.pos[0] - q[0]);
    const double closing = plane.cosine / plane.sine - (ux * v.dydz - uy * v.dxdz);
    if (!(closing > 0.0)) return;
    const double z = h_ + gap / closing;
    const double speed = std::max({Speed(j), Speed(k), Speed(k + 1), 1.0});
    if (!(speed * std::fabs(z - y[2]) > 0.5 * kKoordTol)) return;
    y[0] = v.pos[0] + (z - h_) * v.dxdz;
    y[1] = v.pos[1] + (z - h_) * v.dydz;
    y[2] = z;
  }

  // The height at which edge j (from vertex j to j + 1) shrinks to a point.
  // Where the two lines meet is ill-conditioned when a fast vertex runs
  // nearly along its slow partner's track (two nearly parallel eaves): the
  // height found is off by far more than a tolerance over the fast vertex's
  // speed, and at that height the vertices lie apart. The gap along the
  // edge over the speed at which it closes gives the height well; it is
  // taken (and the meeting point moved to it) where the two heights would
  // leave the vertices apart by more than half the tolerance.
  void RefineCollapse(int32_t j, double* y) {
    const WavefrontVertex& a = V(j);
    const WavefrontVertex& b = V(j + 1);
    if (a.line == nullptr || b.line == nullptr || a.level || b.level) return;
    const RoofSolveData::EdgeDirection& d = data_.edgeDirections[Id(j)];
    if (!(d.len > 0.0)) return;
    const double ux = d.ux, uy = d.uy;
    const double closing = (a.dxdz - b.dxdz) * ux + (a.dydz - b.dydz) * uy;
    if (!(closing > 0.0)) return;
    const double gap = (b.pos[0] - a.pos[0]) * ux + (b.pos[1] - a.pos[1]) * uy;
    const double z = h_ + gap / closing;
    if (!(closing * std::fabs(z - y[2]) > 0.5 * kKoordTol)) return;
    const WavefrontVertex& slow = Speed(j) <= Speed(j + 1) ? a : b;
    y[0] = slow.pos[0] + (z - h_) * slow.dxdz;
    y[1] = slow.pos[1] + (z - h_) * slow.dydz;
    y[2] = z;
  }

  // The height the section is raised to. The events of a group lie within
  // the tolerance of each other and are taken at one height. A vertex that
  // moves fast in the plan is carried past its event so far at a height a
  // little above it that it no longer meets its partner: when the group's
  // height passes an event by more than its vertices may lie apart and still
  // be one point, the step takes the group's height that passes none so and
  // leaves the others least far from theirs. Those above it come in the next
  // steps (they are ahead).
  template <class Group>
  double GroupHeight(const Group& group, double minH) {
    if (group.size() < 2) return minH;
    auto speed = [&](const auto& c) { return std::max(Speed(c.p), Speed(c.q)); };
    auto passes = [&](double h) {
      for (const auto& c : group)
        if (GLEICH(c.z, minH) && c.z < h && 2.0 * speed(c) * (h - c.z) > kPassLimit) return true;
      return false;
    };
    if (!passes(minH)) return minH;
    auto worst = [&](double h) {
      double w = 0.0;
      for (const auto& c : group)
        if (GLEICH(c.z, minH)) w = std::max(w, speed(c) * std::fabs(c.z - h));
      return w;
    };
    double chosen = minH, least = std::numeric_limits<double>::max();
    for (const auto& c : group) {
      if (!GLEICH(c.z, minH) || passes(c.z)) continue;
      const double w = worst(c.z);
      if (w < least || (w == least && c.z > chosen)) {
        least = w;
        chosen = c.z;
      }
    }
    return chosen;
  }

  // The height at which the line meets the plane of face f; false when the
  // line runs (nearly) parallel to the plane.
  bool PlaneMeetHeight(const SkeletonLine& l, int32_t f, double& z) const {
    const RoofSolveData::PlaneOffset& p = data_.planeOffsets[static_cast<size_t>(f)];
    const double dir[3] = {l.end[0] - l.start[0], l.end[1] - l.start[1], l.end[2] - l.start[2]};
    const double den = p.n[0] * dir[0] + p.n[1] * dir[1] + p.n[2] * dir[2];
    if (std::fabs(den) < 1e-9) return false;
    const double t = (p.d - (p.n[0] * l.start[0] + p.n[1] * l.start[1] + p.n[2] * l.start[2])) / den;
    z = l.start[2] + t * dir[2];
    return true;
  }

  // Whether the search of the line's meetings from below to above (a bound
  // only when bounded) would start where the last ended and take none: the
  // cursor's heights settle it without a look at the line's table.
  // The faces the line runs parallel to count only where ownEdgesOnly(f)
  // is false.
  template <class OwnEdgesOnly>
  bool NoMeetingBetween(int32_t lineIndex, double below, double above, bool bounded,
                        const OwnEdgesOnly& ownEdgesOnly) const {
    const size_t at = static_cast<size_t>(lineIndex);
    if (at >= data_.meetsCursor.size()) return false;
    const RoofSolveData::MeetsCursor& c = data_.meetsCursor[at];
    if (!c.valid || c.parallelCount > 2 || !(c.below < below) || c.from < below) return false;
    if (c.from != std::numeric_limits<double>::infinity() && !(bounded && c.from > above)) return false;
    for (uint8_t k = 0; k < c.parallelCount; ++k)
      if (!ownEdgesOnly(c.parallel[k])) return false;
    return true;
  }

  // Notes where the line's last search ended, when the heights either side
  // lie in sorted buckets (a bucket not yet sorted may still reorder).
  void KeepCursor(int32_t lineIndex, const RoofSolveData::LineMeets& meets) {
    // The cursor was made with the line's table (Meets).
    RoofSolveData::MeetsCursor& c = data_.meetsCursor[static_cast<size_t>(lineIndex)];
    const std::vector<RoofSolveData::MeetsEntry>& v = meets.byHeight;
    const size_t at = meets.lastFound;
    auto sorted = [&](size_t k) { return meets.bucketSorted[BucketOf(meets, v[k].z)] != 0; };
    c.valid = (at == 0 || sorted(at - 1)) && (at >= v.size() || sorted(at));
    // Before the table's first meeting the one before lies below its bottom.
    c.below = at == 0 ? meets.bottom : v[at - 1].z;
    // Past the table's last meeting the next lies above its top, if any.
    c.from = at >= v.size() ? meets.top : v[at].z;
  }

  // The line's table, holding every meeting from the height low up to the
  // height need at least (+inf: all).
  RoofSolveData::LineMeets& Meets(int32_t lineIndex, double low, double need) {
    if (data_.lineMeets.size() <= static_cast<size_t>(lineIndex))
      data_.lineMeets.resize(std::max(ROOFSTATE.lines.size(), static_cast<size_t>(lineIndex) + 1));
    RoofSolveData::LineMeets& meets = data_.lineMeets[static_cast<size_t>(lineIndex)];
    if (meets.built && !(need > meets.top) && !(low < meets.bottom)) return meets;
    const bool first = !meets.built;
    meets.built = true;
    const SkeletonLine& l = ROOFSTATE.lines[static_cast<size_t>(lineIndex)];
    const int32_t m = static_cast<int32_t>(data_.edges.size());
    std::vector<RoofSolveData::MeetsEntry>& found = data_.meetsFound;
    found.clear();
    // Sections lie at or above the eaves, so that no search starts below
    // kLowestSearch: a meeting further below is never asked for. A line's
    // sections rise: the meetings below the search's own margin are left
    // out too, and a search below them makes the table again.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    double bottom = -kInf;
    const double below = low - kSearchMargin * (1.0 + std::fabs(low));
    if (below > kLowestSearch) bottom = below;
    const double lowest = std::max(bottom, kLowestSearch);
    size_t upToNeed = 0;
    for (int32_t f = 0; f < m; ++f) {
      double z = 0.0;
      if (!PlaneMeetHeight(l, f, z) || std::isnan(z)) {
        if (first) meets.parallel.push_back(f);
      } else if (!(z < lowest)) {
        found.push_back({z == 0.0 ? 0.0 : z, f, 0});  // -0 as 0: its key then compares as it does
        if (!(z > need)) ++upToNeed;
      }
    }
    // Past those up to need, only a few are kept: the first left out, and
    // all above it, lie above the table's top. A search above the top makes
    // the table again from there, keeping twice as many as before, so that
    // a line's table is made a few times at most; the meetings it holds and
    // their order are those of the whole table up to its top.
    meets.top = kInf;
    meets.kept = std::max(kTableMeetings, 2 * meets.kept);
    const size_t keep = std::max(upToNeed, meets.kept);
    if (need < kInf && found.size() > keep) {
      std::vector<double>& heights = data_.meetsHeights;
      heights.clear();
      for (const RoofSolveData::MeetsEntry& e : found) heights.push_back(e.z);
      std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(keep), heights.end());
      const double cut = heights[keep];
      std::erase_if(found, [cut](const RoofSolveData::MeetsEntry& e) { return !(e.z < cut); });
      meets.top = std::nextafter(cut, -kInf);
    }
    meets.bottom = bottom;
    meets.lastFound = 0;
    if (!first) {
      OrderByHeight(meets, found, data_.meetsBuckets);
      meets.byHeight.shrink_to_fit();
      return meets;
    }
    meets.parallelMeeting.assign(meets.parallel.size(), 0);
    if (data_.meetsCursor.size() <= static_cast<size_t>(lineIndex))
      data_.meetsCursor.resize(std::max(ROOFSTATE.lines.size(), static_cast<size_t>(lineIndex) + 1));
    RoofSolveData::MeetsCursor& c = data_.meetsCursor[static_cast<size_t>(lineIndex)];
    c.parallelCount = static_cast<uint8_t>(std::min<size_t>(meets.parallel.size(), 3));
    for (size_t k = 0; k < meets.parallel.size() && k < 2; ++k) c.parallel[k] = meets.parallel[k];
    OrderByHeight(meets, found, data_.meetsBuckets);
    return meets;
  }

  // Where line l meets the line from s to e (IntersectSkeletonLines), with
  // y set when they meet; at is the pair's entry in its table of meetings.
  bool Meet(int32_t& at, const SkeletonLine& l, const double* s, const double* e, double* y) {
    if (at == 0) {
      RoofSolveData::Meeting& c = data_.meetings.emplace_back();
      c.met = IntersectSkeletonLines(l.start, l.end, s, e, c.y) != 0;
      at = static_cast<int32_t>(data_.meetings.size());
    }
    return MeetingAt(at, y);
  }

  // The meeting at its entry (one more than its place), y set when met.
  bool MeetingAt(int32_t at, double* y) const {
    const RoofSolveData::Meeting& c = data_.meetings[static_cast<size_t>(at - 1)];
    if (!c.met) return false;
    for (int k = 0; k < 3; ++k) y[k] = c.y[k];
    return true;
  }

  // Where line l meets line k (both lines), with y set when they meet.
  bool MeetNext(int32_t l, int32_t k, double* y) {
    const size_t at = static_cast<size_t>(l);
    if (data_.nextMeeting.size() <= at) data_.nextMeeting.resize(std::max(ROOFSTATE.lines.size(), at + 1));
    RoofSolveData::NextMeeting& c = data_.nextMeeting[at];
    if (c.next != k) {
      const SkeletonLine& lk = ROOFSTATE.lines[static_cast<size_t>(k)];
      c.met = Meet(data_.lineMeetingAt.at(l, k), ROOFSTATE.lines[at], lk.start, lk.end, c.y);
      c.next = k;
    }
    if (c.met) std::copy(c.y, c.y + 3, y);
    return c.met;
  }

  // LineBetweenFaces of faces a and b, a pair's line taken from faceLine
  // when a was last asked for with b.
  void FaceLineOf(int32_t a, int32_t b, const double* fallback, int32_t& line) {
    if (a < 0 || static_cast<size_t>(a) >= data_.faceLine.size()) {
      LineBetweenFaces(data_, a, b, fallback, line);
      return;
    }
    RoofSolveData::FaceLine& c = data_.faceLine[static_cast<size_t>(a)];
    if (c.other == b) {
      line = c.line;
      return;
    }
    LineBetweenFaces(data_, a, b, fallback, line);
    if (line >= 0) c = RoofSolveData::FaceLine{b, line};
  }

  // The plane line of two faces, computed once per solve (null when none).
  const double* PairLine(int32_t a, int32_t b) {
    int32_t& at = data_.planeLineAt.at(a, b);
    if (at == 0) {
      RoofSolveData::PlaneLine c{};
      if (PlaneLineOfFaces(data_, a, b, c.seg) == 0) {
        data_.planeLineSegs.push_back(c);
        at = static_cast<int32_t>(data_.planeLineSegs.size());
      } else {
        at = -1;
      }
    }
    return at > 0 ? data_.planeLineSegs[static_cast<size_t>(at - 1)].seg : nullptr;
  }

  static int32_t WedgeSide(const SkeletonLine& l, const double* y) {
    int32_t s = PKTSEITE(y[0], y[1], l.start[0], l.start[1], l.end[0], l.end[1]);
    if (l.start[2] > l.end[2]) s = -s;
    return s;
  }

  void RecordBetween(const double* y, int32_t f, int32_t g) {
    int32_t line = -2;
    LineBetweenFaces(data_, f, g, y, line);
    Record(y, line, nullptr);
  }

  // Vertex v (at p) on the edge q0-q1 of edge e: v's point goes on its own
  // line and on the lines between its faces and the edge's face.
  void Contact(int32_t v, const double* p, const double* q0, const double* q1, int32_t f1, int32_t f2, int32_t fe,
               double z) {
    if (V(v).line == nullptr || !PointOnSegment2D(p[0], p[1], q0[0], q0[1], q1[0], q1[1])) return;
    const double y[3] = {p[0], p[1], z};
    Record(y, V(v).lineIndex, nullptr);
    for (const int32_t f : {f1, f2}) {
      int32_t line = -2;
      LineBetweenFaces(data_, f, fe, y, line);
      if (line < 0) continue;
      const SkeletonLine& l = ROOFSTATE.lines[static_cast<size_t>(line)];
      if (PointOnLine(y, l.start, l.end)) Record(y, line, nullptr);
    }
  }

  RoofSolveData& data_;
  bool first_;
  std::vector<uint16_t> ids_;
  std::vector<WavefrontVertex> verts_;
  double h_ = 0.0;
};

}  // namespace

int32_t PropagateWavefront(RoofSolveData& data) {
  const int32_t m = static_cast<int32_t>(data.edges.size());
  data.planeLineAt.Init(m, 0, 0);
  data.planeLineSegs.clear();
  // The line and face indices are not bounded here: only the pairs asked
  // for are kept.
  data.lineMeetingAt.Init(std::numeric_limits<int32_t>::max(), 0, 0);
  data.meetings.clear();
  data.lineMeets.clear();
  data.meetsCursor.clear();
  data.nextMeeting.clear();
  data.faceLine.assign(static_cast<size_t>(m), RoofSolveData::FaceLine{});
  data.faceStamp.assign(static_cast<size_t>(m), 0);
  data.faceHead.assign(static_cast<size_t>(m), -1);
  data.faceCount.assign(static_cast<size_t>(m), 0);
  data.faceGen = 0;
  data.lineMotion.clear();
  data.edgeDirections.clear();
  data.planeOffsets.clear();
  data.planeKinds.clear();
  for (const RoofPlane& p : data.planes) {
    data.planeOffsets.push_back({{p.n[0], p.n[1], p.n[2]}, p.d});
    data.planeKinds.push_back(p.kind);
  }
  for (const RoofEdge& e : data.edges) {
    RoofSolveData::EdgeDirection& d = data.edgeDirections.emplace_back();
    d.len = std::hypot(e.end[0] - e.start[0], e.end[1] - e.start[1]);
    d.ux = (e.end[0] - e.start[0]) / d.len;
    d.uy = (e.end[1] - e.start[1]) / d.len;
  }
  std::vector<WavefrontPolygon> queue;
  WavefrontPolygon& first = queue.emplace_back();
  first.height = 0.0;
  for (int32_t k = 0; k < m; ++k) {
    first.ids.push_back(static_cast<uint16_t>(k));
    first.xy.push_back(data.edges[static_cast<size_t>(k)].start[0]);
    first.xy.push_back(data.edges[static_cast<size_t>(k)].start[1]);
  }
  // Every step raises a section by more than the tolerance at a candidate of
  // its faces; the number of steps is bounded by the number of candidates.
  const size_t limit = static_cast<size_t>(m) * static_cast<size_t>(m) * 4 + 64;
  for (size_t head = 0; head < queue.size(); ++head) {
    if (head > limit) return kRoofNoSolution;
    std::vector<WavefrontPolygon> produced;
    WavefrontPolygon poly = std::move(queue[head]);
    queue[head] = WavefrontPolygon{};
    PolygonStep step(data, poly, head == 0);
    const int32_t r = step.Run(produced);
    if (r != 0) return r;
    for (WavefrontPolygon& p : produced) queue.push_back(std::move(p));
  }
  return 0;
}
