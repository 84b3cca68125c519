// Snapping the cross-hair in a drawing of walls with an opening each (eight
// edges per wall) and short lines: the nearest object (F5: snap visitor with
// the plain filter over the whole model) and the nearest stored point (F3).
// The argument is the share of the full drawing in percent (100: 10,000
// walls and 50,000 lines, the goal being under 5 ms per snap); the
// complexity fit reports how the time grows with the drawing's size.
#include <benchmark/benchmark.h>

#include "bench/common/BenchStores.h"
#include "bench/common/BenchWallDrawing.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "graphics/ScreenStartup.h"
#include "kernel/element_list.h"
#include "kernel/views.h"

#include <cmath>

namespace {

// The drawing at the given share: walls on a square grid, lines by count.
int32_t Drawing(int64_t percent) {
  tirk::bench::RestartBenchStores(64u << 20, 512u << 20);
  InitScreenKinds();
  SETFENSTER(0, 0, 1000, 1000);
  const int grid = static_cast<int>(std::lround(100.0 * std::sqrt(static_cast<double>(percent) / 100.0)));
  const int32_t model = tirk::bench::BenchWallDrawing(grid, static_cast<int>(500 * percent));
  SETOBJLIS(model);
  return grid * grid + static_cast<int>(500 * percent);
}

// Search points spread over the drawing, so that every snap ends elsewhere.
Punkt3D SearchPoint(int64_t i) {
  return Punkt3D(static_cast<double>((i * 53) % 1000) + 0.4, static_cast<double>((i * 29) % 1000) + 0.7, 0.0);
}

void BM_SnapObject(benchmark::State& state) {
  const int elements = Drawing(state.range(0));
  int64_t i = 0;
  for (auto _ : state) {
    VisitorSnap visitor;
    VisFilter1::Normal filter(&visitor);
    RunVisitorFiltered(visitor, &filter, SearchPoint(i++), ActiveWindowBox());
    benchmark::DoNotOptimize(visitor.snapInfo.snapped);
  }
  state.SetComplexityN(elements);
  state.SetItemsProcessed(state.iterations() * elements);
}
BENCHMARK(BM_SnapObject)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SnapPoint(benchmark::State& state) {
  const int elements = Drawing(state.range(0));
  int64_t i = 0;
  for (auto _ : state) {
    Punkt3D out;
    benchmark::DoNotOptimize(SnapPointAt(SearchPoint(i++), out, 0));
  }
  state.SetComplexityN(elements);
  state.SetItemsProcessed(state.iterations() * elements);
}
BENCHMARK(BM_SnapPoint)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
