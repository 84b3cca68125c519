#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "polyclip/CSG_Edge.h"
#include "polyclip/KeptVector.h"

namespace vovu {

// Finds an earlier point within the merge tolerance (a box test per
// coordinate) without scanning all points: cells of at least twice the
// tolerance, so two mergeable points always sit in neighbouring cells. The
// smallest matching index wins, as a scan from the first point would give.
class MergeGrid {
 public:
  // Room for about `points` points without growing.
  void Reset(double bound, size_t points = 0);
  void Add(int32_t index, double x, double y);
  // Adds the points pts[0] to pts[n - 1] under their indices, to a grid
  // that holds no point yet.
  void AddFirst(const std::vector<Pt>& pts, size_t n);
  // The earlier point, or when there is none, adds the point at (x, y) with
  // the given index and returns that.
  int32_t FindOrAdd(const std::vector<Pt>& pts, double x, double y, int32_t index);
  // Adds the point with the given index, answering whether an earlier point
  // lies within the tolerance of it.
  bool AddBesideEarlier(const std::vector<Pt>& pts, int32_t index);

 private:
  int64_t Cell(double v) const;
  static uint64_t Key(int64_t ix, int64_t iy);

  // Open addressing from a 32-bit hash of the cell to the newest point of
  // the cell; the points of a cell are chained through next_. Cells whose
  // hashes agree share a chain, which the coordinate test sorts out (a
  // point of a cell that is no neighbour is never within the tolerance).
  struct Entry {
    uint32_t tag;
    int32_t head;  // -1: free slot
  };
  static uint32_t Tag(uint64_t key);
  Entry* Slot(uint32_t tag);
  const Entry* Slot(uint32_t tag) const;
  void Grow();
  int32_t Search(const std::vector<Pt>& pts, double x, double y, int64_t& cx, int64_t& cy) const;
  void Link(int32_t index, Entry* slot, uint32_t tag);

  struct SlotsKind;
  struct NextKind;
  double cell_ = 2 * kMergeTol;
  double perCell_ = 1 / (2 * kMergeTol);  // 1 / cell_
  double border_ = 0.5 + 1e-3;  // how near a cell's border a neighbour may matter, in cells
  KeptVector<Entry, SlotsKind> slots_;
  size_t used_ = 0;
  KeptVector<int32_t, NextKind> next_;
};

// Whether the point store and its rotation rule may take the processor's
// widest vector steps (eight doubles at a time) where it has them; else the
// narrower ones, with the same results (the tests compare them).
void AllowWidestSteps(bool allow);

// Every point of one clipping run, referred to by handle. Input points come
// first, created points follow in order of creation.
class CSG_PointStore {
 public:
  // Bound: largest absolute input coordinate (sizes the merge cells);
  // inputs: the number of input points to come, if known.
  // apart: every two input points to come differ by at least ApartReach
  // (bound) in x or in y (see PointsApart). None is then looked for among
  // the earlier ones, neither as it comes nor in the working frame: none
  // lies within the merge tolerance of another.
  explicit CSG_PointStore(double bound = 1.0, size_t inputs = 0, bool apart = false);

  int32_t AddInputPoint(double x, double y) {
    if (!apart_) return AddInputPointSearched(x, y);
    const int32_t h = static_cast<int32_t>(input_.size());
    input_.push_back({x, y});
    points_ = input_.data();
    return h;
  }
  void ChooseRotation();
  int32_t AddPoint(double x, double y);
  // As AddPoint, for a point that may well be the point of handle h (the
  // shared end of two edges): that handle at once when its coordinates are
  // exactly (x, y) and no earlier point lies within the tolerance of it.
  int32_t AddPointNear(double x, double y, int32_t h) {
    if (rotated_ && h >= 0 && static_cast<size_t>(h) < work_.size()) {
      const Pt& p = work_[h];
      if (p.x == x && p.y == y && (static_cast<size_t>(h) >= crowded_.size() || !crowded_[h])) return h;
    }
    return AddPoint(x, y);
  }
  const Pt& PointAt(int32_t h) const { return points_[h]; }
  int32_t NextEdgeId() { return ++edgeId_; }

  const std::vector<Pt>& InputPoints() const { return input_; }
  const std::vector<Pt>& CreatedPoints() const { return created_; }
  int32_t Size() const { return static_cast<int32_t>(rotated_ ? work_.size() : input_.size()); }
  bool Rotated() const { return rotated_; }
  double Angle() const { return angle_; }
  double Sin() const { return sin_; }
  double Cos() const { return cos_; }

  // The rotation rule on its own: the angle r whose direction becomes
  // horizontal in the working frame.
  static double RotationAngle(const std::vector<Pt>& pts);
  // The all-pairs part of the rule as it reads: every pair's angle, sorted,
  // the first strictly widest gap. ExactRotationAngle gives the same value
  // with arc tangents for the pairs around the widest gaps only.
  static double PairwiseRotationAngle(const std::vector<Pt>& pts);
  static double ExactRotationAngle(const std::vector<Pt>& pts);
  // RotationAngle; and where the rule's pass over the pairs can tell it on
  // the way, whether every two points differ by at least `reach` in x or in
  // y (as PointsApart asks, without its limit for crowded points): apart 1
  // or 0, else -1.
  static double RotationAngleAndApart(const std::vector<Pt>& pts, double reach, int8_t& apart);
  // The angle RotationAngle gives for the input points, worked out by the
  // caller before they came: ChooseRotation takes it.
  void UseRotationAngle(double angle) {
    givenAngle_ = angle;
    angleGiven_ = true;
  }

 private:
  static double ProbedRotationAngle(const std::vector<Pt>& pts);
  static double ExactRotation(const std::vector<Pt>& pts, double reach, int8_t* near);
  int32_t AddInputPointSearched(double x, double y);

  struct InputKind;
  struct CreatedKind;
  struct WorkKind;
  struct CrowdedKind;
  KeptVector<Pt, InputKind> input_;
  KeptVector<Pt, CreatedKind> created_;
  KeptVector<Pt, WorkKind> work_;
  // The points PointAt reads: the working ones once rotated, else the
  // input ones (set again wherever either list grows).
  const Pt* points_ = nullptr;
  // Per input point, once rotated: an earlier input point lies within the
  // tolerance of it (the merge ran in the caller's frame).
  KeptVector<uint8_t, CrowdedKind> crowded_;
  // The grids' lists are kept in pairs, the larger room going to the grid
  // made first: the working grid, which holds all points.
  MergeGrid workGrid_;
  MergeGrid inputGrid_;
  // Up to so many input points (all apart) the working points are searched
  // one by one, until there are twice as many.
  static constexpr size_t kScannedPoints = 64;
  bool scanned_ = false;
  double gridBound_ = 1.0;
  bool rotated_ = false;
  bool apart_ = false;
  bool angleGiven_ = false;
  double givenAngle_ = 0.0;
  double angle_ = 0.0;
  double sin_ = 0.0;
  double cos_ = 1.0;
  int32_t edgeId_ = 0;
};

}  // namespace vovu
