// Building the real-time scene of 10,000 walls (100 zig-zag runs of 100
// walls entered through the wall input) through the render visitor into a
// sink that only counts, against triangulating the same faces alone (one
// triangulator run per face list, no visitor, no output). The scene build
// should take at most twice the triangulation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/common/BenchWallModel.h"
#include "geom/GeomKernel.h"
#include "geom/OTriangle.h"
#include "graphics/TriangleOutput.h"
#include "graphics/VisitorRender.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "kernel/wall_input.h"
#include "model/AoWand.h"
#include "graphics/ScreenGeomServices.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

namespace {

using namespace tirk::bench;

constexpr int kRuns = 100;
constexpr int kWallsPerRun = 100;

struct CountingSink : FaceSink {
  void SetColor(double, double, double, double, double) override {}
  void SetTexture(int32_t, int32_t, const Punkt3D&) override {}
  void SetBothSides(int32_t) override {}
  void DrawTriangle(int32_t, const Punkt3D[3], const Punkt3D[3]) override { ++triangles; }
  int64_t triangles = 0;
};

void BuildWalls() {
  StartWallModel(256u << 20);
  InstallScreenGeomServices();
  for (int run = 0; run < kRuns; ++run) {
    WANDINIT();
    WANDPARAM();
    int32_t current = 0, figures = 0;
    const double y0 = run * 10.0;
    NEWPKT(0.0, y0, 0.0, current);
    for (int i = 1; i <= kWallsPerRun; ++i) {
      int32_t p = 0;
      NEWPKT(2.0 * i, y0 + (i % 2) * 2.0, 0.0, p);
      PKTREF(current);
      const int32_t points[2] = {current, p};
      figures = LISPUSH(figures, Records().putFig(1, 5, 1, points, 2));
      current = p;
      int32_t error = 0;
      WANDSEGNEU(figures, current, 1, error);
    }
    WANDENDE();
  }
}

// Every wall's face lists, as the visitor would hand them on.
struct WallFaces {
  int32_t faces[Ao::Wand::kLists];
  int32_t openings;
};
std::vector<WallFaces> Walls() {
  std::vector<WallFaces> walls;
  for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
    ObjRef ref(obj, 0);
    if (!ref.IsWand() || ref.activity <= 0) continue;
    Ao::Wand w;
    w.Load(&ref);
    WallFaces f{};
    std::copy(w.faces, w.faces + Ao::Wand::kLists, f.faces);
    f.openings = w.attachedList;
    walls.push_back(f);
  }
  return walls;
}

void BM_SceneBuild(benchmark::State& state) {
  BuildWalls();
  CountingSink sink;
  for (auto _ : state) {
    VisitorRender visitor(sink);
    visitor.VisitList(GETOBJLIS(), 0);
  }
  state.counters["triangles"] = static_cast<double>(sink.triangles) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kRuns * kWallsPerRun);
  SetGeomKernel(nullptr);
}
BENCHMARK(BM_SceneBuild)->Unit(benchmark::kMillisecond);

void BM_TriangulateFacesAlone(benchmark::State& state) {
  BuildWalls();
  const std::vector<WallFaces> walls = Walls();
  GeomKernel& k = GetGeomKernel();
  int64_t records = 0;
  for (auto _ : state) {
    for (const WallFaces& w : walls) {
      for (int32_t list : w.faces) {
        otrEngine.Begin(nullptr, -1);
        otrEngine.otrAddNormals(list);
        int32_t cursor = list, obj = 0;
        while (k.MemListNext(cursor, obj) != 0) {
          FlaecheFields face;
          if (!k.GETFLCH2(obj, face) || face.ifltyp < 0) continue;
          Punkt3D normal;
          int32_t count = 0;
          if (otrEngine.otrTriangulateFlaeche(face, w.openings, normal, count) == 1) records += count;
        }
      }
    }
  }
  benchmark::DoNotOptimize(records);
  state.counters["walls"] = static_cast<double>(walls.size());
  state.SetItemsProcessed(state.iterations() * kRuns * kWallsPerRun);
  SetGeomKernel(nullptr);
}
BENCHMARK(BM_TriangulateFacesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
