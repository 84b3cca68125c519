#include "polyclip/CSG_PointStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "polyclip/RadixSort.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VOVU_WIDE_POINT_SCAN 1
#endif

namespace vovu {

namespace {

std::atomic<bool> widestAllowed{true};

// Whether the processor has the widest vector steps (eight doubles at a
// time) and they are allowed.
[[maybe_unused]] bool Widest() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return avx512 && widestAllowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

// Direction of the pair (earlier, later) folded into [0, pi].
double PairAngle(const Pt& earlier, const Pt& later) {
  double a = std::atan2(later.y - earlier.y, later.x - earlier.x);
  if (a < 0) a += kPi;
  return a;
}

// Up to this many points every pair's direction is looked at; above it the
// widest gap is searched from a fixed set of probe directions.
constexpr size_t kExactRotationLimit = 128;
constexpr int kRotationProbes = 2;
// Buckets of q per pair direction in the all-pairs rule, from so many pairs
// (fewer are sorted at once) up to so many (the buckets stay far wider than
// the rounding of q).
constexpr size_t kFineBuckets = 3;
constexpr size_t kFineBucketsFrom = 100;
constexpr size_t kFineBucketsUpTo = 1 << 18;
// Up to so many runs may hold the widest gap for the pairs at their sides
// to be picked out by a scan of all buckets per run; more are chained.
constexpr size_t kScannedRuns = 3;

}  // namespace

namespace {

// The first of the n points within the merge tolerance of (x, y) in both
// coordinates, or -1.
int32_t FirstNearPlain(const Pt* pts, int32_t from, int32_t n, double x, double y) {
  for (int32_t i = from; i < n; ++i)
    if (std::fabs(pts[i].x - x) < kMergeTol && std::fabs(pts[i].y - y) < kMergeTol) return i;
  return -1;
}

#if VOVU_WIDE_POINT_SCAN
// The same four points at a time (the same differences and comparisons:
// false where one is not a number).
__attribute__((target("avx2"))) int32_t FirstNearWide(const Pt* pts, int32_t n, double x, double y) {
  static_assert(sizeof(Pt) == 2 * sizeof(double), "point layout");
  const __m256d q = _mm256_setr_pd(x, y, x, y);
  const __m256d tol = _mm256_set1_pd(kMergeTol), sign = _mm256_set1_pd(-0.0);
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const double* at = &pts[i].x;
    const __m256d a = _mm256_andnot_pd(sign, _mm256_sub_pd(_mm256_loadu_pd(at), q));
    const __m256d b = _mm256_andnot_pd(sign, _mm256_sub_pd(_mm256_loadu_pd(at + 4), q));
    // Bits x0 y0 x1 y1 ... of the four points; a point is near where both of its are set.
    const unsigned m = static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(a, tol, _CMP_LT_OQ))) |
                       static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(b, tol, _CMP_LT_OQ))) << 4;
    const unsigned both = m & (m >> 1) & 0x55u;
    if (both != 0) return i + std::countr_zero(both) / 2;
  }
  return FirstNearPlain(pts, i, n, x, y);
}

// The same eight points at a time where the processor has the widest steps.
__attribute__((target("avx512f"))) int32_t FirstNearWidest(const Pt* pts, int32_t n, double x, double y) {
  const __m512d q = _mm512_setr_pd(x, y, x, y, x, y, x, y);
  const __m512d tol = _mm512_set1_pd(kMergeTol);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const double* at = &pts[i].x;
    const __m512d a = _mm512_abs_pd(_mm512_sub_pd(_mm512_loadu_pd(at), q));
    const __m512d b = _mm512_abs_pd(_mm512_sub_pd(_mm512_loadu_pd(at + 8), q));
    const unsigned m = static_cast<unsigned>(_mm512_cmp_pd_mask(a, tol, _CMP_LT_OQ)) |
                       static_cast<unsigned>(_mm512_cmp_pd_mask(b, tol, _CMP_LT_OQ)) << 8;
    const unsigned both = m & (m >> 1) & 0x5555u;
    if (both != 0) return i + std::countr_zero(both) / 2;
  }
  const int32_t rest = FirstNearWide(pts + i, n - i, x, y);
  return rest < 0 ? -1 : i + rest;
}
#endif

int32_t FirstNear(const Pt* pts, int32_t n, double x, double y) {
#if VOVU_WIDE_POINT_SCAN
  if (Widest()) return FirstNearWidest(pts, n, x, y);
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return FirstNearWide(pts, n, x, y);
#endif
  return FirstNearPlain(pts, 0, n, x, y);
}

}  // namespace

void MergeGrid::Reset(double bound, size_t points) {
  if (!(bound > 0) || !std::isfinite(bound)) bound = 1.0;
  // Keeps the cell index well inside the exact integer range of a double.
  cell_ = std::max(2 * kMergeTol, bound * std::ldexp(1.0, -36));
  perCell_ = 1 / cell_;
  // Covers the rounding of the cell coordinates, which are well below 2^37.
  border_ = kMergeTol / cell_ + 1e-3;
  // At most half full: a power of two of at least twice the points.
  size_t slots = 64;
  while (slots < 2 * points) slots *= 2;
  slots_.assign(slots, Entry{0, -1});
  used_ = 0;
  next_.clear();
  next_.reserve(points);
}

uint32_t MergeGrid::Tag(uint64_t key) {
  uint64_t z = key ^ (key >> 30);
  z *= 0xbf58476d1ce4e5b9ull;
  z ^= z >> 27;
  return static_cast<uint32_t>(z);
}

// The tag's low bits pick the slot, so the table can grow from tags alone.
const MergeGrid::Entry* MergeGrid::Slot(uint32_t tag) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = tag & mask;; i = (i + 1) & mask) {
    if (slots_[i].head < 0 || slots_[i].tag == tag) return &slots_[i];
  }
}

MergeGrid::Entry* MergeGrid::Slot(uint32_t tag) { return const_cast<Entry*>(std::as_const(*this).Slot(tag)); }

void MergeGrid::Grow() {
  std::vector<Entry> old = std::move(slots_);
  slots_.assign(old.size() * 2, Entry{0, -1});
  for (const Entry& e : old)
    if (e.head >= 0) *Slot(e.tag) = e;
}

namespace {

// A cell number (a whole number) kept within +-2^60.
int64_t ClampedCell(double q) {
  constexpr double lim = 1152921504606846976.0;  // 2^60
  if (!(q > -lim)) q = -lim;
  if (q > lim) q = lim;
  return static_cast<int64_t>(q);
}

// std::floor, inline for the usual range (below 2^52 in size a number
// truncates exactly).
double Floor(double q) {
  constexpr double lim = 4503599627370496.0;  // 2^52
  if (!(q > -lim && q < lim)) return std::floor(q);
  const double t = static_cast<double>(static_cast<int64_t>(q));
  return t > q ? t - 1 : t;
}

}  // namespace

int64_t MergeGrid::Cell(double v) const { return ClampedCell(Floor(v * perCell_)); }

uint64_t MergeGrid::Key(int64_t ix, int64_t iy) {
  return static_cast<uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(iy) + 0x632BE59BD9B4E019ull);
}

int32_t MergeGrid::Search(const std::vector<Pt>& pts, double x, double y, int64_t& cx, int64_t& cy) const {
  const double qx = x * perCell_, qy = y * perCell_;
  const double floorX = Floor(qx), floorY = Floor(qy);
  cx = ClampedCell(floorX);
  cy = ClampedCell(floorY);
  // Neighbouring cells only matter for a point near the cell's border.
  const double fx = qx - floorX, fy = qy - floorY;
  const double near = border_;
  const int64_t x0 = fx < near ? cx - 1 : cx, x1 = fx > 1 - near ? cx + 1 : cx;
  const int64_t y0 = fy < near ? cy - 1 : cy, y1 = fy > 1 - near ? cy + 1 : cy;
  int32_t best = -1;
  for (int64_t ix = x0; ix <= x1; ++ix) {
    for (int64_t iy = y0; iy <= y1; ++iy) {
      for (int32_t i = Slot(Tag(Key(ix, iy)))->head; i >= 0; i = next_[i]) {
        const Pt& p = pts[i];
        if (std::fabs(p.x - x) < kMergeTol && std::fabs(p.y - y) < kMergeTol && (best < 0 || i < best)) best = i;
      }
    }
  }
  return best;
}

