#include "polyclip/CSG_PointStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vovu {

namespace {

// Direction of the pair (earlier, later) folded into [0, pi].
double PairAngle(const Pt& earlier, const Pt& later) {
  double a = std::atan2(later.y - earlier.y, later.x - earlier.x);
  if (a < 0) a += kPi;
  return a;
}

// Up to this many points every pair's direction is looked at; above it the
// widest gap is searched from a fixed set of probe directions.
constexpr size_t kExactRotationLimit = 256;
constexpr int kRotationProbes = 16;

}  // namespace

void MergeGrid::Reset(double bound) {
  if (!(bound > 0) || !std::isfinite(bound)) bound = 1.0;
  // Keeps the cell index well inside the exact integer range of a double.
  cell_ = std::max(2 * kMergeTol, bound * std::ldexp(1.0, -48));
  heads_.clear();
  next_.clear();
}

int64_t MergeGrid::Cell(double v) const {
  double q = std::floor(v / cell_);
  constexpr double lim = 1152921504606846976.0;  // 2^60
  if (!(q > -lim)) q = -lim;
  if (q > lim) q = lim;
  return static_cast<int64_t>(q);
}

uint64_t MergeGrid::Key(int64_t ix, int64_t iy) {
  return static_cast<uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(iy) + 0x632BE59BD9B4E019ull);
}

int32_t MergeGrid::Find(const std::vector<Pt>& pts, double x, double y) const {
  int64_t cx = Cell(x), cy = Cell(y);
  int32_t best = -1;
  for (int64_t dx = -1; dx <= 1; ++dx) {
    for (int64_t dy = -1; dy <= 1; ++dy) {
      auto it = heads_.find(Key(cx + dx, cy + dy));
      if (it == heads_.end()) continue;
      for (int32_t i = it->second; i >= 0; i = next_[i]) {
        const Pt& p = pts[i];
        if (std::fabs(p.x - x) < kMergeTol && std::fabs(p.y - y) < kMergeTol && (best < 0 || i < best)) best = i;
      }
    }
  }
  return best;
}

void MergeGrid::Add(int32_t index, double x, double y) {
  if (static_cast<size_t>(index) >= next_.size()) next_.resize(index + 1, -1);
  auto [it, fresh] = heads_.try_emplace(Key(Cell(x), Cell(y)), index);
  next_[index] = fresh ? -1 : it->second;
  it->second = index;
}

CSG_PointStore::CSG_PointStore(double bound) { inputGrid_.Reset(bound); }

int32_t CSG_PointStore::AddInputPoint(double x, double y) {
  int32_t found = inputGrid_.Find(input_, x, y);
  if (found >= 0) return found;
  int32_t h = static_cast<int32_t>(input_.size());
  input_.push_back({x, y});
  inputGrid_.Add(h, x, y);
  return h;
}

double CSG_PointStore::ExactRotationAngle(const std::vector<Pt>& pts) {
  std::vector<double> angles;
  angles.reserve(pts.size() * (pts.size() - 1) / 2 + 1);
  for (size_t i = 0; i < pts.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (pts[i].x - pts[j].x == 0 && pts[i].y - pts[j].y == 0) continue;
      angles.push_back(PairAngle(pts[j], pts[i]));
    }
  }
  if (angles.empty()) return 0.0;
  if (angles.size() == 1) return angles[0] + kQuarterPi;
  std::sort(angles.begin(), angles.end());
  angles.push_back(angles[0] + kPi);
  double bestGap = -1, bestLow = 0;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    double gap = angles[i + 1] - angles[i];
    if (gap > bestGap) {
      bestGap = gap;
      bestLow = angles[i];
    }
  }
  return bestLow + bestGap / 2;
}

// Sorting the points by their height in a trial frame, the pair directions
// nearest to the trial direction on either side belong to neighbours in that
// order (the first pair to swap while the frame turns is a neighbouring one).
// So each probe yields the exact gap around it in n log n; the widest gap
// found wins. A gap wider than pi / probes is always found.
double CSG_PointStore::ProbedRotationAngle(const std::vector<Pt>& pts) {
  const size_t n = pts.size();
  std::vector<std::pair<double, int32_t>> order(n);
  double bestGap = -1, bestLow = 0;
  for (int k = 0; k < kRotationProbes; ++k) {
    double theta = (k + 0.3819660112501051) * (kPi / kRotationProbes);
    double s = std::sin(theta), c = std::cos(theta);
    for (size_t i = 0; i < n; ++i) order[i] = {-pts[i].x * s + pts[i].y * c, static_cast<int32_t>(i)};
    std::sort(order.begin(), order.end());
    double above = kPi, below = kPi, hi = theta, lo = theta;
    bool tie = false;
    for (size_t i = 0; i + 1 < n; ++i) {
      if (order[i].first == order[i + 1].first) {
        tie = true;
        break;
      }
      int32_t a = order[i].second, b = order[i + 1].second;
      double ang = a < b ? PairAngle(pts[a], pts[b]) : PairAngle(pts[b], pts[a]);
      double up = std::fmod(ang - theta + 2 * kPi, kPi);
      double down = std::fmod(theta - ang + 2 * kPi, kPi);
      if (up < above) {
        above = up;
        hi = ang;
      }
      if (down < below) {
        below = down;
        lo = ang;
      }
    }
    if (tie) continue;  // the probe lies on a pair direction
    double gap = hi - lo;
    if (gap <= 0) gap += kPi;
    if (gap > bestGap || (gap == bestGap && lo < bestLow)) {
      bestGap = gap;
      bestLow = lo;
    }
  }
  if (bestGap < 0) return ExactRotationAngle(pts);
  return bestLow + bestGap / 2;
}

double CSG_PointStore::RotationAngle(const std::vector<Pt>& pts) {
  double r = pts.size() <= kExactRotationLimit ? ExactRotationAngle(pts) : ProbedRotationAngle(pts);
  if (r > kHalfPi) r -= kPi;
  return r;
}

void CSG_PointStore::ChooseRotation() {
  if (rotated_) return;
  angle_ = RotationAngle(input_);
  sin_ = std::sin(-angle_);
  cos_ = std::cos(-angle_);
  work_.reserve(input_.size() * 2 + 16);
  double bound = 0;
  for (const Pt& p : input_) {
    Pt w{p.x * cos_ - p.y * sin_, p.x * sin_ + p.y * cos_};
    work_.push_back(w);
    bound = std::max({bound, std::fabs(w.x), std::fabs(w.y)});
  }
  // Created points stay within a few input extents (arc extremes, crossings).
  workGrid_.Reset(4 * bound + 1);
  for (size_t i = 0; i < work_.size(); ++i) workGrid_.Add(static_cast<int32_t>(i), work_[i].x, work_[i].y);
  rotated_ = true;
}

int32_t CSG_PointStore::AddPoint(double x, double y) {
  int32_t found = workGrid_.Find(work_, x, y);
  if (found >= 0) return found;
  int32_t h = static_cast<int32_t>(work_.size());
  work_.push_back({x, y});
  // Back by r: x = x' cos r - y' sin r, y = x' sin r + y' cos r (sin_ holds sin(-r)).
  created_.push_back({x * cos_ + y * sin_, -x * sin_ + y * cos_});
  workGrid_.Add(h, x, y);
  return h;
}

}  // namespace vovu
