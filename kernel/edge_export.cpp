#include "kernel/edge_export.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/arc_export.h"
#include "kernel/arc_pieces.h"
#include "kernel/element_records.h"
#include "kernel/export2d_writers.h"
#include "kernel/geometry.h"
#include "kernel/module_line.h"
#include "kernel/plane_geometry.h"
#include "kernel/section_buffer.h"

KernelEdgeBuffer CKANT{};

namespace {

constexpr int32_t kFreeValues = 400;
constexpr int32_t kCoveredValues = 200;
constexpr int32_t kFull = 9998;

double* Rec(int32_t k) { return CDBUF.DBUF[k]; }

// -1 left of the line, +1 right, 0 on it.
int32_t Side(const double* p, double x1, double y1, double x2, double y2) {
  const double c = (p[0] - x2) * (y1 - y2) - (p[1] - y2) * (x1 - x2);
  return c > 1e-6 ? -1 : c < -1e-6 ? 1 : 0;
}

// The covered values in std::sort's order. The pieces of a row come
// mostly in order along the line or against it: a run in ascending order
// stays (std::sort leaves a short run that never descends as it is, and
// a strictly ascending one has no other order), one in strictly
// descending order is turned round.
void SortCovered(std::vector<double>& v) {
  const size_t n = v.size();
  bool rising = true, strictlyRising = true, strictlyFalling = true;
  for (size_t i = 1; i < n && (rising || strictlyFalling); ++i) {
    rising = rising && v[i - 1] <= v[i];
    strictlyRising = strictlyRising && v[i - 1] < v[i];
    strictlyFalling = strictlyFalling && v[i - 1] > v[i];
  }
  if (strictlyRising || (rising && n <= 16)) return;
  if (strictlyFalling) {
    std::reverse(v.begin(), v.end());
    return;
  }
  std::sort(v.begin(), v.end());
}

void OntoCircle(double cx, double cy, double r, double& x, double& y) {
  double ux = 0, uy = 0;
  EINHVEK2D(cx, cy, x, y, ux, uy);
  x = cx + r * ux;
  y = cy + r * uy;
}

}  // namespace

namespace {

// The axis pieces of one height (or x): their pairs' second records k in
// the order entered (ascending), and the spans along the axis of those
// that cover (a pen), ordered by their lower end, for the search of a
// line along them; the last piece with arc data.
struct EdgeLevel {
  struct Span {
    double lo, hi;
    int32_t k;
  };
  std::vector<int32_t> pieces;
  std::vector<Span> spans;
  double longest = 0;
  int32_t lastArc = 0;

  void Add(int32_t k, double a, double b) {
    pieces.push_back(k);
    if (CDBUF.DBUF[k - 1][5] > 0) lastArc = k;
    if (CDBUF.DBUFATT[k - 1][0] == 0) return;
    const Span span{std::min(a, b), std::max(a, b), k};
    longest = std::max(longest, span.hi - span.lo);
    const auto at = std::upper_bound(spans.begin(), spans.end(), span.lo,
                                     [](double lo, const Span& s) { return lo < s.lo; });
    spans.insert(at, span);
  }
};

// The axis pieces by their height (or x), in ascending order of it: the
// heights lie side by side for the search, the levels stay where they
// were made (a level found is not moved by one entered after it). Heights
// that compare equal (0 and -0) are one, under the one entered first.
class AxisLevels {
 public:
  bool empty() const { return keys_.empty(); }
  size_t size() const { return keys_.size(); }
  void clear() {
    keys_.clear();
    order_.clear();
    levels_.clear();
    buckets_.clear();
    indexed_ = true;
  }
  // The level of the height, made when there is none.
  EdgeLevel& operator[](double key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    const size_t i = static_cast<size_t>(at - keys_.begin());
    if (at != keys_.end() && !(key < *at)) return levels_[order_[i]];
    keys_.insert(at, key);
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(i), static_cast<int32_t>(levels_.size()));
    indexed_ = false;
    return levels_.emplace_back();
  }
  // The place of the first height not below v, as std::lower_bound finds
  // it: within the heights of v's bucket and those before it.
  size_t LowerBound(double v) {
    if (!indexed_) Index();
    size_t from = 0, count = keys_.size();
    if (!buckets_.empty()) {
      const size_t b = Bucket(v);
      from = buckets_[b];
      count = buckets_[b + 1] - from;
    }
    return from + Halving(keys_.data() + from, count, v);
  }
  double Key(size_t i) const { return keys_[i]; }
  const EdgeLevel& Level(size_t i) const { return levels_[order_[i]]; }

