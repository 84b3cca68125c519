// The light mapper's ray and photon queries against the well-known libraries
// that do the same job, on the same input:
//   - kd-tree build and a million nearest-hit rays through the triangles of
//     10,000 walls (each 8 long, 1 thick and 2.5 high with an opening from 3
//     to 5 under a lintel, on a grid of 10-unit cells as the view benchmarks'
//     drawing, over one floor), against Embree; the goals are at most five
//     times Embree's build time and 2.5 times its rays' time;
//   - the nearest 100 of 100,000 photons on those walls, against nanoflann;
//     the goal is at most 1.5 times its time.
// Embree builds and casts single rays on one thread, as the light mapper does.
// The counters x_embree and x_nanoflann are our time over theirs, the two
// timed in turns in one process.
#include <benchmark/benchmark.h>

#include "bench/common/BenchRatios.h"
#include "KdTree/KdTree.h"
#include "KdTree/TriangleVertexSet.h"
#include "PhotonMapping/PhotonMap.h"
#include "PhotonMapping/PhotonMapper.h"

#include <embree3/rtcore.h>
#include <nanoflann.hpp>

#include <array>
#include <cfloat>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace dadozur;

struct Scene {
    std::vector<Vec3f> vertices; // three per triangle
};

void addBox(Scene& s, Vec3f lo, Vec3f hi)
{
    const Vec3f c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                        {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    for (const auto& f : faces) {
        for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]})
            s.vertices.push_back(c[k]);
    }
}

const Scene& wallScene()
{
    static const Scene scene = [] {
        Scene s;
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) {
                const float x = i * 10.0f, y = j * 10.0f + 3.0f;
                addBox(s, Vec3f(x, y, 0), Vec3f(x + 3, y + 1, 2.5f));
                addBox(s, Vec3f(x + 5, y, 0), Vec3f(x + 8, y + 1, 2.5f));
                addBox(s, Vec3f(x + 3, y, 2.0f), Vec3f(x + 5, y + 1, 2.5f));
            }
        const Vec3f f0(-5, -5, 0), f1(1005, -5, 0), f2(1005, 1005, 0), f3(-5, 1005, 0);
        for (const Vec3f& v : {f0, f1, f2, f0, f2, f3})
            s.vertices.push_back(v);
        return s;
    }();
    return scene;
}

int triangleCount() { return static_cast<int>(wallScene().vertices.size() / 3); }

std::unique_ptr<TriangleVertexSet> makeSet()
{
    const Scene& s = wallScene();
    auto set = std::make_unique<TriangleVertexSet>(triangleCount());
    for (int i = 0; i < triangleCount(); ++i)
        set->setTriangle(i, s.vertices[3 * i], s.vertices[3 * i + 1], s.vertices[3 * i + 2]);
    return set;
}

struct Ray {
    Vec3d origin, direction;
};

// Rays from eye height in random directions, the way feelers and photons
// run through a building.
const std::vector<Ray>& rays()
{
    static const std::vector<Ray> all = [] {
        std::mt19937 rng(62);
        std::uniform_real_distribution<double> pos(0.0, 1000.0);
        std::normal_distribution<double> g;
        std::vector<Ray> r(1000000);
        for (Ray& ray : r) {
            ray.origin = Vec3d(pos(rng), pos(rng), 1.6);
            ray.direction = Vec3d(g(rng), g(rng), g(rng)).normalized();
        }
        return r;
    }();
    return all;
}

struct EmbreeScene {
    RTCDevice device = rtcNewDevice("threads=1");
    RTCScene scene = nullptr;
    EmbreeScene()
    {
        const Scene& s = wallScene();
        scene = rtcNewScene(device);
        RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
        auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                              3 * sizeof(float), s.vertices.size()));
        auto* idx = static_cast<unsigned*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0,
                                                                   RTC_FORMAT_UINT3, 3 * sizeof(unsigned),
                                                                   s.vertices.size() / 3));
        for (size_t i = 0; i < s.vertices.size(); ++i) {
            v[3 * i] = s.vertices[i].x;
            v[3 * i + 1] = s.vertices[i].y;
            v[3 * i + 2] = s.vertices[i].z;
            idx[i] = static_cast<unsigned>(i);
        }
        rtcCommitGeometry(geometry);
        rtcAttachGeometry(scene, geometry);
        rtcReleaseGeometry(geometry);
        rtcCommitScene(scene);
    }
    ~EmbreeScene()
    {
        rtcReleaseScene(scene);
        rtcReleaseDevice(device);
    }
    EmbreeScene(const EmbreeScene&) = delete;
    EmbreeScene& operator=(const EmbreeScene&) = delete;
};

