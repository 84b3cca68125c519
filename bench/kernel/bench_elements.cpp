// The element modules on a drawing of bodies and walls: writing and reading
// the kernel data section of 50,000 elements (half solids, half walls, each
// a box of 8 points, 12 edges and 6 faces), and copying and moving a
// selection of 10,000 of them under a translation.
#include <benchmark/benchmark.h>

#include "bench/common/BenchKernelDrawing.h"
#include "kernel/element_modules.h"
#include "kernel/element_records.h"
#include "kernel/startup.h"
#include "tests/support/WordElementRecords.h"

namespace {

using namespace tirk::bench;

void StartKernelRecords() {
  SATZARTINIT();
  InstallWordElementRecords();
  RegisterElementModules();
}

const KernelDrawingBench kBench{StartKernelRecords, {0, 1, 2, 3, 4, 5}, "tirk_bench_elements_"};

void BM_WriteKernelData(benchmark::State& state) { RunWriteKernelData(state, kBench); }
BENCHMARK(BM_WriteKernelData)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadKernelData(benchmark::State& state) { RunReadKernelData(state, kBench, false); }
BENCHMARK(BM_ReadKernelData)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_CopySelection(benchmark::State& state) { RunCopySelection(state, kBench); }
BENCHMARK(BM_CopySelection)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MoveSelection(benchmark::State& state) { RunMoveSelection(state, kBench); }
BENCHMARK(BM_MoveSelection)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