 private:
  static constexpr size_t kIndexFrom = 32;

  // The first of the count heights from `base` on not below v. The halving
  // picks its half by a select, not a jump: the heights a line asks for
  // follow no order a branch could learn.
  static size_t Halving(const double* base, size_t count, double v) {
    if (count == 0) return 0;
    const double* const first = base;
    for (size_t n = count; n > 1;) {
      const size_t half = n / 2;
      base = base[half] < v ? base + half : base;
      n -= half;
    }
    return static_cast<size_t>(base - first) + (*base < v ? 1 : 0);
  }

  // The bucket of a value, rising with it (a value that is no number
  // lies in the first): every height below a value's bucket is below the
  // value, every height beyond it above.
  size_t Bucket(double v) const {
    const double t = (v - lowest_) * scale_;
    if (!(t >= 0)) return 0;
    const size_t last = buckets_.size() - 2;
    return t >= static_cast<double>(last) ? last : static_cast<size_t>(t);
  }

  // buckets_[b]: the number of heights in the buckets before b; none
  // where the heights are few or span no finite range.
  void Index() {
    indexed_ = true;
    buckets_.clear();
    const size_t count = keys_.size();
    if (count < kIndexFrom) return;
    const double lowest = keys_.front(), highest = keys_.back();
    if (!std::isfinite(lowest) || !std::isfinite(highest) || !(highest > lowest)) return;
    const size_t n = 2 * count;
    const double scale = static_cast<double>(n) / (highest - lowest);
    if (!std::isfinite(scale)) return;
    lowest_ = lowest;
    scale_ = scale;
    buckets_.assign(n + 1, 0);
    size_t i = 0;
    for (size_t b = 0; b < n; ++b) {
      buckets_[b] = i;
      while (i < count && Bucket(keys_[i]) <= b) ++i;
    }
    buckets_[n] = count;
  }

  std::vector<double> keys_;
  std::vector<int32_t> order_;
  std::deque<EdgeLevel> levels_;
  std::vector<size_t> buckets_;
  double lowest_ = 0, scale_ = 0;
  bool indexed_ = true;
};

// The straight pieces the scan of KANTFREI looks at: the forward range's
// pairs of records (k - 1, k). A line only takes from pairs whose both
// records lie on its infinite line, so a grid of the pairs' boxes gives the
// candidates: the cells the line's narrow strip crosses. The candidates are
// then visited in the scan's own order, so the result is the scan's.
class EdgeGrid {
 public:
  // Brings the grid up to the buffer's forward range; false when the range
  // is too small to gain from a grid. A range the grid did not follow
  // record by record (KANTNEU) is entered anew.
  bool Ready() {
    const int32_t first = CKANT.first, last = CKANT.last;
    if (first < 1 || last - first < kMinPairs) return false;
    if (!valid_ || first != first_ || last != last_) Rebuild(first, last);
    return valid_;
  }

  // KANTNEU appends the records after `e` up to CKANT.last. The axis
  // pieces follow the range apart from the cells: a new box or a larger
  // capacity builds the cells anew but keeps the axis pieces entered.
  void Appended(int32_t e) {
    if (axisValid_ && CKANT.first == axisFirst_ && e == axisLast_)
      EnterAxisPieces(CKANT.last);
    else
      axisValid_ = false;
    if (!valid_ || CKANT.first != first_ || e != last_) {
      valid_ = false;
      return;
    }
    for (int32_t k = e + 1; k <= CKANT.last; ++k) {
      if (k >= capacity_ || !AddToCells(k)) {
        valid_ = false;
        return;
      }
      Enclose(Rec(k));
      arcs_ = arcs_ || HasArc(k);
    }
    last_ = CKANT.last;
  }

  // True when the line along an axis through (x1, y1)-(x2, y2) has no
  // record of the range within `width` of it: none lies on the line (Side),
  // so neither the scan nor the candidates take anything from the range.
  // Only after Ready().
  bool OffTheRecords(double x1, double y1, double x2, double y2, double width) const {
    if (!boxValid_) return false;
    if (y1 == y2 && x1 != x2) return y1 - boxY_[1] > width || boxY_[0] - y1 > width;
    if (x1 == x2 && y1 != y2) return x1 - boxX_[1] > width || boxX_[0] - x1 > width;
    return false;
  }

