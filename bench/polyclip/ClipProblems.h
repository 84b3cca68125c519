#pragma once

// The straight-edged and circular inputs the clipping benchmarks time; the
// tests check that ClipPoly_ keeps giving the same results on them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "polyclip/vovu2d01a.h"

namespace clipbench {

using Ring = std::vector<ClipPoint>;  // counter-clockwise corners

struct Problem {
  Ring subject;
  std::vector<Ring> cutters;
};

// Rectangle minus k squares, jittered on a grid so they do not overlap each
// other (Boost.Geometry needs a valid multi-polygon); squares along the
// border cross the rectangle's sides.
inline Problem RectMinusSquares(int k) {
  std::mt19937 rng(4711 + k);
  std::uniform_real_distribution<double> u(0, 1);
  int g = static_cast<int>(std::ceil(std::sqrt(k)));
  const double size = 1000.0, cell = size / g;
  Problem p;
  p.subject = {{cell * 0.3, cell * 0.3}, {size - cell * 0.3, cell * 0.3}, {size - cell * 0.3, size - cell * 0.3},
               {cell * 0.3, size - cell * 0.3}};
  std::vector<int> cells(g * g);
  for (int i = 0; i < g * g; ++i) cells[i] = i;
  std::shuffle(cells.begin(), cells.end(), rng);
  for (int i = 0; i < k; ++i) {
    int cx = cells[i] % g, cy = cells[i] / g;
    double s = cell * (0.3 + 0.5 * u(rng));
    double x = cx * cell + (cell - s) * u(rng), y = cy * cell + (cell - s) * u(rng);
    p.cutters.push_back({{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}});
  }
  return p;
}

// Rectangle minus k turned squares that overlap each other and its sides:
// many crossings. Only Clipper takes them as they are (Boost.Geometry wants
// the cutters as one valid multi-polygon).
inline Problem RectMinusOverlappingSquares(int k) {
  std::mt19937 rng(815 + k);
  std::uniform_real_distribution<double> u(0, 1);
  const double size = 1000.0, cell = size / std::ceil(std::sqrt(k));
  Problem p;
  p.subject = {{cell * 0.3, cell * 0.3}, {size - cell * 0.3, cell * 0.3}, {size - cell * 0.3, size - cell * 0.3},
               {cell * 0.3, size - cell * 0.3}};
  for (int i = 0; i < k; ++i) {
    double s = cell * (0.3 + 1.5 * u(rng)), x = size * u(rng) - s / 2, y = size * u(rng) - s / 2, a = u(rng);
    double cs = std::cos(a) * s, sn = std::sin(a) * s;
    p.cutters.push_back({{x, y}, {x + cs, y + sn}, {x + cs - sn, y + sn + cs}, {x - sn, y + cs}});
  }
  return p;
}

// Regular n-gon minus a g x g grid of small squares.
inline Problem PolygonMinusGrid(int n, int g) {
  Problem p;
  const double r = 500.0, pi = 3.14159265358979323846;
  for (int i = 0; i < n; ++i) p.subject.push_back({r * std::cos(2 * pi * i / n), r * std::sin(2 * pi * i / n)});
  const double step = 2 * r / g;
  for (int i = 0; i < g; ++i)
    for (int j = 0; j < g; ++j) {
      double x = -r + (i + 0.25) * step, y = -r + (j + 0.25) * step, s = step * 0.5;
      p.cutters.push_back({{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}});
    }
  return p;
}

// The two arrays of a ClipPoly_ call.
struct Arrays {
  std::vector<ClipEntry> entries;
  std::vector<ClipPoint> points;
  int32_t edgeCount = 0, pointCount = 0;
};

inline void AddRing(Arrays& a, const Ring& ring) {
  int32_t first = static_cast<int32_t>(a.points.size());
  for (const ClipPoint& q : ring) {
    a.entries.push_back({1, static_cast<int32_t>(a.points.size())});
    a.points.push_back(q);
  }
  a.entries.push_back({0, first});
}

inline void AddCircle(Arrays& a, double cx, double cy, double r) {
  int32_t s = static_cast<int32_t>(a.points.size());
  a.points.push_back({cx + r, cy});
  a.points.push_back({cx, cy});
  a.entries.push_back({5, s});
  a.entries.push_back({5, s + 1});
  a.entries.push_back({0, s});
}

inline Arrays ToArrays(const Problem& p) {
  Arrays a;
  AddRing(a, p.subject);
  for (const Ring& r : p.cutters) AddRing(a, r);
  return a;
}

// The rectangle of RectMinusSquares (k) minus the circles inscribed in its
// squares; only ClipPoly_ takes arcs as they are.
inline Arrays RectMinusCircles(int k) {
  Problem squares = RectMinusSquares(k);
  Arrays in;
  AddRing(in, squares.subject);
  for (const Ring& r : squares.cutters) {
    double s = r[1].x - r[0].x;
    AddCircle(in, r[0].x + s / 2, r[0].y + s / 2, s / 2);
  }
  return in;
}

// One call on fresh copies of the arrays (the call overwrites them), with
// room for the result. The room is made once per work arrays; each call
// copies the input in front of it (what lies behind is only written to).
inline int32_t RunClipPoly(const Arrays& in, Arrays& work) {
  const size_t entryRoom = in.entries.size() * 4 + 64, pointRoom = in.points.size() * 8 + 64;
  if (work.entries.size() != entryRoom) work.entries.assign(entryRoom, ClipEntry{0, 0});
  if (work.points.size() != pointRoom) work.points.assign(pointRoom, ClipPoint{0, 0});
  std::copy(in.entries.begin(), in.entries.end(), work.entries.begin());
  std::copy(in.points.begin(), in.points.end(), work.points.begin());
  int32_t ecap = static_cast<int32_t>(work.entries.size()), pcap = static_cast<int32_t>(work.points.size());
  work.edgeCount = static_cast<int32_t>(in.entries.size());
  work.pointCount = static_cast<int32_t>(in.points.size());
  return ClipPoly_(work.entries.data(), &ecap, &work.edgeCount, work.points.data(), &pcap, &work.pointCount);
}

}  // namespace clipbench
