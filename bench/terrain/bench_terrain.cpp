// Triangulating terrain points against CGAL's Delaunay triangulation of the
// same points; x_cgal is our time over CGAL's (the goal is at most 2).
#include <benchmark/benchmark.h>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <random>
#include <vector>

#include "bench/common/BenchRatios.h"
#include "geom/TerrainTriangulation.h"

namespace {


using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Delaunay = CGAL::Delaunay_triangulation_2<K>;

struct Input {
  std::vector<double> x, y;
  std::vector<K::Point_2> points;
};

// Survey points scattered over a site of 1 km x 600 m.
Input MakeInput(size_t n) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> ux(0, 1000), uy(0, 600);
  Input in;
  for (size_t i = 0; i < n; ++i) {
    in.x.push_back(ux(rng) + 3500000);
    in.y.push_back(uy(rng) + 5800000);
    in.points.emplace_back(in.x.back(), in.y.back());
  }
  return in;
}

class Counter : public terrain::TriangulationClient {
 public:
  explicit Counter(const Input& in) : in_(in) {}
  void Position(int32_t i, double& x, double& y) override {
    x = in_.x[static_cast<size_t>(i)];
    y = in_.y[static_cast<size_t>(i)];
  }
  void Triangle(int32_t, int32_t, int32_t) override { ++triangles; }
  void OutlinePoint(int32_t) override {}
  size_t triangles = 0;

 private:
  const Input& in_;
};

size_t RunOurs(const Input& in) {
  static std::vector<double> block;
  block.resize(in.x.size() * terrain::kBytesPerPoint / sizeof(double) + 1);
  terrain::Triangulator t(block.data(), block.size() * sizeof(double));
  Counter c(in);
  t.Run(static_cast<int32_t>(in.x.size()), c);
  return c.triangles;
}

size_t RunCgal(const Input& in) {
  Delaunay dt(in.points.begin(), in.points.end());
  return dt.number_of_faces();
}

// Our time over CGAL's, timed in turns (RatioInTurns).
double RatioToCgal(const Input& in) {
  return tirk::bench::RatioInTurns([&] { return RunOurs(in); }, [&] { return RunCgal(in); }, 7, 0.2);
}

void BM_TerrainTriangulation(benchmark::State& state) {
  const Input in = MakeInput(static_cast<size_t>(state.range(0)));
  size_t triangles = 0;
  for (auto _ : state) {
    triangles = RunOurs(in);
    benchmark::DoNotOptimize(triangles);
  }
  if (triangles != RunCgal(in)) state.SkipWithError("not the Delaunay triangle count");
  state.counters["x_cgal"] = RatioToCgal(in);
}

void BM_CgalDelaunay(benchmark::State& state) {
  const Input in = MakeInput(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunCgal(in));
}

}  // namespace

BENCHMARK(BM_TerrainTriangulation)->Arg(9230)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalDelaunay)->Arg(9230)->Arg(100000)->Unit(benchmark::kMillisecond);
