// OTriangle on a wall with 50 openings and on a 10,000-vertex curved mesh,
// each beside GLU's tessellator on the same outlines (plain gluTess calls on
// one tessellator kept for the whole benchmark, no normals, no snapping, no
// reading of the model). The curved mesh is a drawing of the program's own
// kernel (points, lines and curved faces) read through the geometry
// services the program installs; the wall with its openings is the tests'
// stand-in model.
//
// OTriangle's run is more than the triangulation: it reads the faces and
// their points from the kernel, computes the vertex normals and registers
// the vertices, then triangulates. "tri_ratio_to_glu" compares the same work
// alone: the triangulation as OTriangle does it (a convex outline as a fan,
// everything else through TessPoly) on the outlines GLU gets, and
// "rest_share" is the part of OTriangle's time spent outside it.
// "reads_ratio_to_glu" (on the program's kernel) is the time of the kernel
// reads OTriangle's run makes (the face list, the faces' records, their
// corners with tags and positions), alone, over GLU's.
//
// "ratio_to_glu" is OTriangle's time over GLU's, measured in the same
// process: rounds of a batch of OTriangle runs followed by a batch of GLU
// runs, each batch long enough to outlast the timer's resolution, and the
// median of the rounds' ratios, so that load from other processes that
// slows one round cancels out within it. "ratio_min" and "ratio_max" show the
// spread of the rounds.

#include "tests/geom/OtrSampleModels.h"
#include "tests/model/KernelCylinderMesh.h"

#include "bench/common/BenchHeap.h"
#include "bench/common/BenchKernelDrawing.h"
#include "bench/common/BenchModelRecords.h"
#include "model/ModelGeomServices.h"
#include "geom/OTriangle.h"
#include "geom/TessPoly.h"
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using otr_sample::Model;
using otr_sample::Outline;
using otr_sample::Polygon;

int64_t RunOTriangle(Model& m) {
  int64_t triangles = 0;
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(m.faceList);
  for (size_t i = 0; i < m.faces.size(); ++i) {
    FlaecheFields f;
    GetGeomKernel().GETFLCH2(m.faces[i], f);
    Punkt3D normal;
    int32_t records = 0;
    if (otrEngine.otrTriangulateFlaeche(f, m.openingLists[i], normal, records))
      triangles += records / 3;
  }
  return triangles;
}

// A digest of one run's results: the vertices and normals of the normals
// pass, then every face's answer, normal, records and the records' vertices
// and normals (FNV-1a over their bytes), so that a change to the engine can
// be checked to give the same output.
struct Digest {
  uint64_t h = 1469598103934665603ULL;
  void Add(const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  }
  void Add(const Punkt3D& p) { Add(&p, sizeof p); }
  void Add(int32_t v) { Add(&v, sizeof v); }
};