  // True when the line along an axis through (x1, y1)-(x2, y2) lies
  // wholly beyond the range's records along its axis, no record of the
  // range has arc data and the search has no backward range: the pieces on
  // its infinite line lie wholly before or wholly after it, their values
  // all below 0 or all above 1. They cover none of free parts within 0 to
  // 1 (nor end the search before a backward range); they would only drop
  // the free parts not longer than the search's least length. Only after
  // Ready().
  bool BeyondTheRecords(double x1, double y1, double x2, double y2) const {
    if (!boxValid_ || arcs_ || (CKANT.high > CKANT.low && CKANT.low >= 1)) return false;
    if (y1 == y2 && x1 != x2) return Beyond(x1, x2, boxX_);
    if (x1 == x2 && y1 != y2) return Beyond(y1, y2, boxY_);
    return false;
  }

  // The pairs (their second record k, ascending) that may lie on the line
  // through (x1, y1)-(x2, y2) of the given length within `width`; false
  // when the strip is too wide for the grid to help. A line along an axis
  // whose only candidates are the axis pieces at exactly its own height
  // gets those as `level` (out stays empty): both records of each lie on
  // the line.
  bool Candidates(double x1, double y1, double x2, double y2, double length, double width,
                  std::vector<int32_t>& out, const EdgeLevel*& level) {
    out.clear();
    level = nullptr;
    if (!(width < 0.25 * cell_)) return false;
    const double dx = x2 - x1, dy = y2 - y1;
    const EdgeLevel* exact = nullptr;
    if (!AxisCandidates(across_, dy, y1, length, width, out, exact) ||
        !AxisCandidates(upright_, dx, x1, length, width, out, exact))
      return false;
    if (item_.empty()) {
      if (exact && out.empty()) {
        level = exact;
        return true;
      }
      if (exact) out.insert(out.end(), exact->pieces.begin(), exact->pieces.end());
      Ascending(out);
      return true;
    }
    if (exact) out.insert(out.end(), exact->pieces.begin(), exact->pieces.end());
    ++stamp_;
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    // Walk the columns (or rows) of the major axis; in each, the strip's
    // extent on the other axis gives the cells.
    const int32_t majorCells = alongX ? nx_ : ny_;
    const double majorLo = alongX ? x0_ : y0_, minorLo = alongX ? y0_ : x0_;
    const int32_t minorCells = alongX ? ny_ : nx_;
    const double slope = alongX ? dy / dx : dx / dy;
    const double a1 = alongX ? x1 : y1, b1 = alongX ? y1 : x1;
    // The strip of half width `width` about the line is, measured along
    // the minor axis, half width width * sqrt(1 + slope^2).
    const double half = width * std::sqrt(1.0 + slope * slope);
    // Only the columns that hold pieces.
    const int32_t iFrom = alongX ? usedX_[0] : usedY_[0], iTo = alongX ? usedX_[1] : usedY_[1];
    for (int32_t i = std::max(iFrom, 0); i <= iTo && i < majorCells; ++i) {
      const double ua = majorLo + i * cell_, ub = ua + cell_;
      double va = b1 + (ua - a1) * slope, vb = b1 + (ub - a1) * slope;
      if (va > vb) std::swap(va, vb);
      va -= half;
      vb += half;
      const double fa = std::floor((va - minorLo) / cell_), fb = std::floor((vb - minorLo) / cell_);
      if (!(fb >= 0) || !(fa < minorCells)) continue;
      const int32_t ja = fa > 0 ? static_cast<int32_t>(fa) : 0;
      const int32_t jb = fb < minorCells - 1 ? static_cast<int32_t>(fb) : minorCells - 1;
      for (int32_t j = ja; j <= jb; ++j) {
        const int32_t c = alongX ? j * nx_ + i : i * nx_ + j;
        for (int32_t e = head_[c]; e >= 0; e = next_[e]) {
          const int32_t k = item_[e];
          if (seen_[k] == stamp_) continue;
          seen_[k] = stamp_;
          out.push_back(k);
        }
      }
    }
    Ascending(out);
    return true;
  }

 private:
  static constexpr int32_t kMinPairs = 64;
  // Whether the extent a to b lies wholly above or wholly below the box's
  // extent `box` (from, to).
  static bool Beyond(double a, double b, const double* box) {
    return std::min(a, b) > box[1] || std::max(a, b) < box[0];
  }
  // Arc data as the scan takes it (a radius above 0).
  static bool HasArc(int32_t k) { return Rec(k)[5] > 0; }
  // Pieces along the axes at least this long are kept by their height
  // (across) or their x (upright), the others in the cells.
  static constexpr double kAxisLength = 1e-3;
  // The axis pieces by their height, those of one height in the order
  // they were entered (ascending).
  using AxisPieces = AxisLevels;

