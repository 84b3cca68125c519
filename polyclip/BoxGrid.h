#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "polyclip/EdgeGeometry.h"
#include "polyclip/KeptVector.h"

namespace vovu {

// Uniform grid over boxes, so that pair searches touch only neighbours.
// Query may report a box more than once; callers drop repeats.
class BoxGrid {
 public:
  void Build(const std::vector<Box>& boxes);
  // Lists, in place of each box k, the numbers first[k] to first[k + 1] - 1
  // (boxes cut into pieces that stay inside them).
  void Expand(const std::vector<int32_t>& first);
  // Trades everything with the other grid.
  void Swap(BoxGrid& other);

  template <class F>
  void Query(const Box& q, F&& f) const {
    if (items_.empty()) return;
    int32_t ix0 = ColX(q.x0), ix1 = ColX(q.x1), iy0 = RowY(q.y0), iy1 = RowY(q.y1);
    for (int32_t iy = iy0; iy <= iy1; ++iy)
      for (int32_t ix = ix0; ix <= ix1; ++ix) {
        std::size_t cell = static_cast<std::size_t>(iy) * nx_ + ix;
        for (int32_t k = start_[cell]; k < start_[cell + 1]; ++k) f(items_[k]);
      }
  }

  // The boxes listed in the cell of point (x, y), in increasing order: every
  // box the point lies in, and more.
  std::pair<const int32_t*, const int32_t*> CellAt(double x, double y) const {
    if (items_.empty()) return {nullptr, nullptr};
    const std::size_t cell = static_cast<std::size_t>(RowY(y)) * nx_ + ColX(x);
    return {items_.data() + start_[cell], items_.data() + start_[cell + 1]};
  }

  // As Query, for the boxes numbered below `below` only. Each cell lists its
  // boxes in increasing order (Build fills them so, Expand keeps it), so a
  // cell is read up to the first box at or past that. When the cells would
  // hold more boxes than `below` (about), calls wide() instead, for the
  // caller to look at the boxes below `below` directly.
  template <class F, class W>
  void QueryBelow(const Box& q, int32_t below, F&& f, W&& wide) const {
    if (items_.empty()) return;
    const int32_t ix0 = ColX(q.x0), ix1 = ColX(q.x1), iy0 = RowY(q.y0), iy1 = RowY(q.y1);
    if (Wide(static_cast<int64_t>(ix1 - ix0 + 1) * (iy1 - iy0 + 1), below)) {
      wide();
      return;
    }
    for (int32_t iy = iy0; iy <= iy1; ++iy)
      for (int32_t ix = ix0; ix <= ix1; ++ix) {
        std::size_t cell = static_cast<std::size_t>(iy) * nx_ + ix;
        for (int32_t k = start_[cell]; k < start_[cell + 1] && items_[k] < below; ++k) f(items_[k]);
      }
  }

 private:
  // Whether that many cells hold more boxes than `below` on the average:
  // cells * items / all cells > below, as the numbers would say it. With
  // fewer than 2^28 items and `below` under 2^27 (the cells are at most
  // 2^24), the products are exact and the quotient, which lies at least
  // 1 / 2^24 off `below` unless equal, rounds to the same side of it.
  bool Wide(int64_t cells, int32_t below) const {
    const int64_t items = static_cast<int64_t>(items_.size()), all = static_cast<int64_t>(start_.size() - 1);
    if (items < (int64_t{1} << 28) && below < (int32_t{1} << 27)) return cells * items > int64_t{below} * all;
    return static_cast<double>(cells) * static_cast<double>(items) / static_cast<double>(all) > below;
  }

  // The cell's floor, clamped to the grid; from 0 on, truncating floors.
  // (Scaled by the cells per unit: any rising map serves, as long as the
  // boxes and the queries go through the same one.) Clamped as a number
  // before it is truncated: below 0 and not a number give the first cell,
  // from the last cell on the last.
  static int32_t Cell(double c, double last) {
    const double low = c > 0 ? c : 0.0;
    return static_cast<int32_t>(low < last ? low : last);
  }
  int32_t ColX(double x) const { return Cell((x - x0_) * perW_, lastX_); }
  int32_t RowY(double y) const { return Cell((y - y0_) * perH_, lastY_); }

  double x0_ = 0, y0_ = 0, perW_ = 1, perH_ = 1;
  double lastX_ = 0, lastY_ = 0;  // nx_ - 1, ny_ - 1
  int32_t nx_ = 1, ny_ = 1;
  struct StartKind;
  struct ItemsKind;
  KeptVector<int32_t, StartKind> start_;
  KeptVector<int32_t, ItemsKind> items_;
};

}  // namespace vovu
