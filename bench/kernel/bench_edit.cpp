// Splitting walls along one cut line: n parallel walls, each entered
// through the wall input, all picked and split by one finish (one undo
// step). The time per wall should not grow with n.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/common/BenchWallModel.h"
#include "kernel/KernelServices.h"
#include "kernel/cut_input.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "kernel/wall_input.h"
#include "model/ModelStartup.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

using namespace tirk::bench;

void StartModel() {
  StartWallModel(256u << 20);
  UNDOINIT();
}

// A wall of one segment from (0, y) to (10, y); its object number.
int32_t Wall(double y) {
  WANDINIT();
  WANDPARAM();
  int32_t start = 0, end = 0;
  NEWPKT(0.0, y, 0.0, start);
  NEWPKT(10.0, y, 0.0, end);
  const int32_t points[2] = {start, end};
  int32_t figures = LISPUSH(0, Records().putFig(1, 5, 1, points, 2));
  int32_t error = 0;
  WANDSEGNEU(figures, end, 1, error);
  WANDENDE();
  int32_t last = 0;
  for (int32_t cursor = CALLG.lists.elementList, obj = 0; LISNEXT(cursor, obj);) last = obj;
  return last;
}

void BM_SplitWallsAlongOneLine(benchmark::State& state) {
  const int32_t walls = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    StartModel();
    int32_t picked = 0;
    int32_t error = 1;
    SCHNLINDEF(5.0, -1.0, 5.0, 2.0 * walls + 1.0, error);
    for (int32_t i = 0; i < walls; ++i) SCHNWAHLOBJ(picked, Wall(2.0 * i), 2.0, 2.0 * i - 0.1);
    state.ResumeTiming();
    ELEMTEILEN(picked);
    benchmark::DoNotOptimize(CALLG.lists.elementList);
  }
  state.SetItemsProcessed(state.iterations() * walls);
  // Seconds per wall, shown in the unit that suits.
  state.counters["per_wall"] = benchmark::Counter(static_cast<double>(state.iterations()) * walls,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SplitWallsAlongOneLine)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
