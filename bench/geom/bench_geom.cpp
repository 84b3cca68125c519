// OTriangle on a wall with 50 openings and on a 10,000-vertex curved mesh,
// each beside GLU's tessellator on the same outlines (plain gluTess calls, no
// normals, no snapping); "ratio_to_glu" is OTriangle's time over GLU's.

#include "tests/support/GeomKernelStandIn.h"
#include "geom/OTriangle.h"

#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Outline = std::vector<Punkt3D>;

// One polygon with holes: an outer contour and contours inside it.
struct Polygon {
  std::vector<Outline> contours;
  Punkt3D normal;
};

struct Model {
  GeomKernelStandIn kern;
  int32_t faceList = 0;
  std::vector<int32_t> faces;
  std::vector<int32_t> openingLists;  // per face, 0 = none
  std::vector<Polygon> polygons;      // the same outlines for GLU
};

int32_t AddFace(Model& m, const Outline& corners, int8_t type, int8_t curved) {
  std::vector<int32_t> pts;
  for (const Punkt3D& p : corners) pts.push_back(m.kern.NewPoint(p.x, p.y, p.z));
  return m.kern.NewFace(pts, type, curved);
}

// A wall 150 long and 3 high in the plane y = 0 with 50 windows of 1.5 x 1.2.
void BuildWall(Model& m) {
  const Outline wall{{0, 0, 0}, {150, 0, 0}, {150, 0, 3}, {0, 0, 3}};
  const int32_t face = AddFace(m, wall, 1, 0);
  Polygon poly{{wall}, {0, -1, 0}};
  std::vector<int32_t> holders;
  for (int i = 0; i < 50; ++i) {
    const double x = 1.0 + 3.0 * i;
    const Outline win{{x, 0, 0.9}, {x + 1.5, 0, 0.9}, {x + 1.5, 0, 2.1}, {x, 0, 2.1}};
    const std::vector<int32_t> openingFaces{AddFace(m, win, 7, 0)};
    holders.push_back(m.kern.NewOpeningHolder(openingFaces));
    poly.contours.push_back(Outline(win.rbegin(), win.rend()));
  }
  m.faces = {face};
  m.openingLists = {m.kern.NewList(holders)};
  m.faceList = m.kern.NewList(m.faces);
  m.polygons = {poly};
}

// A curved mesh of 100 x 100 points (10,000 vertices) over a half cylinder:
// every quad a curved face sharing its corners with its neighbours (curved
// in one direction only, so each quad stays planar, as faces must).
void BuildCylinderMesh(Model& m) {
  const int around = 100, along = 100;
  std::vector<int32_t> pt(around * along);
  std::vector<Punkt3D> pos(around * along);
  for (int j = 0; j < along; ++j)
    for (int i = 0; i < around; ++i) {
      const double a = M_PI * i / (around - 1);
      pos[j * around + i] = Punkt3D(5 * std::cos(a), 0.2 * j, 5 * std::sin(a));
      pt[j * around + i] = m.kern.NewPoint(pos[j * around + i].x, pos[j * around + i].y,
                                           pos[j * around + i].z);
    }
  for (int j = 0; j + 1 < along; ++j)
    for (int i = 0; i + 1 < around; ++i) {
      const int a = j * around + i, b = a + 1, c = a + around + 1, d = a + around;
      const std::vector<int32_t> corners{pt[a], pt[d], pt[c], pt[b]};
      const Outline o{pos[a], pos[d], pos[c], pos[b]};
      m.faces.push_back(m.kern.NewFace(corners, 1, 1));
      m.openingLists.push_back(0);
      Punkt3D nrm = Cross(o[1] - o[0], o[2] - o[0]);
      m.polygons.push_back({{o}, nrm.Normalize()});
    }
  m.faceList = m.kern.NewList(m.faces);
}

int64_t RunOTriangle(Model& m) {
  int64_t triangles = 0;
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(m.faceList);
  for (size_t i = 0; i < m.faces.size(); ++i) {
    FlaecheFields f;
    m.kern.GETFLCH2(m.faces[i], f);
    Punkt3D normal;
    int32_t records = 0;
    if (otrEngine.otrTriangulateFlaeche(f, m.openingLists[i], normal, records))
      triangles += records / 3;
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

int64_t RunGlu(const Model& m) {
  GluCount count;
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&OnEnd));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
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
  gluDeleteTess(tess);
  return count.triangles;
}

double SecondsPerRun(const Model& m, int runs) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) benchmark::DoNotOptimize(RunGlu(m));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / runs;
}

void RunPair(benchmark::State& state, void (*build)(Model&), int gluRuns) {
  Model m;
  build(m);
  SetGeomKernel(&m.kern);
  int64_t triangles = 0;
  const auto t0 = std::chrono::steady_clock::now();
  int64_t iterations = 0;
  for (auto _ : state) {
    triangles = RunOTriangle(m);
    ++iterations;
  }
  const double otr =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / iterations;
  SetGeomKernel(nullptr);
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["overflows"] = otrEngine.overflows;
  state.counters["ratio_to_glu"] = otr / SecondsPerRun(m, gluRuns);
}

void GluOnly(benchmark::State& state, void (*build)(Model&)) {
  Model m;
  build(m);
  int64_t triangles = 0;
  for (auto _ : state) triangles = RunGlu(m);
  state.counters["triangles"] = static_cast<double>(triangles);
}

void BM_OTriangle_Wall50Openings(benchmark::State& s) { RunPair(s, BuildWall, 200); }
void BM_Glu_Wall50Openings(benchmark::State& s) { GluOnly(s, BuildWall); }
void BM_OTriangle_CurvedMesh10000(benchmark::State& s) { RunPair(s, BuildCylinderMesh, 3); }
void BM_Glu_CurvedMesh10000(benchmark::State& s) { GluOnly(s, BuildCylinderMesh); }

}  // namespace

BENCHMARK(BM_OTriangle_Wall50Openings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Glu_Wall50Openings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OTriangle_CurvedMesh10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Glu_CurvedMesh10000)->Unit(benchmark::kMillisecond);