  // The axis pieces of one kind on the line: a line along the same axis
  // takes those at its own height (the pieces of exactly that height as
  // `exact` where no other height comes near); a line across the axis can
  // hold none of them (their ends lie more than twice the strip apart); a
  // line nearly along the axis is left to the scan. `across` is the line's
  // extent across the axis, `length` its length.
  static bool AxisCandidates(AxisPieces& pieces, double across, double level, double length, double width,
                             std::vector<int32_t>& out, const EdgeLevel*& exact) {
    if (pieces.empty()) return true;
    if (across == 0) {
      // The heights from level - width up to level + width, found by one search.
      size_t i = pieces.LowerBound(level - width);
      const double top = level + width;
      const auto within = [&](size_t at) { return at < pieces.size() && pieces.Key(at) <= top; };
      if (within(i) && pieces.Key(i) == level && !within(i + 1)) {
        exact = &pieces.Level(i);
        return true;
      }
      for (; within(i); ++i) {
        const std::vector<int32_t>& found = pieces.Level(i).pieces;
        out.insert(out.end(), found.begin(), found.end());
      }
      return true;
    }
    const double sine = std::fabs(across) / length;
    return sine * kAxisLength > 2.5 * width;
  }

  // The candidates come mostly in order already (the pieces of one height
  // in the order they were entered).
  static void Ascending(std::vector<int32_t>& out) {
    if (!std::is_sorted(out.begin(), out.end())) std::sort(out.begin(), out.end());
  }

  void Rebuild(int32_t first, int32_t last) {
    first_ = first;
    last_ = last;
    valid_ = true;
    // Room for the range to double before the next build.
    capacity_ = std::min<int32_t>(kSectionBufferEntries + 1, first + 2 * (last - first) + 2);
    double xmin = Rec(first)[0], xmax = xmin, ymin = Rec(first)[1], ymax = ymin;
    arcs_ = HasArc(first);
    for (int32_t k = first + 1; k <= last; ++k) {
      arcs_ = arcs_ || HasArc(k);
      xmin = std::min(xmin, Rec(k)[0]);
      xmax = std::max(xmax, Rec(k)[0]);
      ymin = std::min(ymin, Rec(k)[1]);
      ymax = std::max(ymax, Rec(k)[1]);
    }
    // A record that is no number lies on every line: the scan decides.
    if (!std::isfinite(xmax - xmin) || !std::isfinite(ymax - ymin)) {
      valid_ = false;
      return;
    }
    boxX_[0] = xmin;
    boxX_[1] = xmax;
    boxY_[0] = ymin;
    boxY_[1] = ymax;
    boxValid_ = true;
    // Margins for pieces still to come, and as many cells as pairs.
    const double w = std::max(xmax - xmin, 1e-3), h = std::max(ymax - ymin, 1e-3);
    x0_ = xmin - 0.5 * w;
    y0_ = ymin - 0.5 * h;
    const double spanX = 2 * w, spanY = 2 * h;
    const double cells = std::max(16.0, static_cast<double>(capacity_ - first));
    cell_ = std::sqrt(spanX * spanY / cells);
    nx_ = std::clamp(static_cast<int32_t>(std::ceil(spanX / cell_)), 1, 4096);
    ny_ = std::clamp(static_cast<int32_t>(std::ceil(spanY / cell_)), 1, 4096);
    cell_ = std::max(spanX / nx_, spanY / ny_);
    head_.assign(static_cast<size_t>(nx_) * ny_, -1);
    usedX_[0] = usedY_[0] = INT32_MAX;
    usedX_[1] = usedY_[1] = -1;
    next_.clear();
    item_.clear();
    // The marks of earlier searches are older than every stamp to come.
    if (seen_.empty() || stamp_ == INT32_MAX) {
      seen_.assign(kSectionBufferEntries + 2, 0);
      stamp_ = 0;
    }
    if (!axisValid_ || first != axisFirst_ || last < axisLast_) {
      across_.clear();
      upright_.clear();
      axisValid_ = true;
      axisFirst_ = axisLast_ = first;
    }
    EnterAxisPieces(last);
    for (int32_t k = first + 1; k <= last && valid_; ++k) valid_ = AddToCells(k);
  }

  // A pair whose look has no pen and no arc changes nothing a line takes
  // (the links between chains); KANTNEU only ever clears looks.
  static bool Idle(int32_t k) { return CDBUF.DBUFATT[k - 1][0] == 0 && !(Rec(k - 1)[5] > 0); }
  static bool Across(const double* a, const double* b) {
    return a[1] == b[1] && std::fabs(a[0] - b[0]) >= kAxisLength;
  }
  static bool Upright(const double* a, const double* b) {
    return a[0] == b[0] && std::fabs(a[1] - b[1]) >= kAxisLength;
  }