void MergeGrid::Link(int32_t index, Entry* slot, uint32_t tag) {
  if (static_cast<size_t>(index) == next_.size()) {
    next_.push_back(-1);
  } else if (static_cast<size_t>(index) > next_.size()) {
    next_.resize(index + 1, -1);
  }
  if (slot->head < 0) {
    ++used_;
    slot->tag = tag;
  }
  next_[index] = slot->head;
  slot->head = index;
}

void MergeGrid::Add(int32_t index, double x, double y) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const uint32_t tag = Tag(Key(Cell(x), Cell(y)));
  Link(index, Slot(tag), tag);
}

void MergeGrid::AddFirst(const std::vector<Pt>& pts, size_t n) {
  // Room enough without growing (as Add would do it, point by point): each
  // point is linked in front of its cell's chain.
  if (used_ != 0 || !next_.empty() || (n + 1) * 2 > slots_.size()) {
    for (size_t i = 0; i < n; ++i) Add(static_cast<int32_t>(i), pts[i].x, pts[i].y);
    return;
  }
  next_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t tag = Tag(Key(Cell(pts[i].x), Cell(pts[i].y)));
    Entry* slot = Slot(tag);
    if (slot->head < 0) {
      ++used_;
      slot->tag = tag;
    }
    next_[i] = slot->head;
    slot->head = static_cast<int32_t>(i);
  }
}

bool MergeGrid::AddBesideEarlier(const std::vector<Pt>& pts, int32_t index) {
  const Pt& p = pts[index];
  int64_t cx, cy;
  const bool beside = Search(pts, p.x, p.y, cx, cy) >= 0;
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const uint32_t tag = Tag(Key(cx, cy));
  Link(index, Slot(tag), tag);
  return beside;
}

int32_t MergeGrid::FindOrAdd(const std::vector<Pt>& pts, double x, double y, int32_t index) {
  int64_t cx, cy;
  const int32_t found = Search(pts, x, y, cx, cy);
  if (found >= 0) return found;
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const uint32_t tag = Tag(Key(cx, cy));
  Link(index, Slot(tag), tag);
  return index;
}

CSG_PointStore::CSG_PointStore(double bound, size_t inputs, bool apart) : apart_(apart) {
  // Points apart are never looked for: no grid for them.
  if (!apart_) inputGrid_.Reset(bound, inputs);
  input_.reserve(inputs);
  points_ = input_.data();
}

int32_t CSG_PointStore::AddInputPointSearched(double x, double y) {
  const int32_t h = static_cast<int32_t>(input_.size());
  const int32_t found = inputGrid_.FindOrAdd(input_, x, y, h);
  if (found != h) return found;
  input_.push_back({x, y});
  points_ = input_.data();
  return h;
}

void AllowWidestSteps(bool allow) { widestAllowed.store(allow, std::memory_order_relaxed); }

