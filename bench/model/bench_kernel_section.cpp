// The kernel data section and the list walkers on the model's own records:
// writing and reading 50,000 elements (solids and walls by turns, each a box
// of 8 points, 12 edges and 6 faces), and copying and moving a selection of
// 10,000 of them under a translation. The kernel's own benchmark runs the
// same drawing on the test word records.
#include <benchmark/benchmark.h>

#include "bench/common/BenchKernelDrawing.h"
#include "bench/common/BenchModelRecords.h"

namespace {

using namespace tirk::bench;

// A wall's faces go on the lists of base, top, left and right end, front and
// back.
const KernelDrawingBench kBench{StartModelRecords, {0, 1, 5, 3, 2, 4}, "tirk_bench_model_section_"};

void BM_ModelWriteKernelData(benchmark::State& state) { RunWriteKernelData(state, kBench); }
BENCHMARK(BM_ModelWriteKernelData)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ModelReadKernelData(benchmark::State& state) { RunReadKernelData(state, kBench, true); }
BENCHMARK(BM_ModelReadKernelData)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ModelCopySelection(benchmark::State& state) { RunCopySelection(state, kBench); }
BENCHMARK(BM_ModelCopySelection)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ModelMoveSelection(benchmark::State& state) { RunMoveSelection(state, kBench); }
BENCHMARK(BM_ModelMoveSelection)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