std::string RunDigest(Model& m) {
  Digest d;
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(m.faceList);
  d.Add(otrVertexCount);
  for (int32_t i = 0; i < otrVertexCount; ++i) {
    d.Add(otrVertex[i]);
    d.Add(otrNormal[i]);
  }
  for (size_t i = 0; i < m.faces.size(); ++i) {
    FlaecheFields f;
    GetGeomKernel().GETFLCH2(m.faces[i], f);
    Punkt3D normal;
    int32_t records = 0;
    d.Add(otrEngine.otrTriangulateFlaeche(f, m.openingLists[i], normal, records));
    d.Add(normal);
    d.Add(records);
    for (int32_t r = 0; r < records && r < kOtrMaxRecords; ++r) {
      d.Add(otrRecord[r].flag);
      d.Add(otrRecord[r].index);
      d.Add(OtrRecordVertex(r));
      d.Add(OtrRecordNormal(r));
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "digest=%016llx", static_cast<unsigned long long>(d.h));
  return text;
}

// The kernel's reads alone, as OTriangle's run makes them: the face list,
// every face's record and its corners with their tags and positions for the
// normals pass, and every face's record again for its triangulation. What
// they cost is a floor for the run that OTriangle's own work sits on.
int64_t RunKernelReads(const Model& m) {
  static int32_t points[kOtrOutlineCapacity], tags[kOtrOutlineCapacity];
  static Punkt3D positions[kOtrOutlineCapacity];
  GeomKernel& k = GetGeomKernel();
  int64_t sum = 0;
  int32_t cursor = m.faceList, obj = 0;
  for (;;) {
    FlaecheFields f;
    const int32_t active = k.NextActiveFace(cursor, obj, f);
    if (active < 0) break;
    if (active == 0) continue;
    const int32_t n = k.OutlineCorners(f.ifglis, 0, points, tags, positions, kOtrOutlineCapacity);
    if (n > 0) sum += n + tags[n - 1];
  }
  for (const int32_t face : m.faces) {
    FlaecheFields f;
    k.GETFLCH2(face, f);
    sum += f.ifglis;
  }
  return sum;
}

// The outlines of the model as OTriangle hands them to its triangulation:
// the vertices in one array, every contour a run of records.
struct TriangulationInput {
  std::vector<Punkt3D> vertices;
  struct Face {
    std::vector<TessRecord> records;
    Punkt3D normal;
    bool single = false;  // one contour (a fan candidate)
  };
  std::vector<Face> faces;
};

TriangulationInput ToTriangulation(const Model& m) {
  TriangulationInput in;
  for (const Polygon& poly : m.polygons) {
    TriangulationInput::Face f;
    f.normal = poly.normal;
    f.single = poly.contours.size() == 1;
    for (const Outline& o : poly.contours) {
      for (const Punkt3D& p : o) {
        f.records.push_back({1, static_cast<int32_t>(in.vertices.size())});
        in.vertices.push_back(p);
      }
      f.records.back().flag = 0;
    }
    in.faces.push_back(std::move(f));
  }
  return in;
}

// The triangulation step alone: a convex single outline of up to
// TessPoly::kFanMax corners as a fan, every other outline through TessPoly.
// points starts with the model's vertices and has room behind them.
int64_t RunTriangulation(const TriangulationInput& in, std::vector<Punkt3D>& points,
                         std::vector<Punkt3D>& normals, std::vector<TessRecord>& records,
                         std::vector<int32_t>& contour) {
  int64_t triangles = 0;
  for (const TriangulationInput::Face& f : in.faces) {
    const auto n = static_cast<int32_t>(f.records.size());
    if (f.single && n > 3 && n <= TessPoly::kFanMax) {
      contour.clear();
      for (const TessRecord& r : f.records) contour.push_back(r.index);
      const double norm[3] = {f.normal.x, f.normal.y, f.normal.z};
      if (TessPoly::ShapeInRange(in.vertices.data(), contour.data(), n, norm) == TessPoly::Shape::kFan) {
        triangles += n - 2;
        continue;
      }
    }
    if (n == 3) {
      ++triangles;
      continue;
    }
    // Crossings append points after the model's own, which stay as they are.
    std::copy(f.records.begin(), f.records.end(), records.begin());
    auto pointCount = static_cast<int32_t>(in.vertices.size());
    int32_t recordCount = n;
    const char* error = nullptr;
    TessPoly::Tessellate(records.data(), static_cast<int32_t>(records.size()), recordCount, points.data(),
                         static_cast<int32_t>(points.size()), pointCount, f.normal, normals.data(), error);
    if (!error) triangles += recordCount / 3;
  }
  return triangles;
}

struct GluCount {
  GLenum type = 0;
  int64_t inPrimitive = 0;
  int64_t triangles = 0;
};

void GLAPIENTRY OnBegin(GLenum type, void* data) {
  auto* c = static_cast<GluCount*>(data);
  c->type = type;
  c->inPrimitive = 0;
}
void GLAPIENTRY OnVertex(void*, void* data) { ++static_cast<GluCount*>(data)->inPrimitive; }
void GLAPIENTRY OnEnd(void* data) {
  auto* c = static_cast<GluCount*>(data);
  c->triangles += c->type == GL_TRIANGLES ? c->inPrimitive / 3
                                          : (c->inPrimitive > 2 ? c->inPrimitive - 2 : 0);
}
void GLAPIENTRY OnCombine(double*, void* src[4], float*, void** out, void*) { *out = src[0]; }

struct Glu {
  Glu() {
    tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&OnEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
  }
  ~Glu() { gluDeleteTess(tess); }
  Glu(const Glu&) = delete;
  Glu& operator=(const Glu&) = delete;

  int64_t Run(const Model& m) {
    GluCount count;
    for (const Polygon& poly : m.polygons) {
      gluTessNormal(tess, poly.normal.x, poly.normal.y, poly.normal.z);
      gluTessBeginPolygon(tess, &count);
      for (const Outline& o : poly.contours) {
        gluTessBeginContour(tess);
        for (const Punkt3D& p : o) {
          double c[3] = {p.x, p.y, p.z};
          gluTessVertex(tess, c, const_cast<Punkt3D*>(&p));
        }
        gluTessEndContour(tess);
      }
      gluTessEndPolygon(tess);
    }
    return count.triangles;
  }

  GLUtesselator* tess = nullptr;
};

template <class F>
double Seconds(int runs, F&& run) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) benchmark::DoNotOptimize(run());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Rounds of OTriangle and GLU batches; the median and the extremes of the
// per-round ratios.
struct Ratio {
  double median = 0, min = 0, max = 0;
};