double CSG_PointStore::PairwiseRotationAngle(const std::vector<Pt>& pts) {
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

namespace {

// Items put in ascending order of key into out: counted into buckets by
// bucketOf (which rises with the key), each bucket then sorted apart, by
// insertion while small. Equal keys end next to each other, in any order.
template <class T, class BucketOf, class KeyOf>
void BucketSort(const T* items, size_t n, T* out, std::vector<uint32_t>& at, size_t buckets, BucketOf bucketOf,
                KeyOf keyOf) {
  at.assign(buckets + 1, 0);
  for (size_t k = 0; k < n; ++k) ++at[bucketOf(items[k]) + 1];
  size_t fullest = 0;
  for (size_t b = 0; b < buckets; ++b) {
    fullest = std::max<size_t>(fullest, at[b + 1]);
    at[b + 1] += at[b];
  }
  for (size_t k = 0; k < n; ++k) out[at[bucketOf(items[k])]++] = items[k];
  if (fullest <= 12) {
    // No key of a later bucket lies below one of an earlier bucket, so one
    // insertion pass over all makes the same moves as a pass per bucket.
    for (size_t i = 1; i < n; ++i) {
      const T item = out[i];
      size_t j = i;
      for (; j > 0 && keyOf(item) < keyOf(out[j - 1]); --j) out[j] = out[j - 1];
      out[j] = item;
    }
    return;
  }
  // at[b] now ends bucket b.
  for (size_t b = 0, from = 0; b < buckets; from = at[b], ++b) {
    const size_t to = at[b];
    if (to - from <= 12) {
      for (size_t i = from + 1; i < to; ++i) {
        const T item = out[i];
        size_t j = i;
        for (; j > from && keyOf(item) < keyOf(out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = item;
      }
      continue;
    }
    std::sort(out + from, out + to, [&](const T& x, const T& y) { return keyOf(x) < keyOf(y); });
  }
}

// Row i of the pairs (i, j) with j < i starts at i (i - 1) / 2 in the list of
// all pairs.
size_t RowStart(size_t i) { return i * (i - 1) / 2; }

// The pair (later, earlier) at place k of that list.
std::pair<size_t, size_t> PairAt(size_t k) {
  size_t i = static_cast<size_t>((1 + std::sqrt(8 * static_cast<double>(k) + 1)) / 2);
  while (RowStart(i) > k) --i;
  while (RowStart(i + 1) <= k) ++i;
  return {i, k - RowStart(i)};
}

// Pairs within this much q of each other may swap once angles are rounded.
constexpr double kNear = 1e-9;

// Where the processor has them, the rows of pair directions are worked out
// with the wider vector steps (the same operations on each pair, so the
// same values: no fused multiply-add among them).
// (Not under the sanitizers: their checks run in the plain form.)
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define VOVU_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VOVU_SANITIZED 1
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(VOVU_SANITIZED) && !defined(__clang_analyzer__)
#define VOVU_WIDE_STEPS __attribute__((target_clones("avx2", "default")))
#define VOVU_WIDE_CLONES 1
#else
#define VOVU_WIDE_STEPS
#endif

// Whether the rows with buckets run in the wider vector steps: in the
// narrower ones their choices are made lane by lane, and the plain rows
// with a pass of their own for the buckets are quicker.
bool WideRows() {
#if defined(VOVU_WIDE_CLONES)
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
#else
  return true;
#endif
}

// The q of the pairs of point (xi, yi) with the points (xs[j], ys[j]), j
// below count, in one straight pass without branches (several pairs at
// once). The turn as in ExactRotationAngle: by the sign of dy where dy or dx
// lies below 0 (both signs flipped by the sign bit of dy); a repeated point
// gives 0 / 0.
VOVU_WIDE_STEPS void PairRow(const double* xs, const double* ys, size_t count, double xi, double yi, double* row) {
  constexpr uint64_t kSign = uint64_t{1} << 63;
  for (size_t j = 0; j < count; ++j) {
    const double dx = xi - xs[j], dy = yi - ys[j];
    const double least = dy < dx ? dy : dx;
    const uint64_t flip = least < 0 ? std::bit_cast<uint64_t>(dy) & kSign : 0;
    const double a = std::bit_cast<double>(std::bit_cast<uint64_t>(dx) ^ flip);
    const double b = std::bit_cast<double>(std::bit_cast<uint64_t>(dy) ^ flip);
    const double r = b / (std::fabs(dx) + b);
    const double other = 2 - r;
    row[j] = a >= 0 ? r : other;
  }
}

// The same rows with each pair's fine bucket beside its q, as FineBucketsOf
// gives it, on the one pass. Four pairs at a time, lane by lane the same
// operations: the rows and the columns have room for three more, whose
// values are of no use (written again further on, see below).
using Doubles4 = double __attribute__((vector_size(32)));
using Words4 = int64_t __attribute__((vector_size(32)));
using Ints4 = int32_t __attribute__((vector_size(16)));

// The rows of points 0 to n - 1 (point i's at RowStart(i)) on one call, the
// steps' constants set up once for all; answers whether one of the pairs
// lies less than `reach` apart in both x and y.
VOVU_WIDE_STEPS bool PairRowsBuckets(const double* xs, const double* ys, size_t n, double scale, size_t fine,
                                     double reach, double* qs, int32_t* buckets) {
  // (Spread by braces: 0 + -0 would lose the sign of a -0.)
  const double lastOne = static_cast<double>(fine - 1), noBucket = static_cast<double>(fine);
  const Words4 sign = Words4{} + INT64_MIN, magnitude = Words4{} + INT64_MAX;
  const Doubles4 zero{}, two{2, 2, 2, 2}, last{lastOne, lastOne, lastOne, lastOne};
  const Doubles4 none{noBucket, noBucket, noBucket, noBucket}, scales{scale, scale, scale, scale};
  const Doubles4 infinite = Doubles4{} + HUGE_VAL;
  Doubles4 closest = infinite;
  // The pairs of point i with the four points from j on, into row i, and
  // the nearer of them by the larger of |dx| and |dy| (where `tail`, only in
  // the lanes of pairs: the others hold later points).
  auto step = [&](size_t i, size_t j, const Doubles4& x, const Doubles4& y, bool tail) {
    const double xi = xs[i], yi = ys[i];
    const Doubles4 xis{xi, xi, xi, xi}, yis{yi, yi, yi, yi};
    const Doubles4 dx = xis - x, dy = yis - y;
    const Doubles4 least = dy < dx ? dy : dx;
    const Words4 flip = least < zero ? (((Words4)dy) & sign) : Words4{};
    const Words4 ai = ((Words4)dx) ^ flip, bi = ((Words4)dy) ^ flip;
    const Words4 absDx = ((Words4)dx) & magnitude;
    const Doubles4 a = ((Doubles4)ai), b = ((Doubles4)bi);
    const Doubles4 r = b / (((Doubles4)absDx) + b);
    const Doubles4 other = two - r;
    const Doubles4 q = a >= zero ? r : other;
    std::memcpy(qs + RowStart(i) + j, &q, sizeof q);
    const Doubles4 f = q * scales;
    const Doubles4 c = q >= zero ? (f < last ? f : last) : none;
    const Ints4 bucket = __builtin_convertvector(c, Ints4);
    std::memcpy(buckets + RowStart(i) + j, &bucket, sizeof bucket);
    const Doubles4 absX = (Doubles4)absDx, absY = (Doubles4)(((Words4)dy) & magnitude);
    Doubles4 apart = absX < absY ? absY : absX;
    if (tail) {
      const Words4 lanes = Words4{0, 1, 2, 3} + static_cast<int64_t>(j);
      apart = lanes < static_cast<int64_t>(i) ? apart : infinite;
    }
    closest = apart < closest ? apart : closest;
  };
  // Column by column of four points, each with all later points: long
  // loops of the same length for many rows. The rows within a column's
  // four points take their pairs with its earlier ones; the lanes past a
  // row's end fall on the first places of the next row, which the first
  // column, made last, writes again (its own rows in order).
  for (size_t column = (n + 2) / 4; column-- > 0;) {
    const size_t j = 4 * column;
    Doubles4 x, y;
    std::memcpy(&x, xs + j, sizeof x);
    std::memcpy(&y, ys + j, sizeof y);
    const size_t within = std::min(j + 4, n);
    for (size_t i = j + 1; i < within; ++i) step(i, j, x, y, true);
    for (size_t i = j + 4; i < n; ++i) step(i, j, x, y, false);
  }
  const double nearest = std::min(std::min(closest[0], closest[1]), std::min(closest[2], closest[3]));
  return nearest < reach;
}

#if defined(VOVU_WIDE_CLONES)
using Doubles8 = double __attribute__((vector_size(64)));
using Words8 = int64_t __attribute__((vector_size(64)));
using Ints8 = int32_t __attribute__((vector_size(32)));

// PairRowsBuckets eight pairs at a time, where the processor has the
// widest steps: the same operations lane by lane, columns of eight points
// (the rows and the columns have room for seven more).
__attribute__((target("avx512f"))) bool PairRowsBucketsWidest(const double* xs, const double* ys, size_t n,
                                                             double scale, size_t fine, double reach, double* qs,
                                                             int32_t* buckets) {
  const double lastOne = static_cast<double>(fine - 1), noBucket = static_cast<double>(fine);
  const Words8 sign = Words8{} + INT64_MIN, magnitude = Words8{} + INT64_MAX;
  const Doubles8 zero{}, two = Doubles8{} + 2.0, last = Doubles8{} + lastOne;
  const Doubles8 none = Doubles8{} + noBucket, scales = Doubles8{} + scale;
  const Doubles8 infinite = Doubles8{} + HUGE_VAL;
  Doubles8 closest = infinite;
  for (size_t column = (n + 6) / 8; column-- > 0;) {
    const size_t j = 8 * column;
    Doubles8 x, y;
    std::memcpy(&x, xs + j, sizeof x);
    std::memcpy(&y, ys + j, sizeof y);
    const size_t within = std::min(j + 8, n);
    for (size_t i = j + 1; i < n; ++i) {
      // (Spread by braces: 0 + -0 would lose the sign of a -0.)
      const double xi = xs[i], yi = ys[i];
      const Doubles8 xis{xi, xi, xi, xi, xi, xi, xi, xi}, yis{yi, yi, yi, yi, yi, yi, yi, yi};
      const Doubles8 dx = xis - x, dy = yis - y;
      const Doubles8 least = dy < dx ? dy : dx;
      const Words8 flip = least < zero ? (((Words8)dy) & sign) : Words8{};
      const Words8 ai = ((Words8)dx) ^ flip, bi = ((Words8)dy) ^ flip;
      const Words8 absDx = ((Words8)dx) & magnitude;
      const Doubles8 a = ((Doubles8)ai), b = ((Doubles8)bi);
      const Doubles8 r = b / (((Doubles8)absDx) + b);
      const Doubles8 other = two - r;
      const Doubles8 q = a >= zero ? r : other;
      std::memcpy(qs + RowStart(i) + j, &q, sizeof q);
      const Doubles8 f = q * scales;
      const Doubles8 c = q >= zero ? (f < last ? f : last) : none;
      const Ints8 bucket = __builtin_convertvector(c, Ints8);
      std::memcpy(buckets + RowStart(i) + j, &bucket, sizeof bucket);
      const Doubles8 absX = (Doubles8)absDx, absY = (Doubles8)(((Words8)dy) & magnitude);
      Doubles8 apart = absX < absY ? absY : absX;
      if (i < within) {
        const Words8 lanes = Words8{0, 1, 2, 3, 4, 5, 6, 7} + static_cast<int64_t>(j);
        apart = lanes < static_cast<int64_t>(i) ? apart : infinite;
      }
      closest = apart < closest ? apart : closest;
    }
  }
  double nearest = closest[0];
  for (int k = 1; k < 8; ++k) nearest = std::min(nearest, closest[k]);
  return nearest < reach;
}
#endif

// Each pair's fine bucket of q (scale buckets per unit of q, the last one
// taking all above), or `fine` itself for a pair without direction: the
// product truncated once clamped, which is the clamped truncation.
VOVU_WIDE_STEPS void FineBucketsOf(const double* qs, size_t count, double scale, size_t fine, int32_t* out) {
  const double last = static_cast<double>(fine - 1), none = static_cast<double>(fine);
  for (size_t k = 0; k < count; ++k) {
    const double q = qs[k], f = q * scale;
    const double c = q >= 0 ? (f < last ? f : last) : none;
    out[k] = static_cast<int32_t>(c);
  }
}

// Byte 1 for the bucket of each of the n pairs.
[[gnu::noinline]] void MarkBuckets(const int32_t* __restrict bucketOf, size_t n, uint8_t* __restrict mark) {
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    mark[bucketOf[k]] = 1;
    mark[bucketOf[k + 1]] = 1;
    mark[bucketOf[k + 2]] = 1;
    mark[bucketOf[k + 3]] = 1;
  }
  for (; k < n; ++k) mark[bucketOf[k]] = 1;
}

// The pairs whose bucket is low - 1, low, high or high + 1, the latest
// first (the order in which the chains below give them), appended to out;
// from pair `from` down (the pairs above it are looked at already).
void GatherBesideFrom(const int32_t* bucketOf, size_t from, int32_t low, int32_t high, std::vector<int32_t>& out) {
  auto take = [&](size_t k) {
    const int32_t b = bucketOf[k];
    if (b == low - 1 || b == low || b == high || b == high + 1) out.push_back(static_cast<int32_t>(k));
  };
  size_t k = from;
#if defined(__SSE2__)
  const __m128i l0 = _mm_set1_epi32(low - 1), l1 = _mm_set1_epi32(low);
  const __m128i h0 = _mm_set1_epi32(high), h1 = _mm_set1_epi32(high + 1);
  auto hits = [&](const int32_t* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(v, l0), _mm_cmpeq_epi32(v, l1)),
                        _mm_or_si128(_mm_cmpeq_epi32(v, h0), _mm_cmpeq_epi32(v, h1)));
  };
  // Blocks of eight from the top; only a block with a hit is read pair by pair.
  while (k >= 8) {
    k -= 8;
    if (_mm_movemask_epi8(_mm_or_si128(hits(bucketOf + k), hits(bucketOf + k + 4))) == 0) continue;
    for (size_t i = k + 8; i-- > k;) take(i);
  }
#endif
  while (k-- > 0) take(k);
}

#if VOVU_WIDE_POINT_SCAN
// The blocks of sixteen from the top in the wider steps, the rest as above.
// A bucket b is low - 1 or low where b - (low - 1) lies below 2 as an
// unsigned number: below INT32_MIN + 2 as a signed one once INT32_MIN is
// added (the same for high and high + 1).
__attribute__((target("avx2"))) void GatherBesideWide(const int32_t* bucketOf, size_t n, int32_t low, int32_t high,
                                                      std::vector<int32_t>& out) {
  const __m256i lows = _mm256_set1_epi32(static_cast<int32_t>(0x80000000u - static_cast<uint32_t>(low - 1)));
  const __m256i highs = _mm256_set1_epi32(static_cast<int32_t>(0x80000000u - static_cast<uint32_t>(high)));
  const __m256i limit = _mm256_set1_epi32(INT32_MIN + 2);
  size_t k = n;
  while (k >= 16) {
    k -= 16;
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bucketOf + k));
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bucketOf + k + 8));
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(limit, _mm256_add_epi32(v, lows)),
                                        _mm256_cmpgt_epi32(limit, _mm256_add_epi32(v, highs))),
                        _mm256_or_si256(_mm256_cmpgt_epi32(limit, _mm256_add_epi32(w, lows)),
                                        _mm256_cmpgt_epi32(limit, _mm256_add_epi32(w, highs))));
    if (_mm256_testz_si256(any, any)) continue;
    for (size_t i = k + 16; i-- > k;) {
      const int32_t b = bucketOf[i];
      if (b == low - 1 || b == low || b == high || b == high + 1) out.push_back(static_cast<int32_t>(i));
    }
  }
  GatherBesideFrom(bucketOf, k, low, high, out);
}
#endif

