#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "polyclip/CSG_Edge.h"
#include "polyclip/KeptVector.h"

namespace vovu {

// How far apart in x or in y two input points must be for neither the merge
// in the caller's frame nor the one in any turned frame to join them: a
// distance of at least this keeps them more than the merge tolerance apart
// in one coordinate of every frame, with room for the rounding of the turn.
// bound: the largest absolute input coordinate.
inline double ApartReach(double bound) { return 4 * kMergeTol + 1e-12 * bound; }

// The lowest and highest x and y of the points (n >= 1). A call of its own:
// inlined, the running bounds would share the memory the corner takes for
// the rest of the test (the lambdas there take it by reference).
template <class P>
[[gnu::noinline]] void ExtentOf(const P* pts, size_t n, double& x0, double& y0, double& x1, double& y1) {
#if defined(__SSE2__)
  if constexpr (sizeof(P) == 2 * sizeof(double)) {
    // Many points: x and y side by side, on four runs of bounds that do not
    // wait for each other. Only a bound of 0 (-0 or +0, as the points come)
    // or a run starting at a point not a number makes the order matter:
    // then they are taken one by one, as below. (A later point not a number
    // leaves a run's bounds as it leaves those one by one.)
    if (n >= 8) {
      auto at = [pts](size_t i) { return _mm_loadu_pd(reinterpret_cast<const double*>(pts + i)); };
      __m128d lo0 = at(0), lo1 = at(1), lo2 = at(2), lo3 = at(3);
      __m128d hi0 = lo0, hi1 = lo1, hi2 = lo2, hi3 = lo3;
      __m128d odd = _mm_or_pd(_mm_cmpunord_pd(lo0, lo1), _mm_cmpunord_pd(lo2, lo3));
      size_t i = 4;
      for (; i + 4 <= n; i += 4) {
        const __m128d p0 = at(i), p1 = at(i + 1), p2 = at(i + 2), p3 = at(i + 3);
        lo0 = _mm_min_pd(p0, lo0);
        hi0 = _mm_max_pd(p0, hi0);
        lo1 = _mm_min_pd(p1, lo1);
        hi1 = _mm_max_pd(p1, hi1);
        lo2 = _mm_min_pd(p2, lo2);
        hi2 = _mm_max_pd(p2, hi2);
        lo3 = _mm_min_pd(p3, lo3);
        hi3 = _mm_max_pd(p3, hi3);
      }
      for (; i < n; ++i) {
        const __m128d p = at(i);
        lo0 = _mm_min_pd(p, lo0);
        hi0 = _mm_max_pd(p, hi0);
      }
      const __m128d lo = _mm_min_pd(_mm_min_pd(lo0, lo1), _mm_min_pd(lo2, lo3));
      const __m128d hi = _mm_max_pd(_mm_max_pd(hi0, hi1), _mm_max_pd(hi2, hi3));
      const __m128d zero = _mm_setzero_pd();
      odd = _mm_or_pd(odd, _mm_or_pd(_mm_cmpeq_pd(lo, zero), _mm_cmpeq_pd(hi, zero)));
      if (_mm_movemask_pd(odd) == 0) {
        x0 = _mm_cvtsd_f64(lo);
        y0 = _mm_cvtsd_f64(_mm_unpackhi_pd(lo, lo));
        x1 = _mm_cvtsd_f64(hi);
        y1 = _mm_cvtsd_f64(_mm_unpackhi_pd(hi, hi));
        return;
      }
    }
  }
#endif
  double lx = pts[0].x, hx = lx, ly = pts[0].y, hy = ly;
  for (size_t i = 1; i < n; ++i) {
    lx = std::min(lx, pts[i].x);
    hx = std::max(hx, pts[i].x);
    ly = std::min(ly, pts[i].y);
    hy = std::max(hy, pts[i].y);
  }
  x0 = lx;
  y0 = ly;
  x1 = hx;
  y1 = hy;
}

// Whether every two of the points differ by at least `reach` in x or in y.
// The points go into a grid of cells at least twice the reach wide (about
// one point a cell), so each is compared with the points of its own cell,
// and of a neighbouring one only where it lies near their border. False as soon as two points come closer,
// and where the points crowd too densely into some cells.
template <class P>
bool PointsApart(const P* pts, size_t n, double reach) {
  if (n < 2) return true;
  double x0, y0, x1, y1;
  ExtentOf(pts, n, x0, y0, x1, y1);
  const double w = x1 - x0, h = y1 - y0, count = static_cast<double>(n);
  if (!(reach > 0) || !std::isfinite(w) || !std::isfinite(h)) return false;
  // Cells of about one point each, and at most n in a row or a column:
  // (w / c + 1) (h / c + 1) <= 3 n + 1 cells.
  const double c = std::max({2 * reach, std::sqrt(w * h / count), w / count, h / count});
  if (!std::isfinite(c)) return false;
  const double per = 1 / c;
  const size_t nx = std::min(n, static_cast<size_t>(w * per)) + 1;
  const size_t ny = std::min(n, static_cast<size_t>(h * per)) + 1;
  auto cellOf = [&](const P& p) {
    const size_t ix = std::min(nx - 1, static_cast<size_t>((p.x - x0) * per));
    const size_t iy = std::min(ny - 1, static_cast<size_t>((p.y - y0) * per));
    return iy * nx + ix;
  };
  struct StartKind;
  struct OrderKind;
  struct CellKind;
  KeptVector<int32_t, StartKind> start;
  KeptVector<int32_t, OrderKind> order;
  KeptVector<int32_t, CellKind> cell;
  start.assign(nx * ny + 1, 0);
  cell.resize(n);
  order.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const size_t k = cellOf(pts[i]);
    cell[i] = static_cast<int32_t>(k);
    ++start[k + 1];
  }
  for (size_t k = 0; k < nx * ny; ++k) start[k + 1] += start[k];
  {
    struct FillKind;
    KeptVector<int32_t, FillKind> fill;
    fill.assign(start.begin(), start.end() - 1);
    for (size_t i = 0; i < n; ++i) order[static_cast<size_t>(fill[static_cast<size_t>(cell[i])]++)] = static_cast<int32_t>(i);
  }
  // Points crowded into a few cells would take many comparisons: past a
  // budget in proportion to the points, the answer is false.
  size_t budget = 16 * n + 64;
  auto near = [&](const P& a, const P& b) {
    return budget-- == 0 || (std::fabs(a.x - b.x) < reach && std::fabs(a.y - b.y) < reach);
  };
  auto nearIn = [&](const P& p, size_t k) {
    for (int32_t b = start[k]; b < start[k + 1]; ++b)
      if (near(p, pts[order[static_cast<size_t>(b)]])) return true;
    return false;
  };
  // Two points less than the reach apart lie in one cell, or in
  // neighbouring cells and both that near their common border. Each point
  // is compared with the later points of its cell, and with the cells right,
  // above left, above and above right of its own where it lies that near
  // their borders (in cells, with room for rounding).
  const double margin = reach * per * 1.01 + 1e-9;
  for (size_t a = 0; a < n; ++a) {
    const P& p = pts[order[a]];
    const size_t k = static_cast<size_t>(cell[static_cast<size_t>(order[a])]);
    for (int32_t b = static_cast<int32_t>(a) + 1; b < start[k + 1]; ++b)
      if (near(p, pts[order[static_cast<size_t>(b)]])) return false;
    const double sx = (p.x - x0) * per, sy = (p.y - y0) * per;
    const size_t ix = std::min(nx - 1, static_cast<size_t>(sx)), iy = std::min(ny - 1, static_cast<size_t>(sy));
    const double fx = sx - static_cast<double>(ix), fy = sy - static_cast<double>(iy);
    const bool right = ix + 1 < nx && fx > 1 - margin, left = ix > 0 && fx < margin;
    if (right && nearIn(p, k + 1)) return false;
    if (iy + 1 < ny && fy > 1 - margin) {
      if (nearIn(p, k + nx)) return false;
      if (left && nearIn(p, k + nx - 1)) return false;
      if (right && nearIn(p, k + nx + 1)) return false;
    }
  }
  return true;
}

}  // namespace vovu
