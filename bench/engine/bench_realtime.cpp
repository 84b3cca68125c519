// Frame time of the real-time view: a 200,000-triangle scene drawn at
// 1600 x 1000 through the exported interface into an offscreen context on
// whatever OpenGL the machine has (Mesa's software renderer here). The
// counter "fps" is frames per second, "load" the machine's load average
// over the last minute when the run ended: on the software renderer the
// frame rate falls steeply with the load of a shared machine ("all_threads_ms",
// the processor time of all threads a frame, much less so). The frame is
// measured with the engine's defaults (clusters drawn from client memory)
// and with vertex buffers switched on (each distinct vertex stored once,
// drawn through indices); the camera stands still, as while the view is
// looked at, except in BM_RealtimeFrameMoving, where it turns a little
// every frame. The context is made as the program makes its first one,
// after tirk_prepare_opengl (the raster threads of Mesa's software
// renderer); a run with LP_NUM_THREADS set keeps the number given. Each
// still frame's colour and depth are printed once as a digest, and those
// of three frames of the turning camera: a change that only makes the
// frame faster leaves them as they were.

#include "engine/GlContextFixture.h"

#include "APIs/TirkAPI.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kColumns = 500;
constexpr int kRows = 200;  // 500 x 200 cells of two triangles: 200,000

// A rolling landscape in front of the camera, one object id per row, in a
// few colours (several clusters) with face normals left to the engine.
void buildScene() {
  tirk_set_triangle_count_limit(1000000);
  const float colours[3][3] = {{0.8f, 0.3f, 0.2f}, {0.2f, 0.6f, 0.3f}, {0.3f, 0.4f, 0.9f}};
  const double tex[6] = {0, 0, 1, 0, 1, 1};
  auto height = [](double x, double y) { return 1.5 * std::sin(x * 0.21) * std::cos(y * 0.17); };
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const double x0 = -25 + c * 0.1, x1 = x0 + 0.1;
      const double y0 = 2 + r * 0.25, y1 = y0 + 0.25;
      const double a[3] = {x0, y0, height(x0, y0)}, b[3] = {x1, y0, height(x1, y0)};
      const double d[3] = {x1, y1, height(x1, y1)}, e[3] = {x0, y1, height(x0, y1)};
      const double t1[9] = {a[0], a[1], a[2], b[0], b[1], b[2], d[0], d[1], d[2]};
      const double t2[9] = {a[0], a[1], a[2], d[0], d[1], d[2], e[0], e[1], e[2]};
      const float* rgb = colours[(r + c / 50) % 3];
      tirk_add_triangle(r, t1, nullptr, tex, rgb, 0.0f, nullptr, 0x22);
      tirk_add_triangle(r, t2, nullptr, tex, rgb, 0.0f, nullptr, 0x22);
    }
  }
}

// The same landscape with smooth corner normals and texture coordinates
// that follow the position, as a modelled terrain has them: each inner
// corner is shared by six triangles.
void buildSmoothScene() {
  tirk_set_triangle_count_limit(1000000);
  const float rgb[3] = {0.4f, 0.6f, 0.3f};
  auto height = [](double x, double y) { return 1.5 * std::sin(x * 0.21) * std::cos(y * 0.17); };
  auto corner = [&](double x, double y, double* p, double* n, double* t) {
    p[0] = x, p[1] = y, p[2] = height(x, y);
    const double dx = 1.5 * 0.21 * std::cos(x * 0.21) * std::cos(y * 0.17);
    const double dy = -1.5 * 0.17 * std::sin(x * 0.21) * std::sin(y * 0.17);
    const double l = std::sqrt(dx * dx + dy * dy + 1);
    n[0] = -dx / l, n[1] = -dy / l, n[2] = 1 / l;
    t[0] = x * 0.1, t[1] = y * 0.1;
  };
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const double x0 = -25 + c * 0.1, x1 = x0 + 0.1;
      const double y0 = 2 + r * 0.25, y1 = y0 + 0.25;
      double p[4][3], n[4][3], t[4][2];
      corner(x0, y0, p[0], n[0], t[0]);
      corner(x1, y0, p[1], n[1], t[1]);
      corner(x1, y1, p[2], n[2], t[2]);
      corner(x0, y1, p[3], n[3], t[3]);
      static const int kHalves[2][3] = {{0, 1, 2}, {0, 2, 3}};
      for (const auto& k : kHalves) {
        double tp[9], tn[9], tt[6];
        for (int i = 0; i < 3; ++i) {
          for (int j = 0; j < 3; ++j) tp[3 * i + j] = p[k[i]][j], tn[3 * i + j] = n[k[i]][j];
          tt[2 * i] = t[k[i]][0], tt[2 * i + 1] = t[k[i]][1];
        }
        tirk_add_triangle(r, tp, tn, tt, rgb, 0.0f, nullptr, 0x22);
      }
    }
  }
}

enum class Scene { none, faceted, smooth };

