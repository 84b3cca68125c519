// The redraw of a drawing view: 10,000 walls with an opening each (eight
// edges per wall) and 50,000 lines walked twice (areas, then lines) by the
// drawing visitor onto a 1920 x 1080 raster canvas. Items are elements, so
// the time per item is the time per element.
#include <benchmark/benchmark.h>

#include "bench/common/BenchStores.h"
#include "bench/common/BenchWallDrawing.h"
#include "geom/Box.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"

namespace {

void BM_ViewRedraw(benchmark::State& state) {
  tirk::bench::RestartBenchStores(64u << 20, 512u << 20);
  InitScreenKinds();
  const int32_t model = tirk::bench::BenchWallDrawing(100, 50000);
  RasterCanvas canvas(1920, 1080);
  DcOutput out;
  out.AttachDC(&canvas);
  out.SetDeviceRect(0, 0, 1920, 1080);
  out.SetWindow(Box(0, 0, 1000, 1000));
  VisitorDraw visitor(nullptr);
  visitor.SetOutput(&out);
  for (auto _ : state) {
    canvas.Clear(0xFFFFFF);
    visitor.SetDrawMode(1);
    visitor.drawPass = 1;
    visitor.VisitList(model, 0);
    visitor.drawPass = 2;
    visitor.VisitList(model, 0);
    visitor.drawPass = 3;
  }
  benchmark::DoNotOptimize(canvas.Pixels());
  state.SetItemsProcessed(state.iterations() * 60000);
}
BENCHMARK(BM_ViewRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

