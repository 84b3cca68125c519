// The wall input driven like the wall command drives it: a zig-zag run of
// walls entered segment by segment (each joined with the one before) and
// finished into walls of a run group, on the model's records.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/common/BenchWallModel.h"
#include "kernel/KernelServices.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/wall_input.h"
#include "model/ModelStartup.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

using namespace tirk::bench;

// One line from the current point to a new point at (x, y), handed to the driver.
void AddLine(int32_t& figures, int32_t& current, double x, double y) {
  int32_t p = 0;
  NEWPKT(x, y, 0.0, p);
  PKTREF(current);
  const int32_t points[2] = {current, p};
  const int32_t line = Records().putFig(1, 5, 1, points, 2);
  current = p;
  figures = LISPUSH(figures, line);
  int32_t error = 0;
  WANDSEGNEU(figures, current, 1, error);
}

void BM_WallInputRun(benchmark::State& state) {
  const int32_t segments = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    StartWallModel(64u << 20);
    state.ResumeTiming();

    WANDINIT();
    WANDPARAM();
    int32_t current = 0, figures = 0;
    NEWPKT(0.0, 0.0, 0.0, current);
    for (int32_t i = 1; i <= segments; ++i) AddLine(figures, current, 2.0 * i, (i % 2) * 2.0);
    WANDENDE();
    benchmark::DoNotOptimize(CALLG.lists.elementList);
  }
  state.SetItemsProcessed(state.iterations() * segments);
  // Seconds per segment, shown in the unit that suits.
  state.counters["per_segment"] = benchmark::Counter(static_cast<double>(state.iterations()) * segments,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WallInputRun)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
