// Hatching 10,000 rooms (L shapes with an island) with a line family: the
// hatch lines computed by the line-family hatch, against Cairo stroking the
// same lines onto an image surface, each room at 40 pixels per unit in one
// 240 x 240 picture. bench_hatch_ratio is our time over Cairo's.
//
// The same work by a peer: Clipper cuts the same family of lines (45
// degrees, 0.2 apart) against the same outlines, the lines as open paths
// clipped by the room with its island (even-odd), one clipping per room.
// bench_hatch_clipper_ratio is our time over Clipper's, clipper_lines the
// pieces it made beside ours (lines).
#include "app/PathTable.h"
#include "bench/common/BenchCairoPicture.h"
#include "bench/common/BenchRatios.h"
#include "kernel/hatch_drawer.h"
#include "kernel/hatch_lines.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_patterns.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <clipper.hpp>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRooms = 10000;
constexpr int kPattern = 3;  // 45 degrees, 0.2 apart
constexpr double kPixelsPerUnit = 40.0;
constexpr int kPicture = 240;

struct Room {
  Vektor2 at;
  double w, h;
};

std::vector<Room> Rooms() {
  std::vector<Room> rooms;
  for (int i = 0; i < kRooms; ++i)
    rooms.push_back({{(i % 100) * 7.0 + 0.137, (i / 100) * 7.0 + 0.211}, 3.0 + (i % 7) * 0.3, 2.5 + (i % 5) * 0.4});
  return rooms;
}

void BuildRoom(SchraffurUmriss& o, const Room& r) {
  o.Reset();
  const double x = r.at.x, y = r.at.y;
  for (const Vektor2& p : {Vektor2(x, y), Vektor2(x + r.w, y), Vektor2(x + r.w, y + r.h * 0.6),
                           Vektor2(x + r.w * 0.5, y + r.h * 0.6), Vektor2(x + r.w * 0.5, y + r.h), Vektor2(x, y + r.h)})
    o.AddPoint(p);
  o.EndContour();
  for (const Vektor2& p : {Vektor2(x + 0.5, y + 0.5), Vektor2(x + 1.1, y + 0.5), Vektor2(x + 1.1, y + 1.0),
                           Vektor2(x + 0.5, y + 1.0)})
    o.AddPoint(p);
  o.Finish();
}

// Keeps the hatch lines, turned back from the family's frame, relative to the room.
class CollectingDrawer : public SchraffurDrawer {
 public:
  std::vector<double>* out = nullptr;
  Vektor2 origin;
  double c = 1, s = 0;
  void PushRotation(double cc, double ss) override {
    c = cc;
    s = ss;
  }
  void DrawLine(const Vektor2& a, const Vektor2& b) override {
    out->push_back(c * a.x - s * a.y - origin.x);
    out->push_back(s * a.x + c * a.y - origin.y);
    out->push_back(c * b.x - s * b.y - origin.x);
    out->push_back(s * b.x + c * b.y - origin.y);
  }
};