bool buildTree(TriangleVertexSet& set, int32_t flags)
{
    KdTree tree;
    tree.setObjectSet(&set);
    tree.build(nullptr, flags);
    return tree.isBuilt();
}

bool buildEmbree()
{
    EmbreeScene e;
    return e.scene != nullptr;
}

int64_t castRays(KdTree& tree)
{
    int64_t hits = 0;
    for (const Ray& r : rays()) {
        IntersectionRay ray(r.origin, r.direction);
        IntersectionHit hit;
        hits += tree.intersect(ray, 0.001, DBL_MAX, hit) ? 1 : 0;
    }
    return hits;
}

int64_t castEmbreeRays(const EmbreeScene& e)
{
    int64_t hits = 0;
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    for (const Ray& r : rays()) {
        RTCRayHit rh{};
        rh.ray.org_x = static_cast<float>(r.origin.x);
        rh.ray.org_y = static_cast<float>(r.origin.y);
        rh.ray.org_z = static_cast<float>(r.origin.z);
        rh.ray.dir_x = static_cast<float>(r.direction.x);
        rh.ray.dir_y = static_cast<float>(r.direction.y);
        rh.ray.dir_z = static_cast<float>(r.direction.z);
        rh.ray.tnear = 0.001f;
        rh.ray.tfar = FLT_MAX;
        rh.ray.mask = 0xFFFFFFFF;
        rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(e.scene, &context, &rh);
        hits += rh.hit.geomID != RTC_INVALID_GEOMETRY_ID ? 1 : 0;
    }
    return hits;
}

// state.range(0): the build flags (263 the light mapper's middle splits, 7
// cost-driven splits). x_embree: our time over Embree's, the two timed in
// turns (RatioInTurns).
void BM_KdTreeBuild(benchmark::State& state)
{
    auto set = makeSet();
    const auto flags = static_cast<int32_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(buildTree(*set, flags));
    state.counters["triangles"] = triangleCount();
    state.counters["x_embree"] =
        tirk::bench::RatioInTurns([&] { return buildTree(*set, flags); }, [] { return buildEmbree(); }, 3, 0.0);
}

void BM_EmbreeBuild(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(buildEmbree());
    state.counters["triangles"] = triangleCount();
}