#if VOVU_WIDE_POINT_SCAN
// The same in blocks of thirty-two, where the processor has the widest steps.
__attribute__((target("avx512f"))) void GatherBesideWidest(const int32_t* bucketOf, size_t n, int32_t low,
                                                          int32_t high, std::vector<int32_t>& out) {
  const __m512i lows = _mm512_set1_epi32(static_cast<int32_t>(0x80000000u - static_cast<uint32_t>(low - 1)));
  const __m512i highs = _mm512_set1_epi32(static_cast<int32_t>(0x80000000u - static_cast<uint32_t>(high)));
  const __m512i limit = _mm512_set1_epi32(INT32_MIN + 2);
  size_t k = n;
  while (k >= 32) {
    k -= 32;
    const __m512i v = _mm512_loadu_si512(bucketOf + k);
    const __m512i w = _mm512_loadu_si512(bucketOf + k + 16);
    const unsigned hits = static_cast<unsigned>(_mm512_cmplt_epi32_mask(_mm512_add_epi32(v, lows), limit) |
                                                _mm512_cmplt_epi32_mask(_mm512_add_epi32(v, highs), limit)) |
                          static_cast<unsigned>(_mm512_cmplt_epi32_mask(_mm512_add_epi32(w, lows), limit) |
                                                _mm512_cmplt_epi32_mask(_mm512_add_epi32(w, highs), limit))
                              << 16;
    for (unsigned m = hits; m != 0;) {
      // The latest first: from the highest bit down.
      const unsigned top = 31 - static_cast<unsigned>(std::countl_zero(m));
      out.push_back(static_cast<int32_t>(k + top));
      m &= ~(1u << top);
    }
  }
  GatherBesideWide(bucketOf, k, low, high, out);
}
#endif

void GatherBeside(const int32_t* bucketOf, size_t n, int32_t low, int32_t high, std::vector<int32_t>& out) {
#if VOVU_WIDE_POINT_SCAN
  if (Widest()) {
    GatherBesideWidest(bucketOf, n, low, high, out);
    return;
  }
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    GatherBesideWide(bucketOf, n, low, high, out);
    return;
  }
#endif
  GatherBesideFrom(bucketOf, n, low, high, out);
}

// Byte 1 for the bucket of each of the n pairs, and the pairs of each
// bucket chained, the latest first: last[b] the latest pair of a bucket
// with its byte set, and each pair's bucket in `link` replaced by the pair
// before it in its bucket (-1: none). (A loop of its own, so that the
// pointers stay in registers: inlined into the whole search, they were read
// back from memory after every store.)
[[gnu::noinline]] void ChainBuckets(int32_t* __restrict link, size_t n, uint8_t* __restrict mark,
                                    int32_t* __restrict last) {
  for (size_t k = 0; k < n; ++k) {
    const int32_t b = link[k];
    link[k] = mark[b] ? last[b] : -1;
    last[b] = static_cast<int32_t>(k);
    mark[b] = 1;
  }
}

#if VOVU_WIDE_POINT_SCAN
// PackBytes a word at a time, where the processor has the widest steps.
__attribute__((target("avx512f,avx512bw"))) void PackBytesWidest(const uint8_t* bytes, size_t words,
                                                                  uint64_t* bits) {
  for (size_t u = 0; u < words; ++u) {
    const __m512i v = _mm512_loadu_si512(bytes + 64 * u);
    bits[u] = _mm512_test_epi8_mask(v, v);
  }
}
#endif

// Bit b of the words set where byte b is not 0, for words * 64 bytes.
void PackBytes(const uint8_t* bytes, size_t words, uint64_t* bits) {
#if VOVU_WIDE_POINT_SCAN
  if (Widest()) {
    PackBytesWidest(bytes, words, bits);
    return;
  }
#endif
  for (size_t u = 0; u < words; ++u) {
    const uint8_t* at = bytes + 64 * u;
    uint64_t word = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (int c = 0; c < 4; ++c) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * c));
      const uint64_t empty = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)));
      word |= (~empty & 0xffff) << (16 * c);
    }
#else
    for (int i = 0; i < 64; ++i) word |= static_cast<uint64_t>(at[i] != 0) << i;
#endif
    bits[u] = word;
  }
}

// A run of empty buckets between two filled ones (or round the end).
struct Run {
  size_t left, right, empty;  // filled buckets on either side, empty ones between
};

// The rule's working lists for few points: they stay with the thread and
// keep their room from one call to the next, reached through one plain
// pointer (one look-up of the thread's storage per call, where a list of
// its own each would take one or two each).
struct RuleLists {
  std::vector<double> q, columns, reach;
  std::vector<int32_t> rowBuckets, buckets, last, beside;
  std::vector<uint64_t> filled, starts, longer;
  std::vector<uint8_t> bytes;
  std::vector<Run> runs;
  std::vector<std::pair<double, double>> sides;
};
[[gnu::noinline]] RuleLists& OwnedRuleLists() {
  thread_local RuleLists lists;
  return lists;
}
RuleLists& KeptRuleLists() {
  thread_local RuleLists* lists = nullptr;
  if (lists == nullptr) [[unlikely]] lists = &OwnedRuleLists();
  return *lists;
}

