// Building the real-time scene of 10,000 walls (100 zig-zag runs of 100
// walls entered through the wall input) through the render visitor into a
// sink that only counts, against triangulating the same faces alone (one
// triangulator run per face list, no visitor, no output). The scene build
// should take at most twice the triangulation.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/common/BenchZigZagWalls.h"
#include "geom/GeomKernel.h"
#include "graphics/TriangleOutput.h"
#include "graphics/VisitorRender.h"
#include "kernel/element_list.h"

namespace {

using namespace tirk::bench;

constexpr int kRuns = 100;
constexpr int kWallsPerRun = 100;

struct CountingSink : FaceSink {
  void SetColor(double, double, double, double, double) override {}
  void SetTexture(int32_t, int32_t, const Punkt3D&) override {}
  void SetBothSides(int32_t) override {}
  void DrawTriangle(int32_t, const Punkt3D[3], const Punkt3D[3]) override { ++triangles; }
  int64_t triangles = 0;
};

void BM_SceneBuild(benchmark::State& state) {
  BuildZigZagWalls(kRuns, kWallsPerRun);
  CountingSink sink;
  for (auto _ : state) {
    VisitorRender visitor(sink);
    visitor.VisitList(GETOBJLIS(), 0);
  }
  state.counters["triangles"] = static_cast<double>(sink.triangles) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kRuns * kWallsPerRun);
  SetGeomKernel(nullptr);
}
BENCHMARK(BM_SceneBuild)->Unit(benchmark::kMillisecond);

void BM_TriangulateFacesAlone(benchmark::State& state) {
  BuildZigZagWalls(kRuns, kWallsPerRun);
  const std::vector<WallFaces> walls = WallFaceLists();
  int64_t records = 0;
  for (auto _ : state) records += TriangulateFacesAlone(walls);
  benchmark::DoNotOptimize(records);
  state.counters["walls"] = static_cast<double>(walls.size());
  state.SetItemsProcessed(state.iterations() * kRuns * kWallsPerRun);
  SetGeomKernel(nullptr);
}
BENCHMARK(BM_TriangulateFacesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