  // Enters the axis pieces of the pairs after axisLast_ up to `last` by
  // their height or x.
  void EnterAxisPieces(int32_t last) {
    for (int32_t k = axisLast_ + 1; k <= last; ++k) {
      if (Idle(k)) continue;
      const double* a = Rec(k - 1);
      const double* b = Rec(k);
      if (Across(a, b))
        across_[a[1]].Add(k, a[0], b[0]);
      else if (Upright(a, b))
        upright_[a[0]].Add(k, a[1], b[1]);
    }
    axisLast_ = std::max(axisLast_, last);
  }

  // Enters the pair (k - 1, k), unless it is idle or an axis piece, into
  // the cells of its box; false when a record lies outside the grid.
  bool AddToCells(int32_t k) {
    const double* a = Rec(k - 1);
    const double* b = Rec(k);
    if (Idle(k) || Across(a, b) || Upright(a, b)) return true;
    const int32_t ia = CellX(std::min(a[0], b[0])), ib = CellX(std::max(a[0], b[0]));
    const int32_t ja = CellY(std::min(a[1], b[1])), jb = CellY(std::max(a[1], b[1]));
    if (ia < 0 || ja < 0 || ib >= nx_ || jb >= ny_) return false;
    usedX_[0] = std::min(usedX_[0], ia);
    usedX_[1] = std::max(usedX_[1], ib);
    usedY_[0] = std::min(usedY_[0], ja);
    usedY_[1] = std::max(usedY_[1], jb);
    for (int32_t j = ja; j <= jb; ++j)
      for (int32_t i = ia; i <= ib; ++i) {
        const int32_t c = j * nx_ + i;
        next_.push_back(head_[c]);
        item_.push_back(k);
        head_[c] = static_cast<int32_t>(item_.size()) - 1;
      }
    return true;
  }
  // Widens the box of the range's records by a record; one that is no
  // number leaves no box until the next build.
  void Enclose(const double* p) {
    if (!std::isfinite(p[0]) || !std::isfinite(p[1])) {
      boxValid_ = false;
      return;
    }
    boxX_[0] = std::min(boxX_[0], p[0]);
    boxX_[1] = std::max(boxX_[1], p[0]);
    boxY_[0] = std::min(boxY_[0], p[1]);
    boxY_[1] = std::max(boxY_[1], p[1]);
  }

  // The cell of a coordinate: -1 below the grid (or no number), the count
  // above it.
  static int32_t Cell(double v, int32_t count) {
    if (!(v >= 0)) return -1;
    return v >= count ? count : static_cast<int32_t>(v);
  }
  int32_t CellX(double x) const { return Cell(std::floor((x - x0_) / cell_), nx_); }
  int32_t CellY(double y) const { return Cell(std::floor((y - y0_) / cell_), ny_); }

  bool valid_ = false;
  int32_t first_ = 0, last_ = 0, capacity_ = 0;
  // The axis pieces hold the pairs of the range axisFirst_ to axisLast_.
  bool axisValid_ = false;
  int32_t axisFirst_ = 0, axisLast_ = 0;
  double x0_ = 0, y0_ = 0, cell_ = 1;
  // The box of the range's records (x from, to; y from, to).
  bool boxValid_ = false;
  double boxX_[2] = {0, 0}, boxY_[2] = {0, 0};
  // Some record of the range has (or had: KANTNEU only clears) arc data.
  bool arcs_ = true;
  int32_t nx_ = 0, ny_ = 0;
  std::vector<int32_t> head_, next_, item_, seen_;
  AxisPieces across_, upright_;
  int32_t usedX_[2] = {INT32_MAX, -1}, usedY_[2] = {INT32_MAX, -1};
  int32_t stamp_ = 0;
};

// Made with the program, so that a line's search finds it at hand.
EdgeGrid g_grid;

EdgeGrid& Grid() { return g_grid; }

}  // namespace

