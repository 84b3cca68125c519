// Saving the floor plan of 10,000 walls with an opening each (eight edges
// per wall) as a 2D drawing, against drawing the same plan on the screen:
// the drawing visitor's two walks onto a 1920 x 1080 raster canvas. The
// export writes the whole drawing file (header, layer section, the walls,
// the dimension pass, the extents) into a file of the temporary folder.
// The counter "ratio" is the export's time over the drawing's (goal: at
// most 2). The first benchmark draws and exports the plan seen from above
// (walls of edges only, "Normal"), the second the floor plan of walls made
// by the wall input, cut by the storey's section.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "bench/common/BenchRatios.h"
#include "bench/common/BenchStores.h"
#include "bench/common/BenchWallDrawing.h"
#include "bench/common/BenchZigZagWalls.h"
#include "geom/Box.h"
#include "graphics/DcOutput.h"
#include "graphics/Export2DProgram.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "kernel/KernelServices.h"
#include "kernel/element_list.h"
#include "kernel/export2d_file.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "kernel/wall_input.h"
#include "bench/common/BenchWallModel.h"
#include "kernel/element_records.h"
#include "model/AGeschoss.h"
#include "model/AGeschossTabelle.h"
#include "graphics/ScreenGeomServices.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

namespace {

// The export mode (kernel parameter 66) "Normal".
class ExportServices : public KernelServices {
 public:
  int32_t IGTPAR(int32_t n) override { return n == 66 ? 3 : 0; }
};

// The plan of the object list drawn onto a 1920 x 1080 canvas showing
// `window` (the drawing visitor's two walks), and saved as a 2D drawing into
// `path`: the export's time over the drawing's in the counters.
class ExportAgainstScreen {
 public:
  // The files go into a folder of the run's own under the temporary folder.
  ExportAgainstScreen(const Box& window, const std::string& name) {
    std::string folder = (std::filesystem::temp_directory_path() / "bench_export2d.XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = folder;
    path_ = folder_ / name;
    out_.AttachDC(&canvas_);
    out_.SetDeviceRect(0, 0, 1920, 1080);
    out_.SetWindow(window);
    visitor_.SetOutput(&out_);
    visitor_.LoadViewMatrices();
  }
  ~ExportAgainstScreen() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  uint32_t Draw() {
    canvas_.Clear(0xFFFFFF);
    visitor_.SetDrawMode(1);
    visitor_.drawPass = 1;
    visitor_.VisitList(GETOBJLIS(), 0);
    visitor_.drawPass = 2;
    visitor_.VisitList(GETOBJLIS(), 0);
    visitor_.drawPass = 3;
    return canvas_.Pixels()[0];
  }
  // The save's time runs to the closed file: the stream's close waits
  // until every block written behind the export is in the file. Each save
  // writes a new file and drops the one before, as the command writes a
  // fresh file that then replaces the old drawing: emptying the last
  // save's file instead would wait for the system to write it out, which
  // no save of the program does. (The command's final sync to the disk is
  // left out: the screen has nothing to match it.)
  int32_t Save() {
    int32_t status = -1;
    {
      std::error_code ignored;
      if (!current_.empty()) std::filesystem::remove(current_, ignored);
      current_ = path_;
      current_ += "." + std::to_string(++saves_);
      std::unique_ptr<CadFile> file = CadFileOpen(current_, 1);
      Export2DProgramScope scope;
      const int32_t handle = CadFileAttach(file.get());
      SICH2DZNG(handle, 1, status);
      CadFileDetach(handle);
    }
    bytes_ = static_cast<int64_t>(std::filesystem::file_size(current_));
    return status;
  }
  void Measure(benchmark::State& state) {
    double ratio = 0;
    for (auto _ : state) ratio = tirk::bench::RatioInTurns([&] { return Save(); }, [&] { return Draw(); }, 5, 0.2);
    state.counters["ratio"] = ratio;
    state.counters["file_bytes"] = static_cast<double>(bytes_);
    // Each side's time per run in milliseconds, timed once more after the
    // rounds.
    state.counters["save_ms"] = 1e3 * tirk::bench::SecondsPerRun([&] { return Save(); }, 0.2);
    state.counters["draw_ms"] = 1e3 * tirk::bench::SecondsPerRun([&] { return Draw(); }, 0.2);
  }
  const RasterCanvas& Canvas() const { return canvas_; }

 private:
  std::filesystem::path folder_, path_, current_;
  int saves_ = 0;
  RasterCanvas canvas_{1920, 1080};
  DcOutput out_;
  VisitorDraw visitor_{nullptr};
  int64_t bytes_ = 0;
};

void BM_Export2DAgainstScreen(benchmark::State& state) {
  tirk::bench::RestartBenchStores(64u << 20, 512u << 20);
  InitScreenKinds();
  ExportServices services;
  KernelServices* previous = SetKernelServices(&services);
  SETOBJLIS(tirk::bench::BenchWallDrawing(100, 0));
  KernelView& v = CALLG.view;
  const double whole[4] = {0, 0, 1000, 1000};
  for (int k = 0; k < 4; ++k) v.windows[0][k] = whole[k];
  // The plan seen from above, as the view benchmarks draw it, exported in
  // the mode "Normal" (the walls' edges through the edge buffer).
  v.kind = 0;
  v.projection = 0;
  SETFENSTER(0, 0, 1000, 1000);

  {
    ExportAgainstScreen run(Box(0, 0, 1000, 1000), "above.2d");
    run.Measure(state);
  }
  SETOBJLIS(0);
  SetKernelServices(previous);
}
BENCHMARK(BM_Export2DAgainstScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor plan of 10,000 walls as the wall input makes them (100 zig-zag
// runs of 100 walls, 3 high, the plan cut at 1), saved as a 2D drawing
// against drawing the same floor plan on the screen.
void BM_Export2DFloorPlanAgainstScreen(benchmark::State& state) {
  tirk::bench::StartWallModel(256u << 20);
  InstallScreenGeomServices();
  InitScreenKinds();
  AGeschoss storey;
  storey.name = u"EG";
  storey.wallHeight = 3.0;
  storey.sectionHeight = 1.0;
  storey.to2D = storey.to3D = 3.0;
  g_CurStoreyTable->Add(&storey, true);
  g_CurStoreyTable->SetCurrent(g_CurStoreyTable->GetCount() - 1);
  tirk::bench::EnterZigZagWalls(100, 100);
  ExportServices services;
  KernelServices* previous = SetKernelServices(&services);
  KernelView& v = CALLG.view;
  v.kind = 8;
  v.projection = 0;
  double from = 0, to = 0, section = 0;
  GESCH2DBEREICH(from, to, section);
  v.lowerLimit = from;
  v.upperLimit = to;
  SETFENSTER(-5, -5, 205, 1005);

  ExportAgainstScreen run(Box(-5, -5, 205, 1005), "plan.2d");
  run.Measure(state);
  // How much of the canvas the plan covers: the screen draws the walls.
  run.Draw();
  int64_t drawn = 0;
  const uint32_t* pixels = run.Canvas().Pixels();
  for (int64_t i = 0, n = int64_t{1920} * 1080; i < n; ++i) drawn += (pixels[i] & 0xFFFFFF) != 0xFFFFFF;
  state.counters["drawn_pixels"] = static_cast<double>(drawn);
  SETOBJLIS(0);
  v.kind = 0;
  SetKernelServices(previous);
}
BENCHMARK(BM_Export2DFloorPlanAgainstScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
