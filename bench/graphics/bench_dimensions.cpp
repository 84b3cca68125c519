// Dimension chains drawn by their generator into the 1920 x 1080 raster
// canvas, against drawing the same line segments alone: 10,000 chains of
// 10 points, each with its dimension line, extension lines, stroke ticks
// and nine value texts. The goal: the chains cost at most 2.5 times the bare
// segments. Reported: both times per drawing and their ratio.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/common/BenchPicture.h"
#include "bench/common/BenchRatios.h"
#include "bench/common/BenchStores.h"
#include "geom/Box.h"
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_frame.h"
#include "kernel/object_table.h"
#include "model/DimensionBuild.h"
#include "store/PktMem.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kChains = 10000, kPoints = 10;

void SetByte(int32_t* w, int off, int8_t v) { reinterpret_cast<int8_t*>(w)[off] = v; }
void SetHalf(int32_t* w, int off, int16_t v) { std::memcpy(reinterpret_cast<char*>(w) + off, &v, 2); }
void SetReal(int32_t* w, int off, float v) { std::memcpy(reinterpret_cast<char*>(w) + off, &v, 4); }

struct Segment {
  double x1, y1, x2, y2;
  bool operator==(const Segment&) const = default;
};

// The chains (objects) and every line segment their generator draws.
struct Chains {
  std::vector<int32_t> objects;
  std::vector<Segment> segments;
};

Chains MakeChains() {
  Chains c;
  for (int i = 0; i < kChains; ++i) {
    const double x0 = 10 + (i / 100 % 10) * 190.0, y0 = 30 + (i % 100) * 10.5;
    KernelDimensionBlock& b = CBEMA;
    std::memset(static_cast<void*>(&b), 0, sizeof b);
    b.refPoints[1] = PktMemNew(x0, y0, 0);
    b.refPoints[2] = PktMemNew(x0 + 1, y0, 0);
    b.refPoints[3] = PktMemNew(x0, y0 + 1, 0);
    b.refPoints[4] = PktMemNew(x0 + 1, y0, 0);
    b.refCount = 4;
    for (int k = 1; k <= 3; ++k) b.savedFrame[k] = b.refPoints[k];
    int32_t* w = b.chainParams + 1;
    SetReal(w, 16, 1.0f);
    SetByte(w, 6, 1);
    SetByte(w, 7, 1);
    for (int off : {40, 42, 44, 46}) SetHalf(w, off, 1);
    SetReal(w, 48, 3);
    SetReal(w, 52, 4);
    SetReal(w, 60, 1);
    SetReal(w, 64, 1);
    SetReal(w, 68, 2);
    SetReal(w, 84, 1);
    SetByte(w, 79, 2);
    BEMRAHMEN();
    b.NPKT = kPoints;
    for (int k = 1; k <= kPoints; ++k) {
      const int32_t p = PktMemNew(x0 + 18 * (k - 1), y0 - 4, 0);
      PKTUSE(p, 1);
      b.newPoints[k] = p;
      b.newDist[k] = 18 * (k - 1);
    }
    int32_t record = 0, obj = 0;
    MKBILDEN(record, 0);
    NEWOBJ(obj, 2, 11, 1, record);
    c.objects.push_back(obj);
    // In the generator's order: the dimension line, the extension lines,
    // the strokes.
    const double x1 = x0 + 18 * (kPoints - 1);
    c.segments.push_back({x0, y0, x1, y0});
    for (int k = 0; k < kPoints; ++k) c.segments.push_back({x0 + 18 * k, y0 - 3, x0 + 18 * k, y0 + 1});
    for (int k = 0; k < kPoints; ++k) {
      const double x = x0 + 18 * k;
      c.segments.push_back({x - 1, y0 - 1, x + 1, y0 + 1});
    }
  }
  return c;
}

// The screen output noting the device lines drawn in world coordinates
// while asked to (glyph strokes go in device coordinates).
class NotingOutput : public DcOutput {
 public:
  std::vector<Segment> lines;

 protected:
  void DrawDeviceLine(double x1, double y1, double x2, double y2) override {
    if (CoordMode() == 0) lines.push_back({x1, y1, x2, y2});
    DcOutput::DrawDeviceLine(x1, y1, x2, y2);
  }
};

template <class Output>
struct Screen : tirk::bench::BenchPicture<Output> {
  VisitorDraw visitor;
  Screen() : tirk::bench::BenchPicture<Output>(kWidth, kHeight) {
    this->out.SetLineColour(1);
    visitor.SetOutput(&this->out);
    visitor.SetDrawMode(1);
    visitor.drawPass = 2;
  }
};

void BM_DimensionChains(benchmark::State& state) {
  tirk::bench::RestartBenchStores(16u << 20, 512u << 20);
  InitScreenKinds();
  if (CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt") != 0) {
    state.SkipWithError("font file");
    return;
  }
  const Chains chains = MakeChains();
  // The chains, and the bare segments, drawn on a screen.
  auto dimensionsOn = [&](auto& screen) {
    return [&screen, &chains] {
      screen.canvas.Clear(0xFFFFFF);
      for (int32_t obj : chains.objects) screen.visitor.VisitObject(obj, 0);
      return screen.canvas.Pixel(kWidth / 2, kHeight / 2);
    };
  };
  auto segmentsOn = [&](auto& screen) {
    return [&screen, &chains] {
      screen.canvas.Clear(0xFFFFFF);
      for (const Segment& g : chains.segments) screen.out.DrawLine(g.x1, g.y1, g.x2, g.y2);
      return screen.canvas.Pixel(kWidth / 2, kHeight / 2);
    };
  };
  // A fair comparison: the bare segments are the very lines the chains
  // draw, in their order, through the same canvas path.
  {
    Screen<NotingOutput> noting;
    dimensionsOn(noting)();
    const std::vector<Segment> drawn = std::move(noting.out.lines);
    noting.out.lines.clear();
    segmentsOn(noting)();
    if (drawn != noting.out.lines) {
      state.SkipWithError("the bare segments are not the chains' lines");
      return;
    }
  }
  Screen<DcOutput> s;
  auto dimensions = dimensionsOn(s);
  auto segments = segmentsOn(s);
  // The sides timed in turns, each first in every other round, so that a
  // load coming and going on the machine falls on both; the middle values.
  std::vector<double> ratios, dimTimes, segTimes;
  for (auto _ : state) {
    double dimTime = 0, segTime = 0;
    if (ratios.size() % 2 == 0) {
      dimTime = tirk::bench::SecondsPerRun(dimensions, 0.2);
      segTime = tirk::bench::SecondsPerRun(segments, 0.2);
    } else {
      segTime = tirk::bench::SecondsPerRun(segments, 0.2);
      dimTime = tirk::bench::SecondsPerRun(dimensions, 0.2);
    }
    ratios.push_back(dimTime / segTime);
    dimTimes.push_back(dimTime);
    segTimes.push_back(segTime);
  }
  state.counters["chains_ms"] = tirk::bench::MiddleRatio(dimTimes) * 1e3;
  state.counters["segments_ms"] = tirk::bench::MiddleRatio(segTimes) * 1e3;
  state.counters["ratio"] = tirk::bench::MiddleRatio(ratios);
  CadFontShutdown();
}
BENCHMARK(BM_DimensionChains)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