namespace {

// The covered values of the pieces of a level near the free parts of a
// line along it, where that gives what the visit of every piece gives:
// the level's pieces cannot end the search (fewer than 100 cover), the
// search has no backward range, and the line does not start at 0 (its
// values of 0 all have one sign). The covered values are sorted and
// taken in pairs: a piece whose two values both lie below the free parts
// (or both above) shifts the pairs beyond it by a whole pair, and a pair
// reaching out of the free parts acts as far as they reach, so such
// pieces change nothing. `start` and `step` are the line's start and
// extent along the axis; param the value of a record.
template <class Param>
bool TakeNearPieces(const EdgeLevel& level, double start, double step, const double* free, int32_t count,
                    const Param& param, std::vector<double>& covered) {
  if (level.spans.size() >= kCoveredValues / 2 || start == 0 || count < 2) return false;
  if (CKANT.high > CKANT.low && CKANT.low >= 1) return false;
  const auto [low, high] = std::minmax_element(free, free + count);
  double a = start + *low * step, b = start + *high * step;
  if (a > b) std::swap(a, b);
  // Well beyond rounding: a piece wholly outside lies wholly outside in values.
  const double margin = 1e-6 * (std::fabs(a) + std::fabs(b) + std::fabs(step)) + 1e-9;
  a -= margin;
  b += margin;
  if (!(a <= b)) return false;
  const double from = a - level.longest;
  auto it = std::lower_bound(level.spans.begin(), level.spans.end(), from,
                             [](const EdgeLevel::Span& s, double lo) { return s.lo < lo; });
  for (; it != level.spans.end() && it->lo <= b; ++it) {
    if (it->hi < a) continue;
    covered.push_back(param(Rec(it->k - 1)));
    covered.push_back(param(Rec(it->k)));
  }
  return true;
}

// Whether free parts stay as they are when pieces beyond them cover
// something: pairs within 0 to 1, each longer than eps.
bool AllKept(const double* free, int32_t count, double eps) {
  if (count % 2 != 0) return false;
  for (int32_t i = 0; i < count; i += 2)
    if (!(free[i] >= 0 && free[i + 1] <= 1 && free[i + 1] - free[i] > eps)) return false;
  return true;
}

// KANTFREI's scratch, kept between lines.
std::vector<double> g_covered, g_in, g_out;
std::vector<int32_t> g_candidates;

}  // namespace

