// Writing and reading a whole drawing file: 50,000 walls, each a box of 8
// points, 12 edges and 6 faces with one opening (a void of the same build).
// Bytes per second are those of the file; the goal is 100 MB/s both ways.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/common/BenchKernelDrawing.h"
#include "bench/common/BenchModelRecords.h"
#include "io/DrawingFileIO.h"
#include "io/Zng3d.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/module_body.h"

namespace {

using namespace tirk::bench;

const KernelDrawingBench kBench{StartModelRecords, {0, 1, 5, 3, 2, 4}, "tirk_bench_drawing_file_"};

std::filesystem::path DrawingPath() { return SectionPath(kBench); }

// n walls with an opening each, as the drawing's element list.
void BuildWalls(int32_t n) {
  EmptyDrawing(kBench);
  ResetDrawingDocument();
  for (int32_t i = 0; i < n; ++i) {
    const double x = (i % 200) * 3.0, y = (i / 200) * 2.0;
    int32_t figures = 0, faces[6];
    Box(x, y, figures, faces);
    WallFields w;
    w.layer = 0;
    w.material = 4;
    for (int k = 0; k < 6; ++k) w.faces[k] = LISPUSH(0, faces[kBench.wallFaceOrder[k]]);
    w.edges[8] = figures;
    const int32_t wall = Records().putWall(w);
    int32_t openingFigures = 0, openingFaces[6];
    Box(x + 0.5, y, openingFigures, openingFaces);
    DELLIS(openingFigures);
    int32_t areas = 0;
    for (int k = 5; k >= 0; --k) areas = LISPUSH(areas, openingFaces[k]);
    int32_t record = 0, opening = 0;
    LEERNEU(areas, wall, record);
    NEWOBJ(opening, 2, 4, 1, record);
    PUTATT(wall, 6, LISPUSH(0, opening));
    ADDOBJ(wall);
  }
}

void BM_WriteDrawingFile(benchmark::State& state) {
  BuildWalls(static_cast<int32_t>(state.range(0)));
  int64_t bytes = 0;
  for (auto _ : state) {
    CadFile file(DrawingPath(), "wb");
    SaveDrawing3d(&file);
    bytes += file.Offset();
  }
  state.SetBytesProcessed(bytes);
  std::filesystem::remove(DrawingPath());
}
BENCHMARK(BM_WriteDrawingFile)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadDrawingFile(benchmark::State& state) {
  BuildWalls(static_cast<int32_t>(state.range(0)));
  {
    CadFile file(DrawingPath(), "wb");
    SaveDrawing3d(&file);
  }
  const auto size = static_cast<int64_t>(std::filesystem::file_size(DrawingPath()));
  for (auto _ : state) {
    state.PauseTiming();
    EmptyDrawing(kBench);
    ResetDrawingDocument();
    state.ResumeTiming();
    CadFile file(DrawingPath(), "rb");
    try {
      LoadDrawing3d(&file, 0);
    } catch (const BinFile::Error&) {
      state.SkipWithError("read failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * size);
  std::filesystem::remove(DrawingPath());
}
BENCHMARK(BM_ReadDrawingFile)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
