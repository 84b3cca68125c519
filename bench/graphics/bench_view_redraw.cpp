// The redraw of a drawing view: 10,000 walls with an opening each (eight
// edges per wall) and 50,000 lines walked twice (areas, then lines) by the
// drawing visitor onto a 1920 x 1080 raster canvas. Items are elements, so
// the time per item is the time per element. The same drawing is drawn in
// the floor plan and in a perspective looking at it from above one edge.
#include <benchmark/benchmark.h>

#include "bench/common/BenchStores.h"
#include "bench/common/BenchWallDrawing.h"
#include "geom/Box.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/central_views.h"
#include "kernel/views.h"

#include <cmath>

namespace {

// The projection toggle (parameter 5032): 3 central, 1 parallel.
class ToggleServices : public KernelServices {
 public:
  explicit ToggleServices(bool central) : toggle(central ? 3.0 : 1.0) {}
  double GETPAR(int32_t n) override { return n == 32 ? toggle : 0.0; }
  double toggle;
};

// The kernel's view: the top view, or a perspective from (500, -300, 400)
// towards the drawing's middle with an opening of 90 degrees; the window the
// picture shows.
Box SetKernelView(bool perspective) {
  KernelView& v = CALLG.view;
  const double whole[4] = {0, 0, 1000, 1000};
  for (int k = 0; k < 4; ++k) v.windows[0][k] = whole[k];
  if (!perspective) {
    v.kind = 0;
    v.projection = 0;
    return Box(0, 0, 1000, 1000);
  }
  const double eye[3] = {500, -300, 400}, target[3] = {500, 500, 0};
  ANSAUGZIEL(eye[0], eye[1], eye[2], target[0], target[1], target[2]);
  double t[3];
  TRAFPKT(v.worldToView, target[0], target[1], target[2], t[0], t[1], t[2]);
  const double d = std::sqrt(0.0 + 800 * 800 + 400 * 400);
  v.eye[0] = t[0], v.eye[1] = t[1], v.eye[2] = d;
  v.plane = 0;
  v.projection = v.storedProjection = 1;
  return Box(t[0] - d, t[1] - d * 1080 / 1920, t[0] + d, t[1] + d * 1080 / 1920);
}

void Redraw(benchmark::State& state, bool perspective) {
  tirk::bench::RestartBenchStores(64u << 20, 512u << 20);
  InitScreenKinds();
  ToggleServices services(perspective);
  KernelServices* previous = SetKernelServices(&services);
  const int32_t model = tirk::bench::BenchWallDrawing(100, 50000);
  const Box window = SetKernelView(perspective);
  RasterCanvas canvas(1920, 1080);
  DcOutput out;
  out.AttachDC(&canvas);
  out.SetDeviceRect(0, 0, 1920, 1080);
  out.SetWindow(window);
  VisitorDraw visitor(nullptr);
  visitor.SetOutput(&out);
  visitor.LoadViewMatrices();
  const uint64_t keptBefore = Visitor3D::KeptWalks();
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
  // How much of the canvas the picture covers: both views draw the drawing.
  int64_t drawn = 0;
  const uint32_t* p = canvas.Pixels();
  for (int64_t i = 0, n = int64_t{1920} * 1080; i < n; ++i) drawn += (p[i] & 0xFFFFFF) != 0xFFFFFF;
  state.counters["drawn_pixels"] = static_cast<double>(drawn);
  // Of the two walks a redraw makes, how many took the objects kept by the walk before.
  if (state.iterations() > 0)
    state.counters["kept_walks"] =
        static_cast<double>(Visitor3D::KeptWalks() - keptBefore) / static_cast<double>(state.iterations());
  SetKernelView(false);
  SetKernelServices(previous);
}

void BM_ViewRedraw(benchmark::State& state) { Redraw(state, false); }
void BM_ViewRedrawPerspective(benchmark::State& state) { Redraw(state, true); }
BENCHMARK(BM_ViewRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRedrawPerspective)->Unit(benchmark::kMillisecond);

}  // namespace

