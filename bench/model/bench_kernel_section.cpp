// The kernel data section and the list walkers on the model's own records:
// writing and reading 50,000 elements (solids and walls by turns, each a box
// of 8 points, 12 edges and 6 faces), and copying and moving a selection of
// 10,000 of them under a translation. The kernel's own benchmark runs the
// same drawing on its stand-in records.
#include <benchmark/benchmark.h>

#include "bench/common/BenchKernelDrawing.h"
#include "kernel/KernelServices.h"
#include "kernel/element_records.h"
#include "kernel/startup.h"
#include "model/ModelStartup.h"

namespace {

using namespace tirk::bench;

// The model's 2D figure creator for the kernel (repairs of walls read).
class BenchServices : public KernelServices {
 public:
  int32_t PUTFIG(int32_t typeCode, int32_t pen, int32_t lineType, const int32_t* points, int32_t count) override {
    if (typeCode != 1 || count < 2) return 0;
    return Records().putLine(pen, lineType, points);
  }
};

void StartModelRecords() {
  static BenchServices services;
  SetKernelServices(&services);
  SATZARTINIT();
  InitModelKinds();
}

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
