#include "polyclip/BoxGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vovu {

void BoxGrid::Build(const std::vector<Box>& boxes) {
  start_.clear();
  items_.clear();
  if (boxes.empty()) return;
  double x0 = boxes[0].x0, y0 = boxes[0].y0, x1 = boxes[0].x1, y1 = boxes[0].y1;
  for (const Box& b : boxes) {
    x0 = std::min(x0, b.x0);
    y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1);
    y1 = std::max(y1, b.y1);
  }
  const double n = static_cast<double>(boxes.size());
  double w = x1 - x0, h = y1 - y0;
  if (!std::isfinite(w) || !std::isfinite(h)) w = h = 0;
  // About one box per cell, cells shaped like the whole extent.
  int32_t nx = 1, ny = 1;
  if (w > 0 && h > 0) {
    nx = static_cast<int32_t>(std::clamp(std::sqrt(n * w / h), 1.0, 4096.0));
    ny = static_cast<int32_t>(std::clamp(std::sqrt(n * h / w), 1.0, 4096.0));
  } else if (w > 0) {
    nx = static_cast<int32_t>(std::clamp(n, 1.0, 4096.0));
  } else if (h > 0) {
    ny = static_cast<int32_t>(std::clamp(n, 1.0, 4096.0));
  }
  const size_t cap = boxes.size() * 24 + 4096;
  struct Range {
    int32_t x0, y0, x1, y1;
  };
  struct RangesKind;
  KeptVector<Range, RangesKind> ranges;
  ranges.resize(boxes.size());
  for (;;) {
    x0_ = x0;
    y0_ = y0;
    nx_ = nx;
    ny_ = ny;
    lastX_ = static_cast<double>(nx - 1);
    lastY_ = static_cast<double>(ny - 1);
    perW_ = w > 0 ? 1 / (w / nx) : 1.0;
    perH_ = h > 0 ? 1 / (h / ny) : 1.0;
    size_t total = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      Range& r = ranges[i];
      r = {ColX(b.x0), RowY(b.y0), ColX(b.x1), RowY(b.y1)};
      total += static_cast<size_t>(r.x1 - r.x0 + 1) * static_cast<size_t>(r.y1 - r.y0 + 1);
    }
    if (total <= cap || (nx == 1 && ny == 1)) break;
    // Long boxes spread over too many cells: coarser cells.
    nx = std::max(1, nx / 2);
    ny = std::max(1, ny / 2);
  }
  const size_t cells = static_cast<size_t>(nx_) * ny_;
  // Boxes per cell from each box's rows alone: +1 where a row of the box
  // begins, -1 just past its end (rows one wider than the grid), summed
  // along each row; then the running total gives the cells' starts.
  const size_t width = static_cast<size_t>(nx_) + 1;
  struct RiseKind;
  KeptVector<int32_t, RiseKind> rise;
  rise.assign(width * static_cast<size_t>(ny_), 0);
  for (const Range& r : ranges)
    for (int32_t iy = r.y0; iy <= r.y1; ++iy) {
      int32_t* row = &rise[static_cast<size_t>(iy) * width];
      ++row[r.x0];
      --row[r.x1 + 1];
    }
  start_.resize(cells + 1);
  start_[0] = 0;
  for (int32_t iy = 0, total = 0; iy < ny_; ++iy) {
    const int32_t* row = &rise[static_cast<size_t>(iy) * width];
    const size_t first = static_cast<size_t>(iy) * nx_;
    for (int32_t ix = 0, inCell = 0; ix < nx_; ++ix) {
      inCell += row[ix];
      total += inCell;
      start_[first + ix + 1] = total;
    }
  }
  items_.resize(start_[cells]);
  struct FillKind;
  KeptVector<int32_t, FillKind> fill;
  fill.assign(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < ranges.size(); ++i) {
    const Range& r = ranges[i];
    for (int32_t iy = r.y0; iy <= r.y1; ++iy)
      for (int32_t ix = r.x0; ix <= r.x1; ++ix)
        items_[fill[static_cast<size_t>(iy) * nx_ + ix]++] = static_cast<int32_t>(i);
  }
}

void BoxGrid::Expand(const std::vector<int32_t>& first) {
  size_t total = 0;
  for (int32_t k : items_) total += static_cast<size_t>(first[k + 1] - first[k]);
  struct ExpandedKind;
  KeptVector<int32_t, ExpandedKind> items;
  items.reserve(total);
  for (size_t cell = 0; cell + 1 < start_.size(); ++cell) {
    const int32_t from = start_[cell], to = start_[cell + 1];
    start_[cell] = static_cast<int32_t>(items.size());
    for (int32_t at = from; at < to; ++at)
      for (int32_t i = first[items_[at]]; i < first[items_[at] + 1]; ++i) items.push_back(i);
  }
  start_.back() = static_cast<int32_t>(items.size());
  items_.swap(items);
}

void BoxGrid::Swap(BoxGrid& other) {
  std::swap(x0_, other.x0_);
  std::swap(y0_, other.y0_);
  std::swap(perW_, other.perW_);
  std::swap(perH_, other.perH_);
  std::swap(lastX_, other.lastX_);
  std::swap(lastY_, other.lastY_);
  std::swap(nx_, other.nx_);
  std::swap(ny_, other.ny_);
  start_.swap(other.start_);
  items_.swap(other.items_);
}

}  // namespace vovu