namespace {

// Whether a line along an axis meets nothing of the buffer, as the first
// two ways of FreeParts' search find it, with no backward range after
// them: its free parts stay as they are (and no arc data is taken). Most
// lines are such; the test is kept apart from the whole search.
bool MissesTheBuffer(double x1, double y1, double x2, double y2, const double* free, int32_t count) {
  const double dx = x2 - x1, dy = y2 - y1;
  if ((dx == 0) == (dy == 0) || CKANT.first < 1 || CKANT.last <= CKANT.first ||
      (CKANT.high > CKANT.low && CKANT.low >= 1))
    return false;
  const double length = dy == 0 ? std::fabs(dx) : std::fabs(dy);
  const double width = length > 0 ? 1e-6 / length * (1 + 1e-6) + 1e-9 : HUGE_VAL;
  return std::isfinite((x1 - x1) + (y1 - y1) + (x2 - x2) + (y2 - y2)) && Grid().Ready() &&
         (Grid().OffTheRecords(x1, y1, x2, y2, width) ||
          (Grid().BeyondTheRecords(x1, y1, x2, y2) && AllKept(free, count, 1e-6 / length)));
}

// KANTFREI with the line's ends as values: nothing written on the way can
// change them.
void FreeParts(double x1, double y1, double x2, double y2, double* free, int32_t& count, double& cx, double& cy,
               double& r) {
  cx = cy = r = 0;
  const double dx = x2 - x1, dy = y2 - y1;
  const bool alongX = std::fabs(dx) > std::fabs(dy);
  auto param = [&](const double* p) { return alongX ? (p[0] - x1) / dx : (p[1] - y1) / dy; };
  std::vector<double>& covered = g_covered;
  std::vector<int32_t>& candidates = g_candidates;
  covered.clear();
  bool stopped = false;
  // A piece covers part of the line's infinite line, also where none of
  // the values were taken (TakeNearPieces).
  bool anyCover = false;
  // A segment from record `from` to record `to` with the look of record `look`.
  auto visit = [&](int32_t from, int32_t to, int32_t look, int32_t sideFrom, int32_t sideTo) {
    if (sideFrom != 0 || sideTo != 0) return;
    if (Rec(look)[5] > 0) {
      cx = Rec(look)[3];
      cy = Rec(look)[4];
      r = Rec(look)[5];
    }
    if (CDBUF.DBUFATT[look][0] != 0) {
      covered.push_back(param(Rec(from)));
      covered.push_back(param(Rec(to)));
    }
    if (static_cast<int32_t>(covered.size()) >= kCoveredValues - 1) stopped = true;
  };
  // hypot of a line along an axis is its extent along it.
  const double length = dy == 0 ? std::fabs(dx) : dx == 0 ? std::fabs(dy) : std::hypot(dx, dy);
  if (CKANT.first >= 1 && CKANT.last > CKANT.first) {
    // A record is on the line when its cross product with the line is at
    // most 1e-6 (Side): at a distance of at most 1e-6 / length, with a
    // margin for rounding.
    const double width = length > 0 ? 1e-6 / length * (1 + 1e-6) + 1e-9 : HUGE_VAL;
    // x - x is 0 for a number, NaN for an infinity or NaN.
    const bool numbers = std::isfinite((x1 - x1) + (y1 - y1) + (x2 - x2) + (y2 - y2));
    const EdgeLevel* level = nullptr;
    const bool ready = numbers && Grid().Ready();
    if (ready && Grid().OffTheRecords(x1, y1, x2, y2, width)) {
      // Nothing of the range lies on the line.
    } else if (ready && Grid().BeyondTheRecords(x1, y1, x2, y2) && AllKept(free, count, 1e-6 / length)) {
      // What lies on the line's infinite line lies beyond the line, and
      // every free part would stay as it is.
    } else if (ready && Grid().Candidates(x1, y1, x2, y2, length, width, candidates, level)) {
      // The pieces of the line's own height along its axis: both records
      // on the line (Side 0), their visits only take what they cover.
      if (level && TakeNearPieces(*level, alongX ? x1 : y1, alongX ? dx : dy, free, count, param, covered)) {
        if (level->lastArc > 0) {
          const double* look = Rec(level->lastArc - 1);
          cx = look[3];
          cy = look[4];
          r = look[5];
        }
        anyCover = !level->spans.empty();
      } else if (level) {
        for (const int32_t k : level->pieces) {
          visit(k - 1, k, k - 1, 0, 0);
          if (stopped) break;
        }
      }
      for (size_t i = 0; i < candidates.size() && !stopped; ++i) {
        const int32_t k = candidates[i];
        visit(k - 1, k, k - 1, Side(Rec(k - 1), x1, y1, x2, y2), Side(Rec(k), x1, y1, x2, y2));
      }
    } else {
      int32_t side = Side(Rec(CKANT.first), x1, y1, x2, y2);
      for (int32_t k = CKANT.first + 1; k <= CKANT.last && !stopped; ++k) {
        const int32_t previous = side;
        side = Side(Rec(k), x1, y1, x2, y2);
        visit(k - 1, k, k - 1, previous, side);
      }
    }
  }
  if (!stopped && CKANT.high > CKANT.low && CKANT.low >= 1) {
    int32_t side = Side(Rec(CKANT.high), x1, y1, x2, y2);
    for (int32_t k = CKANT.high - 1; k >= CKANT.low && !stopped; --k) {
      const int32_t previous = side;
      side = Side(Rec(k), x1, y1, x2, y2);
      visit(k + 1, k, k + 1, previous, side);
    }
  }
  if (covered.size() < 2 && !anyCover) return;
  const double eps = 1e-6 / length;
  if (covered.size() < 2) {
    // Nothing covers: the free parts stay where they are longer than eps.
    int32_t kept = 0;
    for (int32_t i = 0; i + 1 < count; i += 2)
      if (free[i + 1] - free[i] > eps && kept < kFreeValues) {
        free[kept++] = free[i];
        free[kept++] = free[i + 1];
      }
    count = kept;
    return;
  }
  SortCovered(covered);
  if (covered.size() % 2 != 0) covered.pop_back();
  SubtractCovered(covered, eps, free, count);
}

}  // namespace

void KANTFREI(const double& x1, const double& y1, const double& x2, const double& y2, double* free, int32_t& count,
              double& cx, double& cy, double& r) {
  FreeParts(x1, y1, x2, y2, free, count, cx, cy, r);
}

void SubtractCovered(const std::vector<double>& covered, double eps, double* free, int32_t& count) {
  // The free parts as they came; the new ones are written in their place.
  std::vector<double>& in = g_in;
  std::vector<double>& out = g_out;
  in.assign(free, free + count);
  out.clear();
  size_t p = 0;
  for (size_t i = 0; i + 1 < in.size(); i += 2) {
    double a = in[i];
    const double b = in[i + 1];
    while (p < covered.size() && covered[p + 1] <= a) p += 2;
    for (size_t q = p; q < covered.size() && covered[q] < b; q += 2) {
      if (covered[q] - a > eps && static_cast<int32_t>(out.size()) < kFreeValues) {
        out.push_back(a);
        out.push_back(std::min(covered[q], b));
      }
      a = std::max(a, covered[q + 1]);
    }
    if (b - a > eps && static_cast<int32_t>(out.size()) < kFreeValues) {
      out.push_back(a);
      out.push_back(b);
    }
  }
  count = static_cast<int32_t>(out.size());
  std::copy(out.begin(), out.end(), free);
}