// The widest gap between the q values of all pairs (qs, in pair order; not
// a number for a pair without direction), from bucket bits alone where they
// tell. Most buckets stay empty: a gap inside one bucket is below one
// bucket wide in q, a gap across a run of empty buckets lies between the
// outer and the inner edges of the run. The angle rises by 1 / g(q) per
// unit of q, g = q^2 + (1 - q)^2 on [0, 1] and mirrored on [1, 2], so the
// edges bound each gap's angle. Only the runs that can reach the widest gap
// get their exact sides, from the pairs in the buckets at and beside
// them; nothing is sorted. False where the buckets do not tell.
// `given`, where not null, holds each pair's bucket already.
bool WidestGapByRuns(const std::vector<Pt>& pts, const double* qs, const int32_t* given, size_t total, bool small,
                     double& result) {
  RuleLists* const lists = small ? &KeptRuleLists() : nullptr;
  // kFineBuckets buckets per pair, a whole number of words of bits.
  const size_t fine = std::max<size_t>((total * kFineBuckets + 63) & ~size_t{63}, 64);
  const double fineScale = static_cast<double>(fine) / 2;
  // (A word more: the bucket of the pairs without direction, cleared below.)
  std::vector<uint64_t> ownFilled;
  std::vector<uint64_t>& filled = small ? lists->filled : ownFilled;
  filled.resize(fine / 64 + 1);
  uint64_t* bits = filled.data();
  // Each pair's bucket (the pairs without direction in a bucket of their
  // own), and a bit per filled bucket. Only the buckets at the sides of the
  // runs that may hold the widest gap are read pair by pair, further down.
  std::vector<int32_t> ownBucket;
  std::vector<int32_t>& buckets = small ? lists->buckets : ownBucket;
  const int32_t* bucketOf = given;
  if (bucketOf == nullptr) {
    if (buckets.size() < total) buckets.resize(total);
    FineBucketsOf(qs, total, fineScale, fine, buckets.data());
    bucketOf = buckets.data();
  }
  // A byte per bucket, set for the filled ones as their pairs are chained,
  // then packed into the bits. Its room stays cleared between runs; the
  // chains' heads are read only where it is set.
  std::vector<uint8_t> ownBytes;
  std::vector<uint8_t>& bytes = small ? lists->bytes : ownBytes;
  if (bytes.size() < fine + 64) bytes.resize(fine + 64, 0);
  uint8_t* byBucket = bytes.data();
  // (Cleared on every way out.)
  struct Clear {
    uint8_t* at;
    size_t n;
    ~Clear() { std::memset(at, 0, n); }
  } clear{byBucket, fine + 64};
  std::vector<int32_t> ownLast;
  std::vector<int32_t>& lasts = small ? lists->last : ownLast;
  if (lasts.size() < fine + 1) lasts.resize(fine + 1);
  int32_t* latest = lasts.data();
  MarkBuckets(bucketOf, total, byBucket);
  PackBytes(byBucket, fine / 64 + 1, bits);
  // (fine is a whole number of words: its bucket is the last word's first bit.)
  size_t repeats = 0;
  if (byBucket[fine] != 0)
    for (size_t k = 0; k < total; ++k) repeats += bucketOf[k] == static_cast<int32_t>(fine) ? 1 : 0;
  bits[fine / 64] = 0;
  // Too few pairs with a direction: they are sorted.
  if (total - repeats < kFineBucketsFrom) return false;
  auto filledAt = [&](size_t b) { return (bits[b / 64] >> (b % 64) & 1) != 0; };
  std::vector<Run> ownRuns;
  std::vector<Run>& runs = small ? lists->runs : ownRuns;
  runs.clear();
  // Runs in order of q, the one round the end of the range last. A run
  // less than half as long as the longest spans less angle than it (the
  // slope varies by a factor of two): only runs at least so long are kept.
  const size_t words = fine / 64;
  size_t w = 0;
  while (bits[w] == 0) ++w;
  const size_t first = w * 64 + static_cast<size_t>(std::countr_zero(bits[w]));
  size_t v = words - 1;
  while (bits[v] == 0) --v;
  const size_t last = v * 64 + 63 - static_cast<size_t>(std::countl_zero(bits[v]));
  const size_t around = fine - 1 - last + first;
  auto nextFilled = [&](size_t from) {
    size_t u = from / 64;
    uint64_t word = bits[u] & (~uint64_t{0} << (from % 64));
    while (word == 0) word = bits[++u];
    return u * 64 + static_cast<size_t>(std::countr_zero(word));
  };
  // (least or most may be null where that bound is not wanted.)
  auto gapBounds = [](double x, double y, bool round, double* least, double* most) {
    // The angle over [x, y] within [0, 2], or from x round the end to y.
    auto g = [](double q) {
      const double t = q <= 1 ? q : 2 - q;
      return t * t + (1 - t) * (1 - t);
    };
    auto span = [&](double u, double v) {
      if (!(v > u)) return;
      if (least) {
        const double gMost = u <= 1 && 1 <= v ? 1.0 : std::max(g(u), g(v));
        *least += (v - u) / gMost;
      }
      if (most) {
        const double gLeast = (u <= 0.5 && 0.5 <= v) || (u <= 1.5 && 1.5 <= v) ? 0.5 : std::min(g(u), g(v));
        *most += (v - u) / gLeast;
      }
    };
    if (least) *least = 0;
    if (most) *most = 0;
    if (!round) {
      span(x, y);
    } else {
      span(x, 2);
      span(0, y);
    }
  };
  // Angles of pairs stray from the angle of their q by rounding and by the
  // truncated pi of a turned pair; far less than this.
  constexpr double kSlack = 1e-9;
  const double width = 2 / static_cast<double>(fine);
  auto edge = [&](size_t b) { return static_cast<double>(b) * width; };
  size_t longest = around;
  // Most runs are short: the runs of at least kLong empty buckets between
  // the first and the last filled one are found word by word (the buckets
  // that start kLong empty ones, by halving steps), and where the longest
  // is long enough that no shorter run can count, they are all there is.
  constexpr size_t kLong = 8;
  {
    std::vector<uint64_t> ownStarts;
    std::vector<uint64_t>& startsOf = small ? lists->starts : ownStarts;
    startsOf.resize(words + 1);
    uint64_t* starts = startsOf.data();
    for (size_t u = 0; u < words; ++u) starts[u] = ~bits[u];
    starts[words] = 0;
    for (size_t u = 0; u < first / 64; ++u) starts[u] = 0;
    starts[first / 64] &= ~uint64_t{1} << (first % 64);
    for (size_t u = last / 64 + 1; u < words; ++u) starts[u] = 0;
    starts[last / 64] &= ~uint64_t{0} >> (63 - last % 64);
    for (size_t step = 1; step < kLong; step *= 2) {
      for (size_t u = 0; u < words; ++u) starts[u] &= starts[u] >> step | starts[u + 1] << (64 - step);
    }
    // The marks of `from` kept where the one d buckets on is set too: of
    // the runs of at least k empty buckets (d <= k), those of k + d.
    std::vector<uint64_t> ownLonger;
    std::vector<uint64_t>& longerOf = small ? lists->longer : ownLonger;
    longerOf.resize(words + 1);
    uint64_t* longer = longerOf.data();
    auto stepBy = [&](const uint64_t* from, size_t d) {
      for (size_t u = 0; u < words; ++u) longer[u] = from[u] & (from[u] >> d | from[u + 1] << (64 - d));
      longer[words] = 0;
    };
    // Each run whose first empty bucket is marked (at least `reach` empty
    // ones from there): f(that bucket, the next filled one).
    auto forRuns = [&](const uint64_t* marks, size_t reach, auto f) {
      uint64_t before = 0;
      for (size_t u = 0; u < words; ++u) {
        const uint64_t word = marks[u];
        for (uint64_t open = word & ~(word << 1 | before >> 63); open != 0; open &= open - 1) {
          const size_t s = u * 64 + static_cast<size_t>(std::countr_zero(open));
          f(s, nextFilled(s + reach));
        }
        before = word;
      }
    };
    // The few runs of at least 2 kLong first, and the run round the end:
    // where one is long enough, the longest is among them, and the widest
    // of their inner spans bounds the widest gap from below. A run spans at
    // most twice its outer length in angle: only runs long enough to reach
    // that bound can count (the same runs as below, less those the sifting
    // further down drops anyway), and they alone are picked out, by a step
    // of their length.
    stepBy(starts, kLong);
    size_t far = around;
    double reached;
    gapBounds(edge(last + 1), edge(first), true, &reached, nullptr);
    forRuns(longer, 2 * kLong, [&](size_t s, size_t right) {
      far = std::max(far, right - s);
      double inner;
      gapBounds(edge(s), edge(right), false, &inner, nullptr);
      reached = std::max(reached, inner);
    });
    if (2 * (kLong - 1 + 2) < far) {
      longest = far;
      // Runs of fewer empty buckets than `least` reach less: 2 (least + 1)
      // width + 2 kSlack < reached.
      const double bound = (reached - 2 * kSlack) / (2 * width) - 1;
      const size_t least = bound >= kLong + 1 ? static_cast<size_t>(bound) - 1 : kLong;
      const uint64_t* marks = starts;
      size_t reach = kLong;
      if (least > kLong && least <= 2 * kLong) {
        stepBy(starts, least - kLong);
        marks = longer;
        reach = least;
      } else if (least > 2 * kLong) {
        marks = longer;
        reach = 2 * kLong;
        // (In place: each word reads only itself and the next one, not yet
        // stepped.) Beyond, the runs of 2 kLong are looked at one by one.
        if (least <= 4 * kLong) {
          stepBy(longer, least - 2 * kLong);
          reach = least;
        }
      }
      forRuns(marks, reach, [&](size_t s, size_t right) {
        if (right - s >= least) runs.push_back({s - 1, right, right - s});
      });
    } else {
      forRuns(starts, kLong, [&](size_t s, size_t right) {
        const size_t empty = right - s;
        longest = std::max(longest, empty);
        if (2 * (empty + 2) >= longest) runs.push_back({s - 1, right, empty});
      });
    }
  }
  if (2 * (kLong - 1 + 2) >= longest) {
    runs.clear();
    longest = around;
    size_t prior = first;
    for (size_t b = first + 1; b <= last; b = b + 1) {
      b = nextFilled(b);
      const size_t empty = b - prior - 1;
      longest = std::max(longest, empty);
      if (2 * (empty + 2) >= longest) runs.push_back({prior, b, empty});
      prior = b;
    }
  }
  runs.push_back({last, first, around});
  if (longest < 3) return false;
  // The widest gap spans at least the inner edges of any run; only runs at
  // least half as long as the longest can tell more.
  double widest = 0;
  // (A run spans at most twice its length in angle: one that cannot pass
  // the widest so far is not measured.)
  for (const Run& run : runs) {
    if (2 * run.empty < longest || 2 * static_cast<double>(run.empty + 1) * width < widest) continue;
    double inner;
    gapBounds(edge(run.left + 1), edge(run.right), run.right <= run.left, &inner, nullptr);
    widest = std::max(widest, inner);
  }
  // A gap within one bucket spans at most twice its width.
  if (!(widest - 2 * kSlack > 2 * width * (1 + 1e-9))) return false;
  // Runs whose outer edges reach the widest; their exact sides bound each
  // gap again, tighter, and the gaps that may be the widest are then
  // measured, in order of q.
  size_t kept = 0;
  for (const Run& run : runs) {
    if (2 * static_cast<double>(run.empty + 2) * width + 2 * kSlack < widest) continue;
    double outer;
    gapBounds(edge(run.left), edge(run.right + 1), run.right <= run.left, nullptr, &outer);
    if (outer + 2 * kSlack < widest) continue;
    runs[kept++] = run;
  }
  runs.resize(kept);
  // The pairs of a bucket at or beside the sides of run r, the latest
  // first: few runs get theirs from a scan of all buckets each, more from
  // chains of every bucket's pairs (the bytes marked again as they are made).
  const bool chained = kept > kScannedRuns;
  int32_t* link = nullptr;
  std::vector<int32_t> ownBeside;
  std::vector<int32_t>& beside = small ? lists->beside : ownBeside;
  std::array<size_t, kScannedRuns + 1> besideFrom{};
  if (chained) {
    if (bucketOf != buckets.data()) {
      if (buckets.size() < total) buckets.resize(total);
      std::copy(bucketOf, bucketOf + total, buckets.begin());
    }
    // (Each pair's bucket is worked out in the place of its link first.)
    link = buckets.data();
    std::memset(byBucket, 0, fine + 64);
    ChainBuckets(link, total, byBucket, latest);
  } else {
    beside.clear();
    for (size_t r = 0; r < kept; ++r) {
      GatherBeside(bucketOf, total, static_cast<int32_t>(runs[r].left), static_cast<int32_t>(runs[r].right), beside);
      besideFrom[r + 1] = beside.size();
    }
  }
  auto inBucket = [&](size_t r, size_t b, auto f) {
    if (byBucket[b] == 0) return;
    if (chained) {
      for (int32_t k = latest[b]; k >= 0; k = link[k]) f(k);
      return;
    }
    for (size_t i = besideFrom[r]; i < besideFrom[r + 1]; ++i)
      if (bucketOf[beside[i]] == static_cast<int32_t>(b)) f(beside[i]);
  };
  std::vector<std::pair<double, double>> ownSides;
  std::vector<double> ownReach;
  std::vector<std::pair<double, double>>& sides = small ? lists->sides : ownSides;
  std::vector<double>& reach = small ? lists->reach : ownReach;
  sides.clear();
  reach.clear();
  widest = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    const Run& run = runs[r];
    double qLow = -HUGE_VAL, qHigh = HUGE_VAL;
    inBucket(r, run.left, [&](int32_t k) { qLow = std::max(qLow, qs[k]); });
    inBucket(r, run.right, [&](int32_t k) { qHigh = std::min(qHigh, qs[k]); });
    double lo, hi;
    gapBounds(qLow, qHigh, run.right <= run.left, &lo, &hi);
    widest = std::max(widest, lo);
    sides.emplace_back(qLow, qHigh);
    reach.push_back(hi);
  }
  auto angle = [&](size_t k) {
    const auto [later, earlier] = PairAt(k);
    return PairAngle(pts[earlier], pts[later]);
  };
  double bestGap = -1, bestLow = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    if (reach[r] + 2 * kSlack < widest) continue;
    const Run run = runs[r];
    const bool round = run.right <= run.left;
    const double qLow = sides[r].first, qHigh = sides[r].second;
    if ((round ? qHigh + 2 - qLow : qHigh - qLow) <= 2 * kNear) {
      result = CSG_PointStore::PairwiseRotationAngle(pts);
      return true;
    }
    // The pairs within kNear of a side lie in its bucket or the one beside.
    double low = -HUGE_VAL, high = HUGE_VAL;
    for (const size_t b : {run.left, run.left - 1}) {
      if (b >= fine || !filledAt(b)) continue;
      inBucket(r, b, [&](int32_t k) {
        const double q = qs[k];
        if (q <= qLow && qLow - q <= kNear) low = std::max(low, angle(static_cast<size_t>(k)));
      });
    }
    for (const size_t b : {run.right, run.right + 1}) {
      if (b >= fine || !filledAt(b)) continue;
      inBucket(r, b, [&](int32_t k) {
        const double q = qs[k];
        if (q >= qHigh && q - qHigh <= kNear) high = std::min(high, angle(static_cast<size_t>(k)));
      });
    }
    if (round) high += kPi;
    const double gap = high - low;
    // Equal gaps go to the first.
    if (gap > bestGap) {
      bestGap = gap;
      bestLow = low;
    }
  }
  result = bestLow + bestGap / 2;
  return true;
}

