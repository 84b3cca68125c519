#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// Boxes in the plan listed in the cells of a grid over them: a search for a
// query box gives, ascending and once each, the boxes listed in the cells
// the query covers. Cells are found by a monotone rule, so every box that
// meets the query is among them; the caller tests each. A box with a NaN
// is given by every search.
class RoofBoxGrid {
 public:
  struct Box {
    double x0, x1, y0, y1;
  };

  // Segments listed only in the cells they pass through (and their
  // neighbours across them, for the rounding), not in every cell of their
  // boxes: a search gives every segment with a point in the cells it looks
  // into. segments holds ax, ay, bx, by for each box, which is the
  // segment's box.
  void BuildSegments(const std::vector<Box>& boxes, const std::vector<double>& segments) {
    Build(boxes, segments.data());
  }

  void Build(const std::vector<Box>& boxes, const double* segments = nullptr) {
    const int32_t n = static_cast<int32_t>(boxes.size());
    unplaced_.clear();
    seen_.assign(boxes.size(), 0);
    stamp_ = 0;
    count_ = n;
    bool any = false;
    double x1 = 0.0, y1 = 0.0;
    for (const Box& b : boxes) {
      if (HasNaN(b)) continue;
      x0_ = any ? std::min(x0_, b.x0) : b.x0;
      x1 = any ? std::max(x1, b.x1) : b.x1;
      y0_ = any ? std::min(y0_, b.y0) : b.y0;
      y1 = any ? std::max(y1, b.y1) : b.y1;
      any = true;
    }
    g_ = std::max(1, static_cast<int32_t>(std::sqrt(static_cast<double>(n))));
    sx_ = x1 > x0_ && std::isfinite(x1 - x0_) ? g_ / (x1 - x0_) : 0.0;
    sy_ = y1 > y0_ && std::isfinite(y1 - y0_) ? g_ / (y1 - y0_) : 0.0;
    const size_t cells = static_cast<size_t>(g_) * static_cast<size_t>(g_);
    cellStart_.assign(cells + 1, 0);
    ranges_.assign(boxes.size(), CellRange{});
    for (int32_t k = 0; k < n; ++k) {
      const Box& b = boxes[static_cast<size_t>(k)];
      if (HasNaN(b)) {
        unplaced_.push_back(k);
      } else {
        ranges_[static_cast<size_t>(k)] = RangeOf(b);
        ForListed(b, segments, k, [&](size_t c) { ++cellStart_[c + 1]; });
      }
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    cellBoxes_.resize(static_cast<size_t>(cellStart_[cells]));
    std::vector<int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (int32_t k = 0; k < n; ++k) {
      const Box& b = boxes[static_cast<size_t>(k)];
      if (!HasNaN(b)) ForListed(b, segments, k, [&](size_t c) { cellBoxes_[static_cast<size_t>(fill[c]++)] = k; });
    }
  }

  // The boxes that may meet q, ascending.
  void Search(const Box& q, std::vector<int32_t>& out) {
    out.clear();
    if (HasNaN(q)) {
      for (int32_t k = 0; k < count_; ++k) out.push_back(k);
      return;
    }
    // A query over many cells would visit a long box once in each of its
    // cells and sort a long list: past as many listings as there are boxes
    // the boxes are taken in order instead, each found where its cells and
    // the query's share one (the same boxes).
    const CellRange r = RangeOf(q);
    const double covered = static_cast<double>(r.x1 - r.x0 + 1) * static_cast<double>(r.y1 - r.y0 + 1);
    const double perCell = static_cast<double>(cellBoxes_.size()) / static_cast<double>(g_) / static_cast<double>(g_);
    if (r.x0 <= r.x1 && r.y0 <= r.y1 && covered * perCell > static_cast<double>(count_)) {
      for (int32_t k = 0; k < count_; ++k) {
        const CellRange& b = ranges_[static_cast<size_t>(k)];
        // A box reversed on an axis is listed in no cell.
        const bool listed = b.x0 <= b.x1 && b.y0 <= b.y1;
        if (b.x0 < 0 || (listed && b.x0 <= r.x1 && r.x0 <= b.x1 && b.y0 <= r.y1 && r.y0 <= b.y1)) out.push_back(k);
      }
      return;
    }
    ++stamp_;
    ForCells(q, [&](size_t c) { TakeCell(c, out); });
    out.insert(out.end(), unplaced_.begin(), unplaced_.end());
    std::sort(out.begin(), out.end());
  }

  // The boxes that may hold a point of the segment from (ax, ay) to (bx,
  // by), ascending: those listed in the cells the segment passes through
  // (and their neighbours across it, for the rounding). A long slanted
  // segment so looks into far fewer cells than its box covers.
  void SearchAlong(double ax, double ay, double bx, double by, std::vector<int32_t>& out) {
    const Box box{std::min(ax, bx), std::max(ax, bx), std::min(ay, by), std::max(ay, by)};
    out.clear();
    ++stamp_;
    const bool walked = ForCellsAlong(ax, ay, bx, by, [&](size_t c) { TakeCell(c, out); });
    if (!walked) {
      Search(box, out);
      return;
    }
    out.insert(out.end(), unplaced_.begin(), unplaced_.end());
    std::sort(out.begin(), out.end());
  }

  // The grid's rows and columns, for searches over a region given row by
  // row. A value beyond the grid falls in its first or last row (column).
  bool Spread() const { return sx_ > 0.0 && sy_ > 0.0; }
  int32_t Size() const { return g_; }
  int32_t Column(double x) const { return Cell(x, x0_, sx_); }
  int32_t Row(double y) const { return Cell(y, y0_, sy_); }
  // The heights a row holds (the first and last reach out without bound).
  double RowBottom(int32_t r) const { return r == 0 ? -std::numeric_limits<double>::infinity() : y0_ + r / sy_; }
  double RowTop(int32_t r) const {
    return r == g_ - 1 ? std::numeric_limits<double>::infinity() : y0_ + (r + 1) / sy_;
  }

  // The boxes listed in the columns from[r - r0] to to[r - r0] of each row r
  // from r0 on (none where from exceeds to), ascending and once each.
  void SearchRows(int32_t r0, const std::vector<int32_t>& from, const std::vector<int32_t>& to,
                  std::vector<int32_t>& out) {
    out.clear();
    ++stamp_;
    for (size_t k = 0; k < from.size(); ++k) {
      const size_t row = static_cast<size_t>(r0) + k;
      for (int32_t cx = std::max(0, from[k]); cx <= std::min(g_ - 1, to[k]); ++cx)
        TakeCell(row * static_cast<size_t>(g_) + static_cast<size_t>(cx), out);
    }
    out.insert(out.end(), unplaced_.begin(), unplaced_.end());
    std::sort(out.begin(), out.end());
  }

 private:
  // The boxes listed in cell c that this search (stamp_) has not taken yet.
  [[gnu::always_inline]] void TakeCell(size_t c, std::vector<int32_t>& out) {
    for (int32_t at = cellStart_[c]; at < cellStart_[c + 1]; ++at) {
      const int32_t k = cellBoxes_[static_cast<size_t>(at)];
      if (seen_[static_cast<size_t>(k)] == stamp_) continue;
      seen_[static_cast<size_t>(k)] = stamp_;
      out.push_back(k);
    }
  }

  static bool HasNaN(const Box& b) {
    return std::isnan(b.x0) || std::isnan(b.x1) || std::isnan(b.y0) || std::isnan(b.y1);
  }

  // The column (row) of v: monotone in v, so boxes that overlap share a cell.
  int32_t Cell(double v, double origin, double scale) const {
    const double c = (v - origin) * scale;
    if (!(c > 0.0)) return 0;
    return c >= g_ ? g_ - 1 : static_cast<int32_t>(c);
  }

  // The columns and rows of a box's cells; a box with a NaN has x0 -1.
  struct CellRange {
    int32_t x0 = -1, x1 = -1, y0 = -1, y1 = -1;
  };

  CellRange RangeOf(const Box& b) const {
    return CellRange{Cell(b.x0, x0_, sx_), Cell(b.x1, x0_, sx_), Cell(b.y0, y0_, sy_), Cell(b.y1, y0_, sy_)};
  }

  template <class F>
  void ForCells(const Box& b, F&& visit) const {
    const CellRange r = RangeOf(b);
    for (int32_t cy = r.y0; cy <= r.y1; ++cy)
      for (int32_t cx = r.x0; cx <= r.x1; ++cx) visit(static_cast<size_t>(cy) * static_cast<size_t>(g_) + cx);
  }

  // The cells the segment from (ax, ay) to (bx, by) passes through, and
  // their neighbours across it; false (none visited) where the segment or
  // the grid does not allow the walk.
  template <class F>
  bool ForCellsAlong(double ax, double ay, double bx, double by, F&& visit) const {
    const Box box{std::min(ax, bx), std::max(ax, bx), std::min(ay, by), std::max(ay, by)};
    if (HasNaN(box) || !(sx_ > 0.0) || !(sy_ > 0.0)) return false;
    const CellRange r = RangeOf(box);
    // Walked along the axis on which the segment runs further in cells.
    const bool alongX = (r.x1 - r.x0) >= (r.y1 - r.y0);
    const double du = alongX ? bx - ax : by - ay, dv = alongX ? by - ay : bx - ax;
    if (du == 0.0 || !std::isfinite(dv / du)) return false;
    const double slope = dv / du;
    const double au = alongX ? ax : ay, av = alongX ? ay : ax;
    const double u0 = alongX ? x0_ : y0_, su = alongX ? sx_ : sy_;
    const double v0 = alongX ? y0_ : x0_, sv = alongX ? sy_ : sx_;
    const double vLo = alongX ? box.y0 : box.x0, vHi = alongX ? box.y1 : box.x1;
    const int32_t c0 = alongX ? r.x0 : r.y0, c1 = alongX ? r.x1 : r.y1;
    for (int32_t cu = c0; cu <= c1; ++cu) {
      // The column's stretch of u, and where the segment is in v there.
      const double uA = u0 + cu / su, uB = u0 + (cu + 1) / su;
      const double vA = std::clamp(av + (uA - au) * slope, vLo, vHi);
      const double vB = std::clamp(av + (uB - au) * slope, vLo, vHi);
      const int32_t w0 = std::max(0, Cell(std::min(vA, vB), v0, sv) - 1);
      const int32_t w1 = std::min(g_ - 1, Cell(std::max(vA, vB), v0, sv) + 1);
      for (int32_t cv = w0; cv <= w1; ++cv)
        visit(alongX ? static_cast<size_t>(cv) * static_cast<size_t>(g_) + static_cast<size_t>(cu)
                     : static_cast<size_t>(cu) * static_cast<size_t>(g_) + static_cast<size_t>(cv));
    }
    return true;
  }

  // The cells box k is listed in: along its segment where one is given and
  // the walk allows it, else every cell of its box.
  template <class F>
  void ForListed(const Box& b, const double* segments, int32_t k, F&& visit) const {
    if (segments != nullptr) {
      const double* s = segments + 4 * static_cast<size_t>(k);
      if (ForCellsAlong(s[0], s[1], s[2], s[3], visit)) return;
    }
    ForCells(b, visit);
  }

  std::vector<CellRange> ranges_;
  std::vector<int32_t> cellStart_, cellBoxes_, unplaced_, seen_;
  int32_t stamp_ = 0, count_ = 0, g_ = 1;
  double x0_ = 0.0, y0_ = 0.0, sx_ = 0.0, sy_ = 0.0;
};