namespace {

// KANTSEG and KANTNEU with their arguments as values.
void WriteSegment(double x1, double y1, double x2, double y2, double cx, double cy, double r, int32_t output,
                  int32_t layer) {
  // The screen's pieces have no output here: the drawing views draw their
  // figures themselves.
  if (output == 0 || output == 2) return;
  if (!(r > 0)) {
    EXPBOGFLUSH();
    Export2DWriteLine(x1, y1, x2, y2, layer, CKANT.pen, CKANT.lineType);
    return;
  }
  double ax = x1, ay = y1, bx = x2, by = y2;
  OntoCircle(cx, cy, r, ax, ay);
  OntoCircle(cx, cy, r, bx, by);
  if (XYGLEICH(ax, ay, bx, by) != 0) return;
  const int32_t clockwise = PKTSEITE(cx, cy, ax, ay, bx, by) == 1 ? 1 : 0;
  ZNGBOGEN(cx, cy, ax, ay, bx, by, clockwise, layer, CKANT.pen, CKANT.lineType);
}

void AppendSegment(double x1, double y1, double x2, double y2, double cx, double cy, double r) {
  // Without a scan range the exporting module has no buffer: the entries
  // belong to someone else (the plan cuts).
  if (CKANT.first < 1 || XYGLEICH(x1, y1, x2, y2) != 0) return;
  const int32_t e = CKANT.last;
  if (e >= 1) {
    Rec(e)[3] = Rec(e)[4] = Rec(e)[5] = 0;
    CDBUF.DBUFATT[e][0] = 0;
    CDBUF.DBUFATT[e][1] = 1;
  }
  if (e >= kFull) return;
  const double head[6] = {x1, y1, 0, cx, cy, r}, tail[6] = {x2, y2, 0, 0, 0, 0};
  std::copy(head, head + 6, Rec(e + 1));
  std::copy(tail, tail + 6, Rec(e + 2));
  CDBUF.DBUFATT[e + 1][0] = static_cast<int16_t>(CKANT.pen);
  CDBUF.DBUFATT[e + 1][1] = static_cast<int16_t>(CKANT.lineType);
  CDBUF.DBUFATT[e + 2][0] = 0;
  CDBUF.DBUFATT[e + 2][1] = 1;
  CKANT.last = e + 2;
  Grid().Appended(e);
}

}  // namespace

void KANTSEG(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
             const double& cy, const double& r, const int32_t& output, const int32_t& layer) {
  WriteSegment(x1, y1, x2, y2, cx, cy, r, output, layer);
}

void KANTNEU(const double& x1, const double& y1, const double& x2, const double& y2, const double& cx,
             const double& cy, const double& r) {
  AppendSegment(x1, y1, x2, y2, cx, cy, r);
}

void KANTLIN(const int32_t& record, const int32_t& mode, const int32_t& output, const int32_t& layer) {
  int32_t pen = 0, lineType = 0, pts[2] = {};
  Records().getLine(record, pen, lineType, pts);
  if (pen == 0) return;
  double x1, y1, z1, x2, y2, z2;
  int32_t visible = 0;
  LINPKTP(pts[0], pts[1], x1, y1, z1, x2, y2, z2, visible);
  if (visible == 0) return;
  FARBMODUS(mode, pen, lineType);
  CKANT.pen = pen;
  CKANT.lineType = lineType;
  if (GLEICH(ABST2D(x1, y1, x2, y2), 0.0) != 0) return;
  // Only the values below count are read.
  double free[kFreeValues];
  free[0] = 0.0;
  free[1] = 1.0;
  int32_t count = 2;
  double cx = 0, cy = 0, r = 0;
  if (!MissesTheBuffer(x1, y1, x2, y2, free, count)) FreeParts(x1, y1, x2, y2, free, count, cx, cy, r);
  if (count < 2) return;
  const double dx = x2 - x1, dy = y2 - y1;
  for (int32_t i = 0; i + 1 < count; i += 2) {
    const double ax = x1 + free[i] * dx, ay = y1 + free[i] * dy;
    const double bx = x1 + free[i + 1] * dx, by = y1 + free[i + 1] * dy;
    WriteSegment(ax, ay, bx, by, cx, cy, r, output, layer);
    if (output != 0 && output != 2 && XYGLEICH(ax, ay, bx, by) == 0) AppendSegment(ax, ay, bx, by, cx, cy, r);
  }
}
