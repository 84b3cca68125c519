// ClipPoly_ against Clipper and Boost.Geometry on the same straight-edged
// inputs. Each ClipPoly_ benchmark also times the other two on its input and
// reports the ratios (x_clipper, x_boost: our time / their time).

#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/common/BenchRatios.h"
#include "bench/common/BenchHeap.h"
#include "bench/polyclip/ClipProblems.h"
#include "polyclip/vovu2d01a.h"

namespace {

using namespace clipbench;
using tirk::bench::MiddleRatio;
using tirk::bench::SecondsPerRun;

ClipperLib::Path ToPath(const Ring& r) {
  ClipperLib::Path path;
  for (const ClipPoint& q : r)
    path.push_back({static_cast<ClipperLib::cInt>(std::llround(q.x * 1e6)),
                    static_cast<ClipperLib::cInt>(std::llround(q.y * 1e6))});
  return path;
}

// A problem in a peer's types: the subject and every cutter converted alike.
template <class Input, class Convert>
Input InPeerTypes(const Problem& p, Convert convert) {
  Input in;
  in.subject = convert(p.subject);
  for (const Ring& r : p.cutters) in.cutters.push_back(convert(r));
  return in;
}

struct ClipperInput {
  ClipperLib::Path subject;
  ClipperLib::Paths cutters;
};

ClipperInput ToClipper(const Problem& p) { return InPeerTypes<ClipperInput>(p, ToPath); }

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

BPolygon ToBoostPolygon(const Ring& r) {
  BPolygon p;
  for (const ClipPoint& q : r) bg::append(p.outer(), BPoint(q.x, q.y));
  bg::correct(p);
  return p;
}

BoostInput ToBoost(const Problem& p) { return InPeerTypes<BoostInput>(p, ToBoostPolygon); }

size_t RunBoost(const BoostInput& in) {
  BMulti out;
  bg::difference(in.subject, in.cutters, out);
  return out.size();
}

// Our time over each peer's, in one process: the three are timed in turns,
// round after round, so a load that comes and goes on the machine falls on
// all of them, and the middle ratio of the rounds is reported. Times are
// the thread's processor time.
void ReportRatios(benchmark::State& state, const Arrays& in, const ClipperInput* ci, const BoostInput* bi) {
  constexpr int kRounds = 9;
  constexpr double kBatch = 0.03;
  Arrays work;
  std::vector<double> toClipper, toBoost;
  for (int r = 0; r < kRounds; ++r) {
    const double ours = SecondsPerRun([&] { return RunClipPoly(in, work); }, kBatch);
    if (ci) toClipper.push_back(ours / SecondsPerRun([&] { return RunClipper(*ci); }, kBatch));
    if (bi) toBoost.push_back(ours / SecondsPerRun([&] { return RunBoost(*bi); }, kBatch));
  }
  if (ci) state.counters["x_clipper"] = MiddleRatio(toClipper);
  if (bi) state.counters["x_boost"] = MiddleRatio(toBoost);
}

void ReportRatios(benchmark::State& state, const Problem& p, const Arrays& in) {
  const ClipperInput ci = ToClipper(p);
  const BoostInput bi = ToBoost(p);
  ReportRatios(state, in, &ci, &bi);
}

void TimeClipPoly(benchmark::State& state, const Arrays& in) {
  Arrays work;
  for (auto _ : state) {
    if (RunClipPoly(in, work) != 0) state.SkipWithError("ClipPoly_ failed");
  }
}

void BM_RectMinusSquares_ClipPoly(benchmark::State& state) {
  Problem p = RectMinusSquares(static_cast<int>(state.range(0)));
  Arrays in = ToArrays(p);
  TimeClipPoly(state, in);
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
  Arrays in = ToArrays(p);
  TimeClipPoly(state, in);
  const ClipperInput ci = ToClipper(p);
  ReportRatios(state, in, &ci, nullptr);
}

void BM_RectMinusOverlappingSquares_Clipper(benchmark::State& state) {
  ClipperInput ci = ToClipper(RectMinusOverlappingSquares(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(RunClipper(ci));
}

void BM_RectMinusCircles_ClipPoly(benchmark::State& state) {
  TimeClipPoly(state, RectMinusCircles(static_cast<int>(state.range(0))));
}

void BM_PolygonMinusGrid_ClipPoly(benchmark::State& state) {
  Problem p = PolygonMinusGrid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Arrays in = ToArrays(p);
  TimeClipPoly(state, in);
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