// The same by sorting the pairs by q: counted into as many buckets as there
// are pairs, each bucket then sorted by comparison. Pairs with equal q may
// come in any order: only the q values and the sets of pairs near a gap's
// sides count.
double WidestGapBySort(const std::vector<Pt>& pts, const double* qs, size_t found, bool small) {
  struct Dir {
    double q;
    int32_t later, earlier;
  };
  thread_local std::vector<Dir> keptDirs, keptSorted;
  thread_local std::vector<uint32_t> keptAt;
  thread_local std::vector<std::pair<double, size_t>> keptCandidates;
  std::vector<Dir> ownDirs, ownSorted;
  std::vector<uint32_t> ownAt;
  std::vector<std::pair<double, size_t>> ownCandidates;
  std::vector<Dir>& dirs = small ? keptDirs : ownDirs;
  std::vector<Dir>& sorted = small ? keptSorted : ownSorted;
  std::vector<uint32_t>& at = small ? keptAt : ownAt;
  std::vector<std::pair<double, size_t>>& candidates = small ? keptCandidates : ownCandidates;
  if (dirs.size() < found) {
    dirs.resize(found);
    sorted.resize(found);
  }
  const size_t m = found;
  for (size_t i = 1, k = 0, f = 0; f < m; ++i) {
    for (size_t j = 0; j < i; ++j, ++k) {
      if (qs[k] >= 0) dirs[f++] = {qs[k], static_cast<int32_t>(i), static_cast<int32_t>(j)};
    }
  }
  auto angle = [&](const Dir& d) { return PairAngle(pts[d.earlier], pts[d.later]); };
  if (m == 0) return 0.0;
  if (m == 1) return angle(dirs[0]) + kQuarterPi;
  const size_t buckets = m;
  const double scale = static_cast<double>(buckets) / 2;
  BucketSort(dirs.data(), m, sorted.data(), at, buckets,
             [&](const Dir& d) { return std::min(buckets - 1, static_cast<size_t>(d.q * scale)); },
             [](const Dir& d) { return d.q; });
  const std::vector<Dir>& order = sorted;
  // Gap k lies above pair k; the last one wraps round to the first pair.
  // The gaps that may be the widest (a gap spans at most 2w radians) are
  // gathered against the widest seen so far, and sifted against the widest
  // of all once it is known.
  candidates.clear();
  double widest = 0;
  for (size_t k = 0; k < m; ++k) {
    const double w = k + 1 < m ? order[k + 1].q - order[k].q : order[0].q + 2 - order[m - 1].q;
    if (2 * w + 4 * kNear < widest) continue;
    widest = std::max(widest, w);
    candidates.emplace_back(w, k);
  }
  size_t kept = 0;
  for (const auto& [w, k] : candidates) {
    if (2 * w + 4 * kNear < widest) continue;
    if (w <= 2 * kNear) return CSG_PointStore::PairwiseRotationAngle(pts);
    candidates[kept++] = {w, k};
  }
  candidates.resize(kept);
  // The widest in q first: once one's bound falls below the widest gap
  // found, so do all after it. Equal gaps go to the first, as the rule has it.
  std::sort(candidates.begin(), candidates.end(),
            [](const auto& x, const auto& y) { return x.first > y.first || (x.first == y.first && x.second < y.second); });
  double bestGap = -1, bestLow = 0;
  size_t bestK = m;
  for (const auto& [w, k] : candidates) {
    if (2 * w + 4 * kNear < bestGap) break;
    double low = angle(order[k]);
    for (size_t i = k; i-- > 0 && order[k].q - order[i].q <= kNear;) low = std::max(low, angle(order[i]));
    const size_t up = k + 1 < m ? k + 1 : 0;
    double high = angle(order[up]);
    for (size_t i = up + 1; i < m && order[i].q - order[up].q <= kNear; ++i) high = std::min(high, angle(order[i]));
    if (up == 0) high += kPi;
    const double gap = high - low;
    if (gap > bestGap || (gap == bestGap && k < bestK)) {
      bestGap = gap;
      bestLow = low;
      bestK = k;
    }
  }
  return bestLow + bestGap / 2;
}