void BM_KdTreeMillionRays(benchmark::State& state)
{
    auto set = makeSet();
    KdTree tree;
    tree.setObjectSet(set.get());
    tree.build(nullptr, static_cast<int32_t>(state.range(0)));
    state.counters["leaves"] = tree.statistics().leafs;
    state.counters["perLeaf"] = static_cast<double>(tree.statistics().objectsInLeaves) / tree.statistics().leafs;
    int64_t hits = 0;
    for (auto _ : state) {
        hits = castRays(tree);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    const EmbreeScene e;
    state.counters["x_embree"] =
        tirk::bench::RatioInTurns([&] { return castRays(tree); }, [&] { return castEmbreeRays(e); }, 3, 0.0);
}

void BM_EmbreeMillionRays(benchmark::State& state)
{
    const EmbreeScene e;
    int64_t hits = 0;
    for (auto _ : state) {
        hits = castEmbreeRays(e);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}

// 100,000 photons on the walls and the floor, and 100,000 query points near them.
struct PhotonInput {
    std::vector<Vec3f> photons;
    std::vector<Vec3f> queries;
};

const PhotonInput& photonInput()
{
    static const PhotonInput input = [] {
        PhotonInput in;
        const Scene& s = wallScene();
        const int n = triangleCount();
        std::mt19937 rng(16);
        std::uniform_int_distribution<int> pick(0, n - 1);
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        auto onTriangle = [&] {
            // The floor is 2 of the triangles but most of the area: a third on it.
            const int t = u(rng) < 0.33f ? n - 1 - (u(rng) < 0.5f ? 1 : 0) : pick(rng);
            float a = u(rng), b = u(rng);
            if (a + b > 1) {
                a = 1 - a;
                b = 1 - b;
            }
            const Vec3f& p0 = s.vertices[3 * t];
            return p0 + (s.vertices[3 * t + 1] - p0) * a + (s.vertices[3 * t + 2] - p0) * b;
        };
        for (int i = 0; i < 100000; ++i)
            in.photons.push_back(onTriangle());
        for (int i = 0; i < 100000; ++i)
            in.queries.push_back(in.photons[static_cast<size_t>(pick(rng)) % in.photons.size()] +
                                 Vec3f(u(rng) - 0.5f, u(rng) - 0.5f, 0.0f) * 0.2f);
        return in;
    }();
    return input;
}

constexpr int kNearest = 100;
constexpr int kQueries = 10000;

struct Cloud {
    const std::vector<Vec3f>* points;
    size_t kdtree_get_point_count() const { return points->size(); }
    float kdtree_get_pt(size_t i, size_t d) const { return (*points)[i][static_cast<int>(d)]; }
    template <class Box>
    bool kdtree_get_bbox(Box&) const
    {
        return false;
    }
};
using NanoTree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, Cloud>, Cloud, 3>;

// The photon map of the input's photons, balanced.
std::unique_ptr<PhotonMap> makePhotonMap()
{
    const PhotonInput& in = photonInput();
    auto map = std::make_unique<PhotonMap>(static_cast<int32_t>(in.photons.size()), nullptr);
    for (const Vec3f& p : in.photons)
        map->store(1, 1, 1, p.x, p.y, p.z, 0, 0, -1, 0, 0xFFFF, 0, 0);
    map->balance();
    return map;
}

// The sum of the farthest of the nearest photons of every query point.
double lookUpPhotons(PhotonMap& map, NearestPhotons& s)
{
    const PhotonInput& in = photonInput();
    double sum = 0;
    for (int q = 0; q < kQueries; ++q) {
        s.prepare(kNearest);
        const Vec3f& p = in.queries[static_cast<size_t>(q)];
        s.position[0] = p.x;
        s.position[1] = p.y;
        s.position[2] = p.z;
        s.distance2[0] = FLT_MAX;
        map.locate(s, 1);
        sum += s.distance2[0];
    }
    return sum;
}

double lookUpNanoflann(const NanoTree& tree, std::vector<uint32_t>& indices, std::vector<float>& distances)
{
    const PhotonInput& in = photonInput();
    double sum = 0;
    for (int q = 0; q < kQueries; ++q) {
        const Vec3f& p = in.queries[static_cast<size_t>(q)];
        const float query[3] = {p.x, p.y, p.z};
        tree.knnSearch(query, kNearest, indices.data(), distances.data());
        sum += distances[kNearest - 1];
    }
    return sum;
}

// x_nanoflann: the photon map's time over nanoflann's, timed in turns.
void BM_PhotonMapNearest(benchmark::State& state)
{
    auto map = makePhotonMap();
    NearestPhotons s;
    s.prepare(kNearest);
    for (auto _ : state)
        benchmark::DoNotOptimize(lookUpPhotons(*map, s));
    Cloud cloud{&photonInput().photons};
    NanoTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    tree.buildIndex();
    std::vector<uint32_t> indices(kNearest);
    std::vector<float> distances(kNearest);
    state.counters["x_nanoflann"] = tirk::bench::RatioInTurns(
        [&] { return lookUpPhotons(*map, s); }, [&] { return lookUpNanoflann(tree, indices, distances); }, 7, 0.1);
}

void BM_NanoflannNearest(benchmark::State& state)
{
    Cloud cloud{&photonInput().photons};
    NanoTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    tree.buildIndex();
    std::vector<uint32_t> indices(kNearest);
    std::vector<float> distances(kNearest);
    for (auto _ : state)
        benchmark::DoNotOptimize(lookUpNanoflann(tree, indices, distances));
}

} // namespace

BENCHMARK(BM_KdTreeBuild)->Arg(263)->Arg(7)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EmbreeBuild)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KdTreeMillionRays)->Arg(263)->Arg(7)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EmbreeMillionRays)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PhotonMapNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NanoflannNearest)->Unit(benchmark::kMillisecond);