struct Scene {
  std::vector<Room> rooms = Rooms();
  std::vector<SchraffurUmriss::Item> items = std::vector<SchraffurUmriss::Item>(64);
  std::vector<double> lines;
  Scene() {
    SetPfad(kPfadProgram, TIRK_DATA_DIR);
    int32_t status = 0;
    OpenHatchPatternFiles(status);
    if (status != 0) std::fprintf(stderr, "hatch pattern files: message %d\n", status);
    lines.reserve(4 * 400 * kRooms);
  }
  // All rooms hatched; the line count.
  size_t Hatch() {
    lines.clear();
    CollectingDrawer drawer;
    drawer.out = &lines;
    for (const Room& r : rooms) {
      SchraffurUmriss o(static_cast<int32_t>(items.size()), items.data());
      BuildRoom(o, r);
      drawer.origin = r.at;
      LinienSchraffur hatch(&o, &drawer);
      hatch.Draw(kPattern);
    }
    return lines.size() / 4;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

struct CairoRooms : tirk::bench::CairoPicture {
  CairoRooms() : CairoPicture(kPicture, kPicture) { cairo_set_source_rgb(cr, 0, 0, 0); }
  // The lines of every room stroked, room by room.
  size_t Stroke(const std::vector<double>& lines) {
    for (size_t i = 0; i + 3 < lines.size(); i += 4) {
      cairo_move_to(cr, lines[i] * kPixelsPerUnit, lines[i + 1] * kPixelsPerUnit);
      cairo_line_to(cr, lines[i + 2] * kPixelsPerUnit, lines[i + 3] * kPixelsPerUnit);
      // One stroke per room's worth of lines keeps the path short.
      if ((i / 4) % 64 == 63) cairo_stroke(cr);
    }
    cairo_stroke(cr);
    return lines.size();
  }
};

void BM_HatchRooms(benchmark::State& state) {
  Scene& scene = TheScene();
  size_t n = 0;
  for (auto _ : state) n = scene.Hatch();
  state.counters["lines"] = static_cast<double>(n);
}
BENCHMARK(BM_HatchRooms)->Unit(benchmark::kMillisecond);

void BM_CairoStrokeHatchLines(benchmark::State& state) {
  Scene& scene = TheScene();
  scene.Hatch();
  CairoRooms pic;
  for (auto _ : state) benchmark::DoNotOptimize(pic.Stroke(scene.lines));
}
BENCHMARK(BM_CairoStrokeHatchLines)->Unit(benchmark::kMillisecond);

void BM_HatchVersusCairo(benchmark::State& state) {
  Scene& scene = TheScene();
  scene.Hatch();
  CairoRooms pic;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double ours = tirk::bench::SecondsPerRun([&] { return scene.Hatch(); }, 0.2);
    const std::vector<double> lines = scene.lines;
    const double cairo = tirk::bench::SecondsPerRun([&] { return pic.Stroke(lines); }, 0.2);
    ratios.push_back(ours / cairo);
  }
  state.counters["bench_hatch_ratio"] = tirk::bench::MiddleRatio(ratios);
}
BENCHMARK(BM_HatchVersusCairo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rooms' outlines and the family's lines through each, in Clipper's
// integer coordinates (micrometres).
constexpr double kClipperScale = 1e6;
constexpr double kSpacing = 0.2;

ClipperLib::IntPoint ToClipper(double x, double y) {
  return {static_cast<ClipperLib::cInt>(std::llround(x * kClipperScale)),
          static_cast<ClipperLib::cInt>(std::llround(y * kClipperScale))};
}

struct ClipperRoom {
  ClipperLib::Paths outline;
  ClipperLib::Paths lines;
};

std::vector<ClipperRoom> ClipperRooms(const std::vector<Room>& rooms) {
  std::vector<ClipperRoom> out;
  const double c = std::sqrt(0.5);
  for (const Room& r : rooms) {
    ClipperRoom cr;
    const double x = r.at.x, y = r.at.y;
    cr.outline.push_back({ToClipper(x, y), ToClipper(x + r.w, y), ToClipper(x + r.w, y + r.h * 0.6),
                          ToClipper(x + r.w * 0.5, y + r.h * 0.6), ToClipper(x + r.w * 0.5, y + r.h),
                          ToClipper(x, y + r.h)});
    cr.outline.push_back({ToClipper(x + 0.5, y + 0.5), ToClipper(x + 1.1, y + 0.5), ToClipper(x + 1.1, y + 1.0),
                          ToClipper(x + 0.5, y + 1.0)});
    // Lines along (c, c), a spacing apart across the room's box: v = -u x +
    // u y constant, from the box's smallest to its largest v.
    const double vLow = c * (y - (x + r.w)), vHigh = c * ((y + r.h) - x);
    const double uLow = c * (x + y), uHigh = c * (x + r.w + y + r.h);
    for (double v = std::ceil(vLow / kSpacing) * kSpacing; v <= vHigh; v += kSpacing)
      cr.lines.push_back({ToClipper(c * (uLow - v), c * (uLow + v)), ToClipper(c * (uHigh - v), c * (uHigh + v))});
    out.push_back(std::move(cr));
  }
  return out;
}

// Every room's lines clipped by its outline; the pieces made.
size_t ClipperHatch(const std::vector<ClipperRoom>& rooms) {
  size_t pieces = 0;
  ClipperLib::Clipper clipper;
  ClipperLib::PolyTree tree;
  ClipperLib::Paths open;
  for (const ClipperRoom& r : rooms) {
    clipper.Clear();
    clipper.AddPaths(r.lines, ClipperLib::ptSubject, false);
    clipper.AddPaths(r.outline, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    ClipperLib::OpenPathsFromPolyTree(tree, open);
    pieces += open.size();
  }
  return pieces;
}

void BM_ClipperHatchLines(benchmark::State& state) {
  const std::vector<ClipperRoom> rooms = ClipperRooms(TheScene().rooms);
  size_t n = 0;
  for (auto _ : state) n = ClipperHatch(rooms);
  state.counters["lines"] = static_cast<double>(n);
}
BENCHMARK(BM_ClipperHatchLines)->Unit(benchmark::kMillisecond);

void BM_HatchVersusClipper(benchmark::State& state) {
  Scene& scene = TheScene();
  const std::vector<ClipperRoom> rooms = ClipperRooms(scene.rooms);
  std::vector<double> ratios;
  for (auto _ : state) {
    double ours = 0, theirs = 0;
    if (ratios.size() % 2 == 0) {
      ours = tirk::bench::SecondsPerRun([&] { return scene.Hatch(); }, 0.2);
      theirs = tirk::bench::SecondsPerRun([&] { return ClipperHatch(rooms); }, 0.2);
    } else {
      theirs = tirk::bench::SecondsPerRun([&] { return ClipperHatch(rooms); }, 0.2);
      ours = tirk::bench::SecondsPerRun([&] { return scene.Hatch(); }, 0.2);
    }
    ratios.push_back(ours / theirs);
  }
  state.counters["bench_hatch_clipper_ratio"] = tirk::bench::MiddleRatio(ratios);
  state.counters["lines"] = static_cast<double>(scene.Hatch());
  state.counters["clipper_lines"] = static_cast<double>(ClipperHatch(rooms));
}
BENCHMARK(BM_HatchVersusClipper)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
