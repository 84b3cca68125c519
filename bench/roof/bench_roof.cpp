// The roof-face solver against CGAL's straight skeleton on random outlines
// with equal slopes; x_cgal is our time over CGAL's.
#include <benchmark/benchmark.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/common/BenchRatios.h"
#include "kernel/kernel_state.h"
#include "kernel/roof_solver.h"
#include "tests/kernel/RoofOutlines.h"

namespace {


using K = CGAL::Exact_predicates_inexact_constructions_kernel;

struct Input {
  std::vector<double> xyz;
  std::vector<double> slopes;
  CGAL::Polygon_2<K> poly;
};

Input MakeInput(size_t n) {
  Input in;
  for (const auto& p : roof_outlines::RandomOutline(n, 7)) {
    in.xyz.insert(in.xyz.end(), {p[0], p[1], 0.0});
    in.poly.push_back(K::Point_2(p[0], p[1]));
  }
  in.slopes.assign(n, std::atan(1.0));
  return in;
}

int32_t RunOurs(const Input& in) {
  static std::vector<double> x(1 << 20), y(1 << 20), z(1 << 20);
  static std::vector<int32_t> nums(1 << 20);
  return SolveRoofFaces(in.xyz.data(), in.slopes.data(), static_cast<int32_t>(in.slopes.size()), x.data(), y.data(),
                        z.data(), nums.data(), static_cast<int32_t>(nums.size()));
}

size_t RunCgal(const Input& in) {
  const auto ss = CGAL::create_interior_straight_skeleton_2(in.poly.vertices_begin(), in.poly.vertices_end());
  return ss ? ss->size_of_faces() : 0;
}

// Our time over CGAL's, timed in turns (RatioInTurns).
double RatioToCgal(const Input& in) {
  return tirk::bench::RatioInTurns([&] { return RunOurs(in); }, [&] { return RunCgal(in); }, 9, 0.05);
}

void BM_RoofSolver(benchmark::State& state) {
  CALLG.tolerance = kKernelTolerance;
  const Input in = MakeInput(static_cast<size_t>(state.range(0)));
  int32_t error = 0;
  for (auto _ : state) {
    error = RunOurs(in);
    benchmark::DoNotOptimize(error);
  }
  if (error != 0) {
    // The error word in the message: too many faces, no solution, ...
    const std::string message = "solver error " + std::to_string(error);
    state.SkipWithError(message.c_str());
    return;
  }
  state.counters["x_cgal"] = RatioToCgal(in);
}

void BM_CgalSkeleton(benchmark::State& state) {
  const Input in = MakeInput(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunCgal(in));
}

}  // namespace

// The growth from 500 to 8,000 edges.
BENCHMARK(BM_RoofSolver)->Arg(50)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalSkeleton)->Arg(50)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
