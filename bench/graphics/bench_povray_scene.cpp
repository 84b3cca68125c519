// Writing the POV-Ray scene of 10,000 walls (100 zig-zag runs of 100 walls
// entered through the wall input) against triangulating the same faces
// alone (one triangulator run per face list, no visitor, no output). The
// scene should take at most 1.5 times the triangulation (counter "ratio"
// of BM_PovSceneOverTriangulation), and its size grow linearly with the
// walls (counter "bytes_per_wall" of BM_PovScene for 25 to 100 runs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/PathTable.h"
#include "bench/common/BenchRatios.h"
#include "bench/common/BenchStores.h"
#include "bench/common/BenchZigZagWalls.h"
#include "geom/GeomKernel.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/RasterCanvas.h"
#include "graphics/pov/VisitorPov.h"
#include "platform/folders.h"

namespace {

using namespace tirk::bench;

constexpr int kWallsPerRun = 100;

// The scene writer's view: the whole raster in the top view.
struct Scene {
  Scene() {
    canvas.Clear(0xFFFFFF);
    output.AttachDC(&canvas);
    output.SetDeviceSize(400, 400);
    output.SetWindow(Box(0, 0, 210, 1010));
    previous = GetPfad(13);
    SetPfad(13, folder);
  }
  ~Scene() {
    SetPfad(13, previous);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // One scene written; its size in bytes.
  int64_t Write() {
    VisitorPov visitor;
    if (visitor.WriteScene(output) != 1) return -1;
    std::error_code ignored;
    return static_cast<int64_t>(std::filesystem::file_size(visitor.scenePath, ignored));
  }
  // In memory where the system has a folder there: the writer is measured,
  // not the disk.
  std::string folder = [] {
    std::error_code ignored;
    const std::string base =
        std::filesystem::is_directory("/dev/shm", ignored) ? std::string("/dev/shm") : tirk::platform::PrivateTempFolder();
    std::string f = base + "/bench_povray_scene.XXXXXX";
    return ::mkdtemp(f.data()) != nullptr ? f : BenchRunDir();
  }();
  std::string previous;
  RasterCanvas canvas{400, 400};
  OrvEingabeGO output;
};

void BM_PovScene(benchmark::State& state) {
  const int runs = static_cast<int>(state.range(0));
  BuildZigZagWalls(runs, kWallsPerRun);
  Scene scene;
  int64_t bytes = 0;
  for (auto _ : state) bytes = scene.Write();
  state.counters["bytes_per_wall"] = static_cast<double>(bytes) / (runs * kWallsPerRun);
  state.SetItemsProcessed(state.iterations() * runs * kWallsPerRun);
  SetGeomKernel(nullptr);
}
BENCHMARK(BM_PovScene)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_TriangulateFacesAlone(benchmark::State& state) {
  BuildZigZagWalls(100, kWallsPerRun);
  const std::vector<WallFaces> walls = WallFaceLists();
  int64_t records = 0;
  for (auto _ : state) records = TriangulateFacesAlone(walls);
  benchmark::DoNotOptimize(records);
  state.SetItemsProcessed(state.iterations() * 100 * kWallsPerRun);
  SetGeomKernel(nullptr);
}
BENCHMARK(BM_TriangulateFacesAlone)->Unit(benchmark::kMillisecond);

// Both sides timed in turns on the same 10,000 walls, in processor time.
void BM_PovSceneOverTriangulation(benchmark::State& state) {
  BuildZigZagWalls(100, kWallsPerRun);
  const std::vector<WallFaces> walls = WallFaceLists();
  Scene scene;
  // The fastest of a dozen runs of each side, taken in turns: the machine's
  // other work only ever adds to a run.
  double ours = 1e9, alone = 1e9;
  for (auto _ : state) {
    for (int i = 0; i < 12; ++i) {
      ours = std::min(ours, SecondsPerRun([&] { return scene.Write(); }, 0.0));
      alone = std::min(alone, SecondsPerRun([&] { return TriangulateFacesAlone(walls); }, 0.0));
    }
  }
  state.counters["scene_ms"] = ours * 1e3;
  state.counters["triangulation_ms"] = alone * 1e3;
  state.counters["ratio"] = ours / alone;
  SetGeomKernel(nullptr);
}
BENCHMARK(BM_PovSceneOverTriangulation)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
