// The hidden-line computation of the sample house (samples/haus.3d: its
// faces written by the hidden-line walk, then computed), of a generated
// house (body, roof with overhang and a chimney) and of streets of such
// houses from 2,500 to 10,000 faces, seen axonometrically. Each run converts
// the source file, maps, sorts and processes every edge; the lines go to an
// output that only counts them. The goal is growth of at most n log n (the
// reported complexity).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/common/BenchKernelDrawing.h"
#include "bench/common/BenchModelRecords.h"
#include "graphics/GraphikOutput.h"
#include "graphics/HiddenLine.h"
#include "graphics/KernelGraphics.h"
#include "graphics/VisitorHdlWrite.h"
#include "io/DrawingFileIO.h"
#include "kernel/hidden_line_file.h"
#include "tests/support/HiddenLineScenes.h"

#include <unistd.h>

namespace {

class CountingOutput : public GraphikOutput {
 public:
  int DrawLine(double, double, double, double) override {
    ++lines;
    return 0;
  }
  void DrawArcCcw(double, double, double, double, double, double) override {}
  void DrawArcCw(double, double, double, double, double, double) override {}
  void SelectPen() override {}
  void SelectBrush() override {}
  void DrawDevicePoint(const double*) override {}
  void DrawDeviceLine(double, double, double, double) override {}
  void DrawMarker(const double*, int) override {}
  int64_t lines = 0;
};

std::string SourcePath() {
  return (std::filesystem::path(tirk::bench::BenchRunDir()) / "tirk_bench_hidden_line.hdl").string();
}

void RunScene(benchmark::State& state, const hlscene::Scene& scene) {
  CountingOutput out;
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &out;
  const std::string path = SourcePath();
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t faces = hlscene::WriteSource(scene, path);
    state.ResumeTiming();
    if (HiddenLine().Run(path, faces, 1) != 1) state.SkipWithError("hidden-line run failed");
  }
  g_curOutput = previous;
  state.counters["faces"] = static_cast<double>(scene.faces.size());
  state.counters["lines"] = benchmark::Counter(static_cast<double>(out.lines), benchmark::Counter::kAvgIterations);
  state.SetComplexityN(static_cast<int64_t>(scene.faces.size()));
}

// The sample house from the south-west above, in the kernel's current view.
void BM_HiddenLine_SampleHouse(benchmark::State& state) {
  using namespace tirk::bench;
  static const KernelDrawingBench bench{StartModelRecords, {0, 1, 5, 3, 2, 4}, "tirk_bench_hidden_line_"};
  EmptyDrawing(bench);
  ResetDrawingDocument();
  if (!OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d")) {
    state.SkipWithError("the sample house cannot be read");
    return;
  }
  hlscene::UseAsKernelView(hlscene::View(-1.0, -1.4, 0.9));
  InstallHiddenLineWalk();
  CountingOutput out;
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &out;
  int32_t faces = 0;
  for (auto _ : state) {
    std::string path;
    int32_t status = 0;
    HDLSCHREIBEN(path, faces, status);
    if (status != 0 || HiddenLine().Run(path, faces, 1) != 1) state.SkipWithError("hidden-line run failed");
  }
  g_curOutput = previous;
  state.counters["faces"] = faces;
  state.counters["lines"] = benchmark::Counter(static_cast<double>(out.lines), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HiddenLine_SampleHouse)->Unit(benchmark::kMillisecond);

void BM_HiddenLine_House(benchmark::State& state) { RunScene(state, hlscene::Named("house")); }
BENCHMARK(BM_HiddenLine_House)->Unit(benchmark::kMicrosecond);

void BM_HiddenLine_Faces(benchmark::State& state) {
  RunScene(state, hlscene::Houses(static_cast<int32_t>(state.range(0))));
}
BENCHMARK(BM_HiddenLine_Faces)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
