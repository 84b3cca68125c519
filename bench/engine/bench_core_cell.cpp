// Geometry store: building a cell of 1,000,000 triangles, ordering its
// transparent triangles for a frame, and saving it as a scene-file element
// with its payload files.

#include "Core/CoreCell.h"
#include "File/FileManager.h"
#include "File/TempFolder.h"
#include "Scene/RenderState.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using namespace dadozur;

namespace {

constexpr int kTriangles = 1000000;

// Small triangles of random orientation in a 100-unit cube; every 50th is
// half transparent; 16 culling modes give 16 clusters.
struct Input {
  std::vector<CoreTriangleF> triangles;
  std::vector<CoreTriangleClusterProperties> properties;

  Input() {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> pos(0.0f, 100.0f), off(-1.0f, 1.0f);
    triangles.reserve(kTriangles);
    for (int i = 0; i < kTriangles; ++i) {
      const Vec3f p(pos(random), pos(random), pos(random));
      const float alpha = i % 50 == 0 ? 0.5f : 1.0f;
      triangles.emplace_back(i / 4, p, p + Vec3f(off(random), off(random), off(random)),
                             p + Vec3f(off(random), off(random), off(random)), Color4f(0.5f, 0.5f, 0.5f, alpha));
    }
    for (int r = 1; r <= 4; ++r)
      for (int l = 1; l <= 4; ++l) properties.emplace_back(nullptr, CullingMode(r | (l << 4)));
  }
};

const Input& input() {
  static const Input in;
  return in;
}

void fill(CoreCell& cell) {
  const Input& in = input();
  for (int i = 0; i < kTriangles; ++i)
    cell.addTriangle(in.properties[static_cast<size_t>(i) % in.properties.size()],
                     in.triangles[static_cast<size_t>(i)]);
}

void BM_BuildCell(benchmark::State& state) {
  input();
  for (auto _ : state) {
    Pointer<CoreCell> cell(new CoreCell(nullptr));
    fill(*cell);
    benchmark::DoNotOptimize(cell.get());
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_BuildCell)->Unit(benchmark::kMillisecond);

// A new order after every change: the ordering tree is rebuilt (or given up)
// and traversed from the eye.
void BM_OrderTransparent(benchmark::State& state) {
  Pointer<CoreCell> cell(new CoreCell(nullptr));
  fill(*cell);
  RenderState frame;
  frame.eye[0] = frame.eye[1] = frame.eye[2] = 150.0;
  const bool tree = state.range(0) != 0;
  for (auto _ : state) {
    cell->trianglesF.orderTreeWanted = tree;
    cell->trianglesF.transparentChanged = true;
    cell->trianglesF.sortTransparent(frame);
    benchmark::DoNotOptimize(cell->trianglesF.drawOrder.data());
  }
  state.counters["transparent"] = cell->trianglesF.getTransparentCount();
  state.counters["drawn"] = static_cast<double>(cell->trianglesF.drawOrder.size());
}
BENCHMARK(BM_OrderTransparent)->Arg(1)->Arg(0)->ArgName("tree")->Unit(benchmark::kMillisecond);

// Every frame after the first: the tree stays and is only traversed again.
void BM_OrderTransparentNextFrame(benchmark::State& state) {
  Pointer<CoreCell> cell(new CoreCell(nullptr));
  fill(*cell);
  RenderState frame;
  frame.eye[0] = frame.eye[1] = frame.eye[2] = 150.0;
  cell->trianglesF.sortTransparent(frame);
  for (auto _ : state) {
    frame.eye[0] += 0.001;
    cell->trianglesF.sortTransparent(frame);
    benchmark::DoNotOptimize(cell->trianglesF.drawOrder.data());
  }
}
BENCHMARK(BM_OrderTransparentNextFrame)->Unit(benchmark::kMillisecond);

// The "corecell" element and one payload file per cluster plus the
// transparent payload, into a fresh scene folder.
void BM_SaveCell(benchmark::State& state) {
  Pointer<CoreCell> cell(new CoreCell(nullptr));
  fill(*cell);
  const String folder = makeTempFolder();
  FileSystemFileManager manager(folder);
  int64_t bytes = 0;
  for (auto _ : state) {
    File scene(manager.getPath("scene.xml").c_str(), 2);
    SaveContext context;
    context.file = &scene;
    context.fileManager = &manager;
    cell->save(context);
    scene.close();
    bytes = 0;
    for (int c = 0; c < cell->trianglesF.getClusterCount(); ++c)
      bytes += 8 + int64_t(cell->trianglesF.getCluster(c).getPrimitiveCount()) * 180;
    bytes += 4 + int64_t(cell->trianglesF.getTransparentCount()) * 196;
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  deletePath(folder);
}
BENCHMARK(BM_SaveCell)->Unit(benchmark::kMillisecond);

}  // namespace
