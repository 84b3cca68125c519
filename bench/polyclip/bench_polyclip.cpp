// ClipPoly_ against Clipper and Boost.Geometry on the same straight-edged
// inputs. Each ClipPoly_ benchmark also times the other two on its input and
// reports the ratios (x_clipper, x_boost: our time / their time).

#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <clipper.hpp>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "polyclip/vovu2d01a.h"

namespace {

using Ring = std::vector<ClipPoint>;  // counter-clockwise corners

struct Problem {
  Ring subject;
  std::vector<Ring> cutters;
};

// Rectangle minus k squares, jittered on a grid so they do not overlap each
// other (Boost.Geometry needs a valid multi-polygon); squares along the
// border cross the rectangle's sides.
Problem RectMinusSquares(int k) {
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
Problem RectMinusOverlappingSquares(int k) {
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
Problem PolygonMinusGrid(int n, int g) {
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

struct Arrays {
  std::vector<ClipEntry> entries;
  std::vector<ClipPoint> points;
  int32_t edgeCount = 0, pointCount = 0;
};

void AddRing(Arrays& a, const Ring& ring) {
  int32_t first = static_cast<int32_t>(a.points.size());
  for (const ClipPoint& q : ring) {
    a.entries.push_back({1, static_cast<int32_t>(a.points.size())});
    a.points.push_back(q);
  }
  a.entries.push_back({0, first});
}

void AddCircle(Arrays& a, double cx, double cy, double r) {
  int32_t s = static_cast<int32_t>(a.points.size());
  a.points.push_back({cx + r, cy});
  a.points.push_back({cx, cy});
  a.entries.push_back({5, s});
  a.entries.push_back({5, s + 1});
  a.entries.push_back({0, s});
}

Arrays ToArrays(const Problem& p) {
  Arrays a;
  AddRing(a, p.subject);
  for (const Ring& r : p.cutters) AddRing(a, r);
  return a;
}

// One call on fresh copies of the arrays (the call overwrites them).
int32_t RunOurs(const Arrays& in, Arrays& work) {
  work.entries.assign(in.entries.begin(), in.entries.end());
  work.entries.resize(in.entries.size() * 4 + 64);
  work.points.assign(in.points.begin(), in.points.end());
  work.points.resize(in.points.size() * 8 + 64);
  int32_t ecap = static_cast<int32_t>(work.entries.size()), pcap = static_cast<int32_t>(work.points.size());
  work.edgeCount = static_cast<int32_t>(in.entries.size());
  work.pointCount = static_cast<int32_t>(in.points.size());
  return ClipPoly_(work.entries.data(), &ecap, &work.edgeCount, work.points.data(), &pcap, &work.pointCount);
}

ClipperLib::Path ToPath(const Ring& r) {
  ClipperLib::Path path;
  for (const ClipPoint& q : r)
    path.push_back({static_cast<ClipperLib::cInt>(std::llround(q.x * 1e6)),
                    static_cast<ClipperLib::cInt>(std::llround(q.y * 1e6))});
  return path;
}

struct ClipperInput {
  ClipperLib::Path subject;
  ClipperLib::Paths cutters;
};

ClipperInput ToClipper(const Problem& p) {
  ClipperInput c;
  c.subject = ToPath(p.subject);
  for (const Ring& r : p.cutters) c.cutters.push_back(ToPath(r));
  return c;
}

size_t RunClipper(const ClipperInput& in) {
  ClipperLib::Clipper c;
  c.AddPath(in.subject, ClipperLib::ptSubject, true);
  c.AddPaths(in.cutters, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out.size();
}

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;
using BMulti = bg::model::multi_polygon<BPolygon>;

struct BoostInput {
  BPolygon subject;
  BMulti cutters;
};

BPolygon ToBoost(const Ring& r) {
  BPolygon p;
  for (const ClipPoint& q : r) bg::append(p.outer(), BPoint(q.x, q.y));
  bg::correct(p);
  return p;
}

BoostInput ToBoost(const Problem& p) {
  BoostInput b;
  b.subject = ToBoost(p.subject);
  for (const Ring& r : p.cutters) b.cutters.push_back(ToBoost(r));
  return b;
}

size_t RunBoost(const BoostInput& in) {
  BMulti out;
  bg::difference(in.subject, in.cutters, out);
  return out.size();
}

template <class F>
double SecondsPerRun(F&& f) {
  using Clock = std::chrono::steady_clock;
  int runs = 0;
  auto t0 = Clock::now();
  double elapsed = 0;
  do {
    benchmark::DoNotOptimize(f());
    ++runs;
    elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
  } while (elapsed < 0.2 && runs < 1000);
  return elapsed / runs;
}

void ReportRatios(benchmark::State& state, const Problem& p, const Arrays& in) {
  Arrays work;
  double ours = SecondsPerRun([&] { return RunOurs(in, work); });
  ClipperInput ci = ToClipper(p);
  BoostInput bi = ToBoost(p);
  double clipper = SecondsPerRun([&] { return RunClipper(ci); });
  double boost = SecondsPerRun([&] { return RunBoost(bi); });
  state.counters["x_clipper"] = ours / clipper;
  state.counters["x_boost"] = ours / boost;
}

void BM_RectMinusSquares_ClipPoly(benchmark::State& state) {
  Problem p = RectMinusSquares(static_cast<int>(state.range(0)));
  Arrays in = ToArrays(p), work;
  for (auto _ : state) {
    if (RunOurs(in, work) != 0) state.SkipWithError("ClipPoly_ failed");
  }
  ReportRatios(state, p, in);
}

void BM_RectMinusSquares_Clipper(benchmark::State& state) {
  ClipperInput ci = ToClipper(RectMinusSquares(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(RunClipper(ci));
}

void BM_RectMinusSquares_Boost(benchmark::State& state) {
  BoostInput bi = ToBoost(RectMinusSquares(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(RunBoost(bi));
}

void BM_RectMinusOverlappingSquares_ClipPoly(benchmark::State& state) {
  Problem p = RectMinusOverlappingSquares(static_cast<int>(state.range(0)));
  Arrays in = ToArrays(p), work;
  for (auto _ : state) {
    if (RunOurs(in, work) != 0) state.SkipWithError("ClipPoly_ failed");
  }
  ClipperInput ci = ToClipper(p);
  double ours = SecondsPerRun([&] { return RunOurs(in, work); });
  double clipper = SecondsPerRun([&] { return RunClipper(ci); });
  state.counters["x_clipper"] = ours / clipper;
}

void BM_RectMinusOverlappingSquares_Clipper(benchmark::State& state) {
  ClipperInput ci = ToClipper(RectMinusOverlappingSquares(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(RunClipper(ci));
}

// Circles keep their arcs; only ClipPoly_ takes them as they are.
void BM_RectMinusCircles_ClipPoly(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  Problem squares = RectMinusSquares(k);
  Arrays in;
  AddRing(in, squares.subject);
  for (const Ring& r : squares.cutters) {
    double s = r[1].x - r[0].x;
    AddCircle(in, r[0].x + s / 2, r[0].y + s / 2, s / 2);
  }
  Arrays work;
  for (auto _ : state) {
    if (RunOurs(in, work) != 0) state.SkipWithError("ClipPoly_ failed");
  }
}

void BM_PolygonMinusGrid_ClipPoly(benchmark::State& state) {
  Problem p = PolygonMinusGrid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Arrays in = ToArrays(p), work;
  for (auto _ : state) {
    if (RunOurs(in, work) != 0) state.SkipWithError("ClipPoly_ failed");
  }
  ReportRatios(state, p, in);
}

void BM_PolygonMinusGrid_Clipper(benchmark::State& state) {
  ClipperInput ci = ToClipper(PolygonMinusGrid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  for (auto _ : state) benchmark::DoNotOptimize(RunClipper(ci));
}

void BM_PolygonMinusGrid_Boost(benchmark::State& state) {
  BoostInput bi = ToBoost(PolygonMinusGrid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  for (auto _ : state) benchmark::DoNotOptimize(RunBoost(bi));
}

}  // namespace

BENCHMARK(BM_RectMinusSquares_ClipPoly)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectMinusSquares_Clipper)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectMinusSquares_Boost)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectMinusOverlappingSquares_ClipPoly)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectMinusOverlappingSquares_Clipper)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectMinusCircles_ClipPoly)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonMinusGrid_ClipPoly)->Args({64, 10})->Args({1000, 30})->Args({1000, 45})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonMinusGrid_Clipper)->Args({64, 10})->Args({1000, 30})->Args({1000, 45})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonMinusGrid_Boost)->Args({64, 10})->Args({1000, 30})->Args({1000, 45})->Unit(benchmark::kMillisecond);