// The points' heights, with their indices, put in ascending order of height
// (equal heights next to each other, in any order): counted into as many
// buckets as there are points over the range of heights, each bucket then
// sorted apart. False where the heights are not all finite, or their range
// is not (beyond the double range, or so small that it does not scale).
bool SortByHeight(std::vector<std::pair<double, int32_t>>& order, std::vector<std::pair<double, int32_t>>& scratch,
                  std::vector<uint32_t>& at) {
  const size_t n = order.size();
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (const auto& [h, i] : order) {
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  if (!(lo > -HUGE_VAL && hi < HUGE_VAL)) return false;
  if (!(hi > lo)) return true;
  const double range = hi - lo, scale = static_cast<double>(n) / range;
  if (!(range < HUGE_VAL && scale < HUGE_VAL)) return false;
  scratch.resize(n);
  BucketSort(order.data(), n, scratch.data(), at, n,
             [&](const std::pair<double, int32_t>& v) { return std::min(n - 1, static_cast<size_t>((v.first - lo) * scale)); },
             [](const std::pair<double, int32_t>& v) { return v.first; });
  order.swap(scratch);
  return true;
}

}  // namespace

// The pairs are ordered by a pseudo-angle q in [0, 2] instead: the
// direction (a, b) turned into the upper half plane gives b / (a + b) for
// a >= 0 and 2 - b / (b - a) otherwise, rising with the angle at 1 to 2
// radians per unit of q. Only gaps that may be the widest get the angles of
// the pairs at their sides, and of every pair close enough in q to come out
// on the other side of them once rounded (the angles of a pair turned by pi
// carry the truncated pi). The gaps are then taken as the rule takes them:
// in order, the first strictly widest.
double CSG_PointStore::ExactRotationAngle(const std::vector<Pt>& pts) { return ExactRotation(pts, 0.0, nullptr); }

double CSG_PointStore::RotationAngleAndApart(const std::vector<Pt>& pts, double reach, int8_t& apart) {
  int8_t near = -1;
  double r = pts.size() <= kExactRotationLimit ? ExactRotation(pts, reach, &near) : ProbedRotationAngle(pts);
  if (r > kHalfPi) r -= kPi;
  apart = near < 0 ? -1 : near == 0 ? 1 : 0;
  return r;
}

// ExactRotationAngle; where `near` is not null and the rows of pairs come
// with their buckets, it is set to whether a pair lies less than `reach`
// apart in both coordinates (else it stays as it was).
double CSG_PointStore::ExactRotation(const std::vector<Pt>& pts, double reach, int8_t* near) {
  const size_t n = pts.size(), total = n * (n - 1) / 2;
  // The rule runs on every call with few points: up to the limit its buffers
  // stay with the thread and keep their capacity (no allocation, no clearing
  // of the pair records); beyond it they are the call's own.
  const bool small = n <= kExactRotationLimit;
  // Every pair's q, row by row (row i: the pairs of point i with the earlier
  // ones); not a number for a repeated point.
  RuleLists* const lists = small ? &KeptRuleLists() : nullptr;
  std::vector<double> ownQ;
  std::vector<double>& qs = small ? lists->q : ownQ;
  // (Room for seven more: the rows are worked out up to eight pairs at a time.)
  if (qs.size() < total + 7) qs.resize(total + 7);
  // A height difference other than 0 is at least the unit in the last place
  // of the smaller height (both are multiples of it), or the larger one when
  // their signs differ; so where the smallest height other than 0 is a
  // normal number far above the largest coordinate times 1e-280, and that
  // coordinate keeps sums finite, no pair fails the checks below.
  // The coordinates apart, on the same pass.
  std::vector<double> ownColumns;
  std::vector<double>& columns = small ? lists->columns : ownColumns;
  if (columns.size() < 2 * n + 14) columns.resize(2 * n + 14);
  double* xs = columns.data();
  double* ys = xs + n + 7;
  double largest = 0, lowest = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < n; ++i) {
    const Pt& p = pts[i];
    xs[i] = p.x;
    ys[i] = p.y;
    largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    if (p.y != 0) lowest = std::min(lowest, std::fabs(p.y));
  }
  for (size_t i = n; i < n + 7; ++i) xs[i] = ys[i] = 0;
  const bool plain = largest <= 1e300 && lowest >= 1e-300 && lowest * 0x1p-54 >= 8 * largest * 1e-280;
  // Where the gap is sought from buckets, the rows give each pair's bucket
  // too (as WidestGapByRuns would work it out).
  const bool byRuns = total >= kFineBucketsFrom && total <= kFineBucketsUpTo;
  const size_t fine = std::max<size_t>((total * kFineBuckets + 63) & ~size_t{63}, 64);
  std::vector<int32_t> ownBuckets;
  std::vector<int32_t>& buckets = small ? lists->rowBuckets : ownBuckets;
  const bool rowBuckets = plain && byRuns && WideRows();
  if (rowBuckets && buckets.size() < total + 7) buckets.resize(total + 7);
  bool anyNear = false;
  if (rowBuckets) {
    const double scale = static_cast<double>(fine) / 2;
#if defined(VOVU_WIDE_CLONES)
    if (Widest()) {
      anyNear = PairRowsBucketsWidest(xs, ys, n, scale, fine, reach, qs.data(), buckets.data());
    } else {
      anyNear = PairRowsBuckets(xs, ys, n, scale, fine, reach, qs.data(), buckets.data());
    }
#else
    anyNear = PairRowsBuckets(xs, ys, n, scale, fine, reach, qs.data(), buckets.data());
#endif
  }
  for (size_t i = 0; i < n && !rowBuckets; ++i) {
    const double xi = pts[i].x, yi = pts[i].y;
    double* row = qs.data() + RowStart(i);
    if (plain) {
      PairRow(xs, ys, i, xi, yi, row);
      continue;
    }
    for (size_t j = 0; j < i; ++j) {
      const double dx = xi - pts[j].x, dy = yi - pts[j].y;
      if (dx == 0 && dy == 0) {
        row[j] = std::numeric_limits<double>::quiet_NaN();
        continue;
      }
      // Turned where the arc tangent is negative: below the x axis, and on
      // its negative half when dy is -0 (-0 - +0 gives one).
      const bool turn = dy < 0 || (dy == 0 && std::signbit(dy) && dx < 0);
      const double a = turn ? -dx : dx, b = turn ? -dy : dy;
      // (The same as |a| + b once a point does not repeat.)
      const double sum = a >= 0 ? a + b : b - a;
      // Sums beyond the double range, and directions so flat that the arc
      // tangent may round to -0 and so not be turned: the plain rule decides.
      if (!std::isfinite(sum) || (b != 0 && b < sum * 1e-280)) return PairwiseRotationAngle(pts);
      row[j] = a >= 0 ? b / sum : 2 - b / sum;
    }
  }
  if (rowBuckets && near) *near = anyNear ? 1 : 0;
  if (byRuns) {
    double r;
    if (WidestGapByRuns(pts, qs.data(), rowBuckets ? buckets.data() : nullptr, total, small, r)) return r;
  }
  size_t found = 0;
  for (size_t k = 0; k < total; ++k) found += qs[k] >= 0 ? 1 : 0;
  return WidestGapBySort(pts, qs.data(), found, small);
}