template <class Ours>
Ratio MeasureRatio(Ours&& ours, Glu& glu, const Model& m) {
  constexpr int kRounds = 15;
  constexpr double kBatchSeconds = 0.02;
  // Batch sizes from one timed run of each.
  const double otrOnce = Seconds(1, ours);
  const double gluOnce = Seconds(1, [&] { return glu.Run(m); });
  const int otrRuns = std::max(1, static_cast<int>(kBatchSeconds / std::max(otrOnce, 1e-9)));
  const int gluRuns = std::max(1, static_cast<int>(kBatchSeconds / std::max(gluOnce, 1e-9)));
  std::vector<double> ratios;
  for (int r = 0; r < kRounds; ++r) {
    const double otr = Seconds(otrRuns, ours) / otrRuns;
    const double g = Seconds(gluRuns, [&] { return glu.Run(m); }) / gluRuns;
    ratios.push_back(otr / g);
  }
  std::sort(ratios.begin(), ratios.end());
  return {ratios[ratios.size() / 2], ratios.front(), ratios.back()};
}

// How a model reaches OTriangle: the stand-in kernel of the model, or the
// program's kernel with its installed services.
enum class Kernel { kStandIn, kProgram };

void RunPair(benchmark::State& state, void (*build)(Model&), Kernel kernel) {
  auto m = std::make_unique<Model>();
  build(*m);
  if (kernel == Kernel::kStandIn) SetGeomKernel(&m->kern);
  Glu glu;
  int64_t triangles = 0;
  for (auto _ : state) triangles = RunOTriangle(*m);
  state.SetLabel(RunDigest(*m));
  const Ratio ratio = MeasureRatio([&] { return RunOTriangle(*m); }, glu, *m);
  // (The stand-in kernel's reads are its own, not the program's.)
  const Ratio readsRatio =
      kernel == Kernel::kProgram ? MeasureRatio([&] { return RunKernelReads(*m); }, glu, *m) : Ratio{};
  SetGeomKernel(nullptr);
  // The triangulation alone on the same outlines, with room for the points
  // the crossings add.
  const TriangulationInput tri = ToTriangulation(*m);
  std::vector<Punkt3D> points(tri.vertices);
  points.resize(tri.vertices.size() * 2 + 64);
  std::vector<Punkt3D> normals(points.size());
  std::vector<TessRecord> records(tri.vertices.size() * 8 + 64);
  std::vector<int32_t> contour;
  const auto triangulate = [&] { return RunTriangulation(tri, points, normals, records, contour); };
  const Ratio triRatio = MeasureRatio(triangulate, glu, *m);
  state.counters["tri_triangles"] = static_cast<double>(triangulate());
  state.counters["tri_ratio_to_glu"] = triRatio.median;
  state.counters["rest_share"] = std::max(0.0, 1.0 - triRatio.median / ratio.median);
  if (kernel == Kernel::kProgram) state.counters["reads_ratio_to_glu"] = readsRatio.median;
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["glu_triangles"] = static_cast<double>(glu.Run(*m));
  state.counters["overflows"] = otrEngine.overflows;
  state.counters["ratio_to_glu"] = ratio.median;
  state.counters["ratio_min"] = ratio.min;
  state.counters["ratio_max"] = ratio.max;
}

void GluOnly(benchmark::State& state, void (*build)(Model&)) {
  auto m = std::make_unique<Model>();
  build(*m);
  Glu glu;
  int64_t triangles = 0;
  for (auto _ : state) triangles = glu.Run(*m);
  state.counters["triangles"] = static_cast<double>(triangles);
}

// The curved mesh in an empty drawing of the program.
const tirk::bench::KernelDrawingBench kMeshDrawing{tirk::bench::StartModelRecords, {0, 1, 2, 3, 4, 5},
                                                   "tirk_bench_geom_"};

void BuildCylinderMeshInDrawing(Model& m) {
  tirk::bench::EmptyDrawing(kMeshDrawing);
  InstallModelGeomServices();
  otr_sample::BuildCylinderMeshInKernel(m);
}

void BM_OTriangle_Wall50Openings(benchmark::State& s) { RunPair(s, otr_sample::BuildWall, Kernel::kStandIn); }
void BM_Glu_Wall50Openings(benchmark::State& s) { GluOnly(s, otr_sample::BuildWall); }
void BM_OTriangle_CurvedMesh10000(benchmark::State& s) {
  RunPair(s, BuildCylinderMeshInDrawing, Kernel::kProgram);
}
void BM_Glu_CurvedMesh10000(benchmark::State& s) { GluOnly(s, otr_sample::BuildCylinderMesh); }

}  // namespace

BENCHMARK(BM_OTriangle_Wall50Openings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Glu_Wall50Openings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OTriangle_CurvedMesh10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Glu_CurvedMesh10000)->Unit(benchmark::kMillisecond);
