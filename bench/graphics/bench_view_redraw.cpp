// The redraw of a drawing view: 10,000 walls with an opening each (eight
// edges per wall) and 50,000 lines walked twice (areas, then lines) by the
// drawing visitor onto a 1920 x 1080 raster canvas. Items are elements, so
// the time per item is the time per element.
#include <benchmark/benchmark.h>

#include "bench/common/BenchStores.h"
#include "geom/Box.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "model/AoLine.h"
#include "model/AoWand.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <vector>

namespace {

int32_t Line(int32_t a, int32_t b, int32_t pen) {
  int32_t obj = 0;
  const int32_t points[2] = {a, b};
  PUTLIN(obj, pen, 1, points);
  return obj;
}

int32_t Pt(double x, double y) { return PktMemNew(x, y, 0.0); }

// A wall 8 long and 1 thick at (x, y) with an opening from 3 to 5.
int32_t Wall(double x, double y) {
  const int32_t a = Pt(x, y), b = Pt(x + 3, y), c = Pt(x + 5, y), d = Pt(x + 8, y);
  const int32_t e = Pt(x, y + 1), f = Pt(x + 3, y + 1), g = Pt(x + 5, y + 1), h = Pt(x + 8, y + 1);
  int32_t list = 0;
  for (int32_t line : {Line(a, b, -1), Line(c, d, -1), Line(e, f, -1), Line(g, h, -1), Line(a, e, -1), Line(d, h, -1),
                       Line(b, f, -1), Line(c, g, -1)})
    list = LISPUSH(list, line);
  const int32_t edges[1] = {list};
  int32_t obj = 0;
  PUTWAND(obj, 0, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
  return obj;
}

void BM_ViewRedraw(benchmark::State& state) {
  tirk::bench::RestartBenchStores(64u << 20, 512u << 20);
  InitScreenKinds();
  // Walls on a 100 x 100 grid of 10-unit cells; lines scattered over it.
  int32_t model = 0;
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j) model = LISPUSH(model, Wall(i * 10.0, j * 10.0 + 3));
  for (int k = 0; k < 50000; ++k) {
    const double x = (k * 37 % 1000), y = (k * 91 % 1000);
    model = LISPUSH(model, Line(Pt(x, y), Pt(x + 6, y + 2), 1 + k % 8));
  }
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