// Sorting the points by their height in a trial frame, the pair directions
// nearest to the trial direction on either side belong to neighbours in that
// order (the first pair to swap while the frame turns is a neighbouring one).
// So each probe yields the exact gap around it in n log n; the widest gap
// found wins. A gap wider than pi / probes is always found.
double CSG_PointStore::ProbedRotationAngle(const std::vector<Pt>& pts) {
  const size_t n = pts.size();
  std::vector<std::pair<double, int32_t>> order(n), scratch;
  std::vector<uint32_t> at;
  double bestGap = -1, bestLow = 0;
  for (int k = 0; k < kRotationProbes; ++k) {
    const double theta = (k + 0.3819660112501051) * (kPi / kRotationProbes);
    const double s = std::sin(theta), c = std::cos(theta);
    for (size_t i = 0; i < n; ++i) order[i] = {-pts[i].x * s + pts[i].y * c, static_cast<int32_t>(i)};
    // Equal heights make the probe useless whatever their order.
    if (!SortByHeight(order, scratch, at))
      RadixSortBy(order, scratch, [](const std::pair<double, int32_t>& v) { return DoubleOrderKey(v.first); });
    // In the trial frame a neighbouring pair rises by dy > 0 over dx; its
    // direction lies dy/dx above the trial direction (dx > 0) or dy/-dx
    // below it (dx < 0), compared as slopes to spare the arc tangents.
    // The pairs above (side 0: dx > 0) and below (side 1: dx < 0), kept
    // side by side and picked by the sign of dx rather than jumped to (it
    // is as good as random): dy / dx and dy / -dx are both dy / |dx|, and
    // where dx is 0 or not a number the quotient is never below a slope.
    double slopes[2] = {HUGE_VAL, HUGE_VAL};
    int32_t lower[2] = {-1, -1}, upper[2] = {-1, -1};
    bool tie = false;
    for (size_t i = 0; i + 1 < n; ++i) {
      const double dy = order[i + 1].first - order[i].first;
      if (!(dy > 0)) {
        tie = true;
        break;
      }
      const int32_t a = order[i].second, b = order[i + 1].second;
      const double dx = (pts[b].x - pts[a].x) * c + (pts[b].y - pts[a].y) * s;
      const double slope = dy / std::fabs(dx);
      const size_t side = dx < 0 ? 1 : 0;
      if (slope < slopes[side]) {
        slopes[side] = slope;
        lower[side] = a;
        upper[side] = b;
      }
    }
    int32_t upA = lower[0], upB = upper[0], downA = lower[1], downB = upper[1];
    if (tie) continue;  // the probe lies on a pair direction
    auto angle = [&](int32_t a, int32_t b) { return a < b ? PairAngle(pts[a], pts[b]) : PairAngle(pts[b], pts[a]); };
    // Without a pair on one side the same pair bounds the gap on both.
    if (upA < 0) {
      upA = downA;
      upB = downB;
    }
    if (downA < 0) {
      downA = upA;
      downB = upB;
    }
    if (upA < 0) continue;
    const double hi = angle(upA, upB), lo = angle(downA, downB);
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
  angle_ = angleGiven_ ? givenAngle_ : RotationAngle(input_);
  sin_ = std::sin(-angle_);
  cos_ = std::cos(-angle_);
  const size_t n = input_.size();
  work_.reserve(n * 2 + 16);
  created_.reserve(n + 16);
  work_.resize(n);
  const Pt* from = input_.data();
  Pt* to = work_.data();
  double bound = 0, spread = 0;
  for (size_t i = 0; i < n; ++i) {
    const Pt& p = from[i];
    const Pt w{p.x * cos_ - p.y * sin_, p.x * sin_ + p.y * cos_};
    to[i] = w;
    bound = std::max({bound, std::fabs(w.x), std::fabs(w.y)});
    // Not a number once a coordinate is not finite.
    spread += (w.x - w.x) + (w.y - w.y);
  }
  // Coordinates near the end of the double range overflow when turned.
  if (spread != 0) Fail(3);
  // Created points stay within a few input extents (arc extremes, crossings).
  // Crossings and arc quadrant points come on top; room for half as many
  // again (the table grows when more come).
  gridBound_ = 4 * bound + 1;
  crowded_.resize(work_.size());
  if (apart_ && work_.size() <= kScannedPoints) {
    // Few points: each new one is compared with all of them, as the merge
    // rule reads; the grid is made once they grow many.
    scanned_ = true;
    std::fill(crowded_.begin(), crowded_.end(), 0);
    rotated_ = true;
    points_ = work_.data();
    return;
  }
  workGrid_.Reset(gridBound_, work_.size() + work_.size() / 2 + 16);
  if (apart_) {
    workGrid_.AddFirst(work_, work_.size());
    std::fill(crowded_.begin(), crowded_.end(), 0);
  } else {
    for (size_t i = 0; i < work_.size(); ++i)
      crowded_[i] = workGrid_.AddBesideEarlier(work_, static_cast<int32_t>(i)) ? 1 : 0;
  }
  rotated_ = true;
  points_ = work_.data();
}

int32_t CSG_PointStore::AddPoint(double x, double y) {
  // A point computed from overflowing coordinates is no point.
  if (!std::isfinite(x) || !std::isfinite(y)) Fail(3);
  const int32_t h = static_cast<int32_t>(work_.size());
  if (scanned_ && work_.size() >= 2 * kScannedPoints) {
    scanned_ = false;
    workGrid_.Reset(gridBound_, work_.size() + work_.size() / 2 + 16);
    workGrid_.AddFirst(work_, work_.size());
  }
  if (scanned_) {
    const int32_t found = FirstNear(work_.data(), h, x, y);
    if (found >= 0) return found;
  } else {
    const int32_t found = workGrid_.FindOrAdd(work_, x, y, h);
    if (found != h) return found;
  }
  work_.push_back({x, y});
  points_ = work_.data();
  // Back by r: x = x' cos r - y' sin r, y = x' sin r + y' cos r (sin_ holds sin(-r)).
  created_.push_back({x * cos_ + y * sin_, -x * sin_ + y * cos_});
  return h;
}

}  // namespace vovu