// The light maps of a small house: ground 30 x 30, walls of 10 x 8 x 3 with
// a door, a roof slab overhanging by 1, the sun and an ambient light; light
// maps per triangle at a pixel size of 0.25, 100,000 photons, 1,000 per
// estimate. (The program's goal is the sample house in under 60 s.)

namespace {

void addQuadTriangles(std::vector<dadozur::InputTriangle>& out, dadozur::Vec3f a, dadozur::Vec3f b, dadozur::Vec3f c,
                      dadozur::Vec3f d)
{
    using namespace dadozur;
    const Vec3f n = (b - a).cross(c - a).normalized();
    for (const auto& t : {std::array<Vec3f, 3>{a, b, c}, std::array<Vec3f, 3>{a, c, d}}) {
        InputTriangle tri;
        for (int k = 0; k < 3; ++k) {
            tri.positions[k] = t[k];
            tri.normals[k] = n;
            tri.colors[k] = Color3f(0.7f, 0.7f, 0.7f);
        }
        out.push_back(tri);
    }
}

void addBoxTriangles(std::vector<dadozur::InputTriangle>& out, dadozur::Vec3f lo, dadozur::Vec3f hi)
{
    using dadozur::Vec3f;
    const Vec3f c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                        {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    for (const auto& f : faces)
        addQuadTriangles(out, c[f[0]], c[f[1]], c[f[2]], c[f[3]]);
}

void BM_LightmapsOfAHouse(benchmark::State& state)
{
    using namespace dadozur;
    std::vector<InputTriangle> tris;
    addQuadTriangles(tris, Vec3f(-15, -15, 0), Vec3f(15, -15, 0), Vec3f(15, 15, 0), Vec3f(-15, 15, 0));
    addBoxTriangles(tris, Vec3f(0, 0, 0), Vec3f(10, 0.3f, 3));
    addBoxTriangles(tris, Vec3f(0, 7.7f, 0), Vec3f(10, 8, 3));
    addBoxTriangles(tris, Vec3f(0, 0, 0), Vec3f(0.3f, 8, 3));
    addBoxTriangles(tris, Vec3f(9.7f, 0, 0), Vec3f(10, 3, 3));
    addBoxTriangles(tris, Vec3f(9.7f, 4, 0), Vec3f(10, 8, 3));
    addBoxTriangles(tris, Vec3f(-1, -1, 3), Vec3f(11, 9, 3.3f));
    int64_t texels = 0;
    for (auto _ : state) {
        Pointer<PhotonMapper> mapper(new PhotonMapper());
        mapper->setTriangleCount(static_cast<int32_t>(tris.size()));
        for (size_t i = 0; i < tris.size(); ++i)
            mapper->setTriangle(static_cast<int32_t>(i), tris[i]);
        mapper->getConfiguration().setDouble("pixelSize", 0.25);
        Pointer<PMAreaSpotLight> sun(new PMAreaSpotLight());
        sun->setSun(true);
        sun->direction = Vec3d(-0.4, -0.3, -0.8);
        sun->setPower(Color3f(50, 50, 50));
        sun->prepare();
        Pointer<PMAmbientLight> ambient(new PMAmbientLight(Color3f(0.1f, 0.1f, 0.1f)));
        mapper->addLight(sun.get());
        mapper->addLight(ambient.get());
        mapper->prepare();
        mapper->buildKdTree();
        mapper->buildPhotonMap();
        mapper->buildLightmaps(-1, false);
        texels = 0;
        for (int32_t t = 0; t < mapper->getTriangleCount(); ++t) {
            TriangleLighting lighting;
            mapper->getTriangleLighting(t, lighting);
            if (lighting.lightmap)
                texels += static_cast<int64_t>(lighting.lightmap->width) * lighting.lightmap->height;
        }
        mapper->clearLights();
    }
    state.counters["texels"] = static_cast<double>(texels);
    state.counters["triangles"] = static_cast<double>(tris.size());
}

} // namespace

BENCHMARK(BM_LightmapsOfAHouse)->Unit(benchmark::kMillisecond)->Iterations(1);