// A digest (FNV-1a) of the last frame's colour and depth as read back, so
// that a change meant only to make the frame faster can be shown to leave
// the picture as it was.
uint64_t frameDigest() {
  std::vector<uint8_t> colour(static_cast<size_t>(kWidth) * kHeight * 4);
  std::vector<uint32_t> depth(static_cast<size_t>(kWidth) * kHeight);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
  glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth.data());
  uint64_t h = 1469598103934665603ull;
  const auto add = [&h](const void* data, size_t bytes) {
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  add(colour.data(), colour.size());
  add(depth.data(), depth.size() * sizeof(uint32_t));
  return h;
}

double processSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void realtimeFrame(benchmark::State& state, Scene scene, bool vertexBuffers, bool moving = false) {
  static Scene built = Scene::none;
  static std::unique_ptr<vexatest::GlContext> context;
  if (!context) {
    // The program's own start-up before its first context.
    const int rasterThreads = tirk_prepare_opengl();
    context = std::make_unique<vexatest::GlContext>(kWidth, kHeight);
    if (!context->valid()) {
      state.SkipWithError(("no OpenGL context: " + context->error()).c_str());
      return;
    }
    tirk_init();
    tirk_create_dataset();
    tirk_set_viewport(0, 0, kWidth, kHeight);
    tirk_set_camera(0, -8, 6, 0, 20, 0, 0, 0, 1);
    tirk_perspective_projection(-0.8, 0.8, -0.5, 0.5, 0.5, 500);
    tirk_background(0.6f, 0.7f, 0.9f);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("renderer: %s, raster threads %s (%s)\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                threads ? threads : "the driver's choice", rasterThreads > 0 ? "the program's" : "not set by the program");
  }
  if (built != scene) {
    tirk_clear_scene();
    if (scene == Scene::faceted)
      buildScene();
    else
      buildSmoothScene();
    built = scene;
  }
  dadozur::runtimeInstance->settings.useVertexBufferObjects = vertexBuffers;
  const double before = processSeconds();
  int frame = 0;
  for (auto _ : state) {
    // (a camera turning a little every frame, or one that does not move)
    const double turn = moving ? 0.001 * (++frame % 100) : 0.0;
    tirk_set_camera(0, -8, 6, 20 * std::sin(turn), 28 * std::cos(turn) - 8, 0, 0, 0, 1);
    tirk_render_begin(true);
    tirk_render();
    tirk_render_end(false);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Processor time of every thread (ours and the renderer's) a frame: on a
  // busy machine a steadier measure of the work than the frame rate.
  if (state.iterations() > 0)
    state.counters["all_threads_ms"] = 1000.0 * (processSeconds() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 2 * kColumns * kRows);
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) state.counters["load"] = load[0];
  // (the still camera's frame; for a moving camera, whose last frame
  // depends on the number of iterations, three frames of given turns, each
  // drawn once after a frame of another view)
  static std::set<std::string> shown;
  const std::string name = std::string(scene == Scene::faceted ? "faceted" : "smooth") +
                           (vertexBuffers ? ", vertex buffers" : ", client memory");
  if (state.iterations() == 0 || !shown.insert(name + (moving ? " moving" : "")).second) return;
  if (!moving) {
    std::printf("still frame (%s): digest %016llx\n", name.c_str(), static_cast<unsigned long long>(frameDigest()));
    return;
  }
  uint64_t digest = 0;
  for (const double turn : {0.017, 0.05, 0.093}) {
    tirk_set_camera(0, -8, 6, 20 * std::sin(turn), 28 * std::cos(turn) - 8, 0, 0, 0, 1);
    tirk_render_begin(true);
    tirk_render();
    tirk_render_end(false);
    glFinish();
    digest = digest * 1099511628211ull ^ frameDigest();
  }
  std::printf("moving frames (%s): digest %016llx\n", name.c_str(), static_cast<unsigned long long>(digest));
}
// Face normals of their own (the engine's) and texture coordinates per
// triangle: no two triangles share a corner.
void BM_RealtimeFrame(benchmark::State& state) { realtimeFrame(state, Scene::faceted, false); }
void BM_RealtimeFrameVertexBuffers(benchmark::State& state) { realtimeFrame(state, Scene::faceted, true); }
// The faceted landscape while the camera turns: every frame has a view of
// its own (the renderer is given every triangle in view).
void BM_RealtimeFrameMoving(benchmark::State& state) { realtimeFrame(state, Scene::faceted, false, true); }
void BM_RealtimeFrameSmooth(benchmark::State& state) { realtimeFrame(state, Scene::smooth, false); }
void BM_RealtimeFrameSmoothVertexBuffers(benchmark::State& state) { realtimeFrame(state, Scene::smooth, true); }
BENCHMARK(BM_RealtimeFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RealtimeFrameVertexBuffers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RealtimeFrameMoving)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RealtimeFrameSmooth)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RealtimeFrameSmoothVertexBuffers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
