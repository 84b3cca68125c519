// Saving the floor plan of 10,000 walls with an opening each (eight edges
// per wall) as a 2D drawing, against drawing the same plan on the screen:
// the drawing visitor's two walks onto a 1920 x 1080 raster canvas. The
// export writes the whole drawing file (header, layer section, the walls,
// the dimension pass, the extents) into a file of the temporary folder.
// The counter "ratio" is the export's time over the drawing's (goal: at
// most 2).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/common/BenchRatios.h"
#include "bench/common/BenchStores.h"
#include "bench/common/BenchWallDrawing.h"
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
#include "kernel/views.h"
#include "store/CadFile.h"

namespace {

// The export mode (kernel parameter 66) "Normal".
class ExportServices : public KernelServices {
 public:
  int32_t IGTPAR(int32_t n) override { return n == 66 ? 3 : 0; }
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

  RasterCanvas canvas(1920, 1080);
  DcOutput out;
  out.AttachDC(&canvas);
  out.SetDeviceRect(0, 0, 1920, 1080);
  out.SetWindow(Box(0, 0, 1000, 1000));
  VisitorDraw visitor(nullptr);
  visitor.SetOutput(&out);
  visitor.LoadViewMatrices();
  const auto draw = [&] {
    canvas.Clear(0xFFFFFF);
    visitor.SetDrawMode(1);
    visitor.drawPass = 1;
    visitor.VisitList(GETOBJLIS(), 0);
    visitor.drawPass = 2;
    visitor.VisitList(GETOBJLIS(), 0);
    visitor.drawPass = 3;
    return canvas.Pixels()[0];
  };

  const std::filesystem::path path = std::filesystem::temp_directory_path() / "bench_export2d.2d";
  int64_t bytes = 0;
  const auto save = [&] {
    int32_t status = -1;
    {
      std::unique_ptr<CadFile> file = CadFileOpen(path, 1);
      Export2DProgramScope scope;
      const int32_t handle = CadFileAttach(file.get());
      SICH2DZNG(handle, 1, status);
      CadFileDetach(handle);
    }
    bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    return status;
  };

  double ratio = 0;
  for (auto _ : state) ratio = tirk::bench::RatioInTurns(save, draw, 5, 0.2);
  state.counters["ratio"] = ratio;
  state.counters["file_bytes"] = static_cast<double>(bytes);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  SETOBJLIS(0);
  SetKernelServices(previous);
}
BENCHMARK(BM_Export2DAgainstScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
