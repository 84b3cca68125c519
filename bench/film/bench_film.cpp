// Frames per second of a film of the sample house at 640 x 400 through the
// real-time view on whatever OpenGL the machine has (Mesa's software
// renderer here): the whole production (frames rendered, packed and written
// into an uncompressed AVI) against the view's own frames of the same
// cameras. The counter "fps" is frames per second; the production's goal
// is at least 0.9 times the view's rate.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/PathTable.h"
#include "app/gui/GlOverlay.h"
#include "bench/common/BenchKernelDrawing.h"
#include "bench/common/BenchModelRecords.h"
#include "commands/film/OglFilmProduction.h"
#include "engine/GlContextFixture.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/RealtimeView.h"
#include "graphics/realtime/Ogl3D.h"
#include "graphics/realtime/OglFilm.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "graphics/ScreenGeomServices.h"
#include "model/film/FilmPfad.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "tests/commands/film/QuietFilmHost.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

class Pbuffer : public GlContextSurface {
 public:
  explicit Pbuffer(vexatest::GlContext& context) : m_context(context) {}
  bool MakeCurrent() override { return m_context.makeCurrent(); }
  void SwapBuffers() override {}
  bool ClientSize(int32_t& width, int32_t& height) override {
    width = kWidth;
    height = kHeight;
    return true;
  }

 private:
  vexatest::GlContext& m_context;
};

// The sample house in the view's built scene, a walk past it and the film's
// parameters; once for the process.
struct Scene {
  vexatest::GlContext context{kWidth, kHeight};
  Pbuffer surface{context};
  Ogl3D view;
  ParamTable table;
  FilmPfad path;
  std::string folder;
  int32_t frames = 0;
  double density = 0;
  bool ready = false;

  Scene() {
    using namespace tirk::bench;
    static const KernelDrawingBench bench{StartModelRecords, {0, 1, 5, 3, 2, 4}, "tirk_bench_film_"};
    EmptyDrawing(bench);
    ResetDrawingDocument();
    if (!context.valid() || !OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d")) return;
    InstallScreenGeomServices();
    InstallModelDrawOps();
    RegisterParameters();
    CreateDocParameters(table);
    SetCurrentParamTable(&table);
    view.Attach(&surface);
    SetCurrentRealtimeView(&view);
    if (view.BuildScene() != 1) return;
    Ogl_Film measure(nullptr, 1, 1);
    measure.ComputeExtent(GETOBJLIS());
    const double* e = measure.extent;
    const double cx = (e[0] + e[1]) / 2, cy = (e[2] + e[3]) / 2, span = std::max(e[1] - e[0], e[3] - e[2]);
    path.count = 1;
    PfadElement& el = path.elements[0];
    el.key = PfadGeometrie{1, {cx - span, cy - 1.5 * span, 1.7}, {cx + span, cy - 1.5 * span, 1.7}, {}};
    el.angle[0] = el.angle[1] = 1.0;
    el.distance[0] = el.distance[1] = 0.5;
    path.BuildStraight(0, 0);
    el.straight.target = PfadGeometrie{1, {cx, cy, 1.7}, {cx, cy, 1.7}, {}};
    // 25 frames a second walking the path in one second: 26 frames.
    SetParInt(5143, kWidth);
    SetParInt(5144, kHeight);
    SetParInt(5589, 25);
    SetParInt(5592, 2);
    SetParInt(5593, 1);
    SetParInt(5785, 1);
    FindParameter(5590)->SetDouble(2 * span);
    density = 25 / (2 * span);
    frames = path.CountFrames(2, density);
    folder = tirk::bench::BenchRunDir() + "/film";
    std::filesystem::create_directory(folder);
    SetPfad(46, folder);
    ready = frames > 1;
  }
  ~Scene() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// The view's frames of the film's cameras, drawn into the buffer; their count.
int64_t ViewFrames(Scene& s, Ogl_Film& film, std::vector<uint8_t>& buffer) {
  int64_t frames = 0;
  s.path.WalkFrames(2, s.density, [&](const FilmFrame& f) {
    const double eye[3] = {f.eye.x, f.eye.y, f.eye.z};
    const double target[3] = {f.target.x, f.target.y, f.target.z};
    const double up[3] = {f.up.x, f.up.y, f.up.z};
    film.RenderFrame(eye, target, up, f.angle, f.distance);
    benchmark::DoNotOptimize(buffer.data());
    ++frames;
  });
  return frames;
}

void BM_FilmFramesOfTheView(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) {
    state.SkipWithError("no GL context or no sample house");
    return;
  }
  std::vector<uint8_t> buffer(static_cast<std::size_t>(kWidth) * kHeight * 4);
  Ogl_Film film(buffer.data(), kWidth, kHeight);
  int64_t frames = 0;
  for (auto _ : state) frames += ViewFrames(s, film, buffer);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FilmFramesOfTheView)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilmProduction(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) {
    state.SkipWithError("no GL context or no sample house");
    return;
  }
  QuietFilmHost host;
  int64_t frames = 0;
  for (auto _ : state) {
    FindParameter(5597)->SetText("bench");
    if (MakeOglFilm(s.path, s.view, host) != 0) {
      state.SkipWithError("the film was not made");
      return;
    }
    frames += s.frames;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FilmProduction)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both timed in turns, in wall time (the software renderer draws on threads
// of its own), the fastest of twenty films and twenty walks of the view: the
// machine's other work only ever adds to a run. The counter "ratio" is the
// production's frame rate over the view's.
void BM_FilmProductionOverView(benchmark::State& state) {
  constexpr int kRuns = 20;
  Scene& s = TheScene();
  if (!s.ready) {
    state.SkipWithError("no GL context or no sample house");
    return;
  }
  QuietFilmHost host;
  std::vector<uint8_t> buffer(static_cast<std::size_t>(kWidth) * kHeight * 4);
  Ogl_Film film(buffer.data(), kWidth, kHeight);
  double view = 1e9, production = 1e9;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      const int64_t frames = ViewFrames(s, film, buffer);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      view = std::min(view, seconds / static_cast<double>(std::max<int64_t>(frames, 1)));
      FindParameter(5597)->SetText("bench");
      t0 = std::chrono::steady_clock::now();
      if (MakeOglFilm(s.path, s.view, host) != 0) {
        state.SkipWithError("the film was not made");
        return;
      }
      const double made = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      production = std::min(production, made / s.frames);
    }
  }
  state.counters["view_fps"] = 1 / view;
  state.counters["production_fps"] = 1 / production;
  state.counters["ratio"] = view / production;
}
BENCHMARK(BM_FilmProductionOverView)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
