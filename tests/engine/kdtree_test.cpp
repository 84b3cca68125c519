#include "KdTree/KdTree.h"
#include "KdTree/TriangleVertexSet.h"
#include "Status/Exception.h"
#include "Status/Reporter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

using namespace dadozur;

namespace {

struct Tri {
    Vec3f a, b, c;
};

std::unique_ptr<TriangleVertexSet> makeSet(const std::vector<Tri>& tris)
{
    auto set = std::make_unique<TriangleVertexSet>(static_cast<int32_t>(tris.size()));
    for (size_t i = 0; i < tris.size(); ++i)
        set->setTriangle(static_cast<int32_t>(i), tris[i].a, tris[i].b, tris[i].c);
    return set;
}

// Two parallel squares of side 4 at z = 0 and z = 2, facing up.
std::unique_ptr<TriangleVertexSet> twoSquares()
{
    std::vector<Tri> tris;
    for (float z : {0.0f, 2.0f}) {
        tris.push_back({Vec3f(0, 0, z), Vec3f(4, 0, z), Vec3f(4, 4, z)});
        tris.push_back({Vec3f(0, 0, z), Vec3f(4, 4, z), Vec3f(0, 4, z)});
    }
    return makeSet(tris);
}

// The nearest hit over every triangle, written out apart from the set's own
// test (Moeller and Trumbore in single steps).
struct BruteHit {
    double t = DBL_MAX;
    int index = -1;
};

BruteHit bruteForce(const std::vector<Tri>& tris, const Vec3d& o, const Vec3d& d, double tNear, double tFar)
{
    BruteHit best;
    for (size_t i = 0; i < tris.size(); ++i) {
        const Vec3d p0(tris[i].a.x, tris[i].a.y, tris[i].a.z);
        const Vec3d p1(tris[i].b.x, tris[i].b.y, tris[i].b.z);
        const Vec3d p2(tris[i].c.x, tris[i].c.y, tris[i].c.z);
        // Solve o + t d = p0 + u (p1 - p0) + v (p2 - p0) by Cramer's rule.
        const Vec3d e1 = p1 - p0, e2 = p2 - p0, s = o - p0;
        const Vec3d md = -d;
        const double det = md.dot(e1.cross(e2));
        if (std::abs(det) < 1e-6)
            continue;
        const double t = s.dot(e1.cross(e2)) / det;
        const double u = md.dot(s.cross(e2)) / det;
        const double v = md.dot(e1.cross(s)) / det;
        if (u < 0 || v < 0 || u + v > 1 || t < tNear || t >= tFar)
            continue;
        if (t < best.t) {
            best.t = t;
            best.index = static_cast<int>(i);
        }
    }
    return best;
}

std::vector<Tri> randomScene(std::mt19937& rng, int count, float size, float spread)
{
    std::uniform_real_distribution<float> pos(0.0f, spread);
    std::uniform_real_distribution<float> off(-size, size);
    std::vector<Tri> tris;
    for (int i = 0; i < count; ++i) {
        const Vec3f c(pos(rng), pos(rng), pos(rng));
        tris.push_back({c + Vec3f(off(rng), off(rng), off(rng)), c + Vec3f(off(rng), off(rng), off(rng)),
                        c + Vec3f(off(rng), off(rng), off(rng))});
    }
    return tris;
}

// Counts the built tree's inner nodes, leaves and leaf entries.
void countNodes(const KdTree& tree, int& inner, int& leafs, int& objects)
{
    int32_t i = 0, l = 0, o = 0;
    tree.countNodes(i, l, o);
    inner += i;
    leafs += l;
    objects += o;
}

class CountingReporter : public ChainedReporter {
public:
    int breakAfter = -1;
    int progressCalls = 0;
    std::vector<std::string> sections;
    using ChainedReporter::setProgress;
    void setProgress(float) override
    {
        if (breakAfter >= 0 && ++progressCalls > breakAfter)
            throw new UserBreakException("test", __LINE__);
    }
    void beginSection(const char* caption) override { sections.push_back(caption); }
};

} // namespace

// Random scenes of small and large triangles, random rays from inside and
// outside: the tree answers as a test of every triangle does. The largest
// scene's vertices and tree, and its build's boxes and widened vertices of
// the triangles, are big enough (4 MB and more) to lie in their own mapped
// large pages.
TEST(KdTree, RayQueriesAgreeWithEveryTriangleTested)
{
    struct Case {
        int triangles;
        float size;
        int flags;
        int rays = 3000;
    } cases[] = {{2000, 0.5f, 0},   {2000, 3.0f, 0},   {3000, 0.4f, 263},
                 {3000, 0.4f, KdTree::kSurfaceArea}, {2000, 3.0f, KdTree::kSurfaceArea},
                 {50, 8.0f, 0},     {1, 1.0f, 0},      {120000, 0.2f, 263, 300}};
    std::mt19937 rng(62);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.triangles << " triangles of size " << c.size << " flags " << c.flags);
        const std::vector<Tri> tris = randomScene(rng, c.triangles, c.size, 20.0f);
        auto set = makeSet(tris);
        KdTree tree;
        tree.setObjectSet(set.get());
        tree.build(nullptr, c.flags);
        std::uniform_real_distribution<double> pos(-5.0, 25.0);
        std::uniform_real_distribution<double> dir(-1.0, 1.0);
        int hits = 0;
        for (int r = 0; r < c.rays; ++r) {
            const Vec3d o(pos(rng), pos(rng), pos(rng));
            Vec3d d(dir(rng), dir(rng), dir(rng));
            if (r % 10 == 0)
                d = Vec3d(0.0, 0.0, d.z); // axis-parallel rays cross split planes without crossing others
            if (d.length2() < 1e-6)
                continue;
            const double tFar = r % 3 == 0 ? 7.0 : DBL_MAX;
            IntersectionRay ray(o, d);
            IntersectionHit hit;
            const bool found = tree.intersect(ray, 0.0, tFar, hit);
            const BruteHit expected = bruteForce(tris, o, d, 0.0, tFar);
            ASSERT_EQ(found, expected.index >= 0) << "ray " << r;
            if (!found)
                continue;
            ++hits;
            EXPECT_NEAR(hit.t, expected.t, 1e-9 * std::max(1.0, expected.t)) << "ray " << r;
            if (hit.objectIndex != expected.index) {
                EXPECT_NEAR(hit.t, expected.t, 1e-12) << "another triangle at another distance, ray " << r;
            }
            EXPECT_EQ(hit.hitSet, set.get());
            const Vec3d p = o + hit.t * d;
            EXPECT_NEAR((hit.point - p).length(), 0.0, 1e-9);
        }
        if (c.triangles > 100) {
            EXPECT_GT(hits, c.rays / 30);
        }
    }
}

TEST(KdTree, EmptyAndDegenerateScenesMissSilently)
{
    TriangleVertexSet empty(0);
    KdTree tree;
    tree.setObjectSet(&empty);
    tree.build(nullptr, 0);
    ASSERT_TRUE(tree.isBuilt());
    int inner = 0, leafs = 0, objects = 0;
    countNodes(tree, inner, leafs, objects);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(leafs, 1);
    EXPECT_EQ(objects, 0);
    IntersectionRay ray(Vec3d(0, 0, -1), Vec3d(0, 0, 1));
    IntersectionHit hit;
    EXPECT_FALSE(tree.intersect(ray, 0.0, DBL_MAX, hit));

    auto points = makeSet({{Vec3f(1, 1, 1), Vec3f(1, 1, 1), Vec3f(1, 1, 1)},
                           {Vec3f(1, 1, 1), Vec3f(1, 1, 1), Vec3f(1, 1, 1)}});
    KdTree pointTree;
    pointTree.setObjectSet(points.get());
    std::ostringstream err;
    auto* old = std::cerr.rdbuf(err.rdbuf());
    pointTree.build(nullptr, 0);
    IntersectionRay through(Vec3d(1, 1, 0), Vec3d(0, 0, 1));
    EXPECT_FALSE(pointTree.intersect(through, 0.0, DBL_MAX, hit));
    std::cerr.rdbuf(old);
    EXPECT_EQ(err.str(), "");
}

TEST(KdTree, QueryBeforeBuildSaysSoOnOneLine)
{
    auto set = makeSet({{Vec3f(0, 0, 0), Vec3f(1, 0, 0), Vec3f(0, 1, 0)}});
    KdTree tree;
    tree.setObjectSet(set.get());
    std::ostringstream err;
    auto* old = std::cerr.rdbuf(err.rdbuf());
    IntersectionRay ray(Vec3d(0.2, 0.2, -1), Vec3d(0, 0, 1));
    IntersectionHit hit;
    const bool found = tree.intersect(ray, 0.0, DBL_MAX, hit);
    std::cerr.rdbuf(old);
    EXPECT_FALSE(found);
    EXPECT_EQ(err.str(), "KdTree::intersect: ERROR: kd-tree not built, call build() before calling intersect()!\n");
}

TEST(KdTree, IntervalsAreHalfOpenAndTheBoxFaceIsOutside)
{
    auto set = twoSquares();
    KdTree tree;
    tree.setObjectSet(set.get());
    tree.build(nullptr, 0);

    IntersectionRay up(Vec3d(1, 3, -1), Vec3d(0, 0, 1));
    IntersectionHit hit;
    ASSERT_TRUE(tree.intersect(up, 0.0, DBL_MAX, hit));
    EXPECT_DOUBLE_EQ(hit.t, 1.0);
    EXPECT_TRUE(hit.backFacing) << "the squares face up, the ray meets them from below";
    EXPECT_FALSE(tree.intersect(up, 0.0, 1.0, hit)) << "a hit at tFar belongs to the next interval";
    ASSERT_TRUE(tree.intersect(up, 1.5, DBL_MAX, hit));
    EXPECT_DOUBLE_EQ(hit.t, 3.0);

    IntersectionRay down(Vec3d(1, 3, 5), Vec3d(0, 0, -2));
    ASSERT_TRUE(tree.intersect(down, 0.0, DBL_MAX, hit));
    EXPECT_DOUBLE_EQ(hit.t, 1.5);
    EXPECT_FALSE(hit.backFacing);

    // Parallel to a slab: outside it, and exactly on the box face, it misses.
    const Box3d box = tree.boundingBox();
    IntersectionRay outside(Vec3d(-1, 1, -1), Vec3d(0, 0, 1));
    EXPECT_FALSE(tree.intersect(outside, 0.0, DBL_MAX, hit));
    IntersectionRay onFace(Vec3d(box.min.x, 1, -1), Vec3d(0, 0, 1));
    EXPECT_FALSE(tree.intersect(onFace, 0.0, DBL_MAX, hit));
}

TEST(KdTree, ABoxSetAfterTheBuildClipsTheRays)
{
    auto set = twoSquares();
    KdTree tree;
    tree.setObjectSet(set.get());
    tree.build(nullptr, 0);
    const Box3d built = tree.boundingBox();
    IntersectionRay up(Vec3d(1, 3, -1), Vec3d(0.01, -0.02, 1));
    IntersectionRay slanted(Vec3d(-1, 1, 1), Vec3d(1, 0.5, 0.5));
    IntersectionHit hit;
    ASSERT_TRUE(tree.intersect(up, 1.5, DBL_MAX, hit));
    EXPECT_NEAR(hit.t, 3.0, 1e-12);
    ASSERT_TRUE(tree.intersect(slanted, 0.0, DBL_MAX, hit));
    EXPECT_NEAR(hit.t, 2.0, 1e-12);

    // Ending below the upper square, the box leaves it out; starting above
    // the lower one, it leaves that out.
    tree.setBoundingBox(Box3d(Vec3d(-1, -1, -1), Vec3d(5, 5, 1.5)));
    EXPECT_FALSE(tree.intersect(up, 1.5, DBL_MAX, hit));
    ASSERT_TRUE(tree.intersect(up, 0.0, DBL_MAX, hit));
    EXPECT_NEAR(hit.t, 1.0, 1e-12);
    tree.setBoundingBox(Box3d(Vec3d(-1, -1, 1.5), Vec3d(5, 5, 2.5)));
    ASSERT_TRUE(tree.intersect(up, 0.0, DBL_MAX, hit));
    EXPECT_NEAR(hit.t, 3.0, 1e-12);
    ASSERT_TRUE(tree.intersect(slanted, 0.0, DBL_MAX, hit));
    EXPECT_NEAR(hit.t, 2.0, 1e-12);

    // A box without room on one axis holds nothing a ray could meet.
    tree.setBoundingBox(Box3d(Vec3d(-1, -1, 2), Vec3d(5, 5, 2)));
    hit.t = 7.0;
    EXPECT_FALSE(tree.intersect(up, 0.0, DBL_MAX, hit));
    EXPECT_EQ(hit.t, 7.0) << "a miss leaves the hit as it was";

    tree.setBoundingBox(built);
    ASSERT_TRUE(tree.intersect(up, 1.5, DBL_MAX, hit));
    EXPECT_NEAR(hit.t, 3.0, 1e-12);
}

TEST(KdTree, TrianglesInASplitPlaneAndStraddlersAreKeptWhole)
{
    // Twenty triangles all crossing the middle of x: no split separates them,
    // the root stays one big leaf.
    std::vector<Tri> straddle;
    for (int i = 0; i < 20; ++i)
        straddle.push_back({Vec3f(0, 0, 0), Vec3f(10, 2, 0), Vec3f(10 - 0.3f * i, 2, 1)});
    auto set = makeSet(straddle);
    KdTree tree;
    tree.setObjectSet(set.get());
    tree.build(nullptr, 0);
    int inner = 0, leafs = 0, objects = 0;
    countNodes(tree, inner, leafs, objects);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(leafs, 1);
    EXPECT_EQ(tree.statistics().leafs, 1);
    EXPECT_EQ(tree.statistics().bigLeafs, 1);

    // A grid of small triangles with one lying in the middle plane x = 5: it
    // is found from both sides.
    std::vector<Tri> grid;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            if (i != 5)
                grid.push_back({Vec3f(i + 0.1f, j + 0.1f, 0), Vec3f(i + 0.5f, j + 0.1f, 0),
                                Vec3f(i + 0.1f, j + 0.5f, 0)});
    grid.push_back({Vec3f(5, 2, -1), Vec3f(5, 8, -1), Vec3f(5, 5, 1)});
    auto gridSet = makeSet(grid);
    KdTree gridTree;
    gridTree.setObjectSet(gridSet.get());
    gridTree.build(nullptr, KdTree::kMiddleOnly | 1);
    int in2 = 0, leafs2 = 0, objects2 = 0;
    countNodes(gridTree, in2, leafs2, objects2);
    EXPECT_GT(objects2, static_cast<int>(grid.size())) << "some triangle lies in two leaves";
    for (double sx : {-1.0, 1.0}) {
        IntersectionRay ray(Vec3d(5 - 3 * sx, 5, 0), Vec3d(sx, 0, 0));
        IntersectionHit hit;
        ASSERT_TRUE(gridTree.intersect(ray, 0.0, DBL_MAX, hit));
        EXPECT_EQ(hit.objectIndex, static_cast<int>(grid.size()) - 1);
        EXPECT_DOUBLE_EQ(hit.t, 3.0);
    }
}

TEST(KdTree, CancelledBuildLeavesNoRoot)
{
    std::mt19937 rng(7);
    const std::vector<Tri> tris = randomScene(rng, 3000, 0.3f, 10.0f);
    auto set = makeSet(tris);
    KdTree tree;
    tree.setObjectSet(set.get());
    CountingReporter reporter;
    reporter.breakAfter = 20;
    bool cancelled = false;
    try {
        tree.build(&reporter, 0);
    } catch (UserBreakException* e) {
        cancelled = true;
        delete e;
    }
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(tree.isBuilt());

    CountingReporter full;
    tree.build(&full, 263);
    ASSERT_TRUE(tree.isBuilt());
    EXPECT_EQ(full.sections, (std::vector<std::string>{"kd-Tree bounding box", "kd-Tree structure", "statistics",
                                                       "nodes", "objects per leaf", "volumes"}));
}

// The triangle set's own tests: the edge cases of the ray and box tests.
TEST(TriangleVertexSet, RayTestEdgesAndGrazing)
{
    auto set = makeSet({{Vec3f(0, 0, 0), Vec3f(1, 0, 0), Vec3f(0, 1, 0)},
                        {Vec3f(0, 0, 0), Vec3f(0, 0, 0), Vec3f(1, 1, 1)}});
    struct Ray {
        Vec3d o, d;
        int index;
        bool hits;
    } rays[] = {
        {Vec3d(0.0, 0.5, -1), Vec3d(0, 0, 1), 0, true},  // u = 0
        {Vec3d(0.5, 0.0, -1), Vec3d(0, 0, 1), 0, true},  // v = 0
        {Vec3d(0.5, 0.5, -1), Vec3d(0, 0, 1), 0, true},  // u + v = 1
        {Vec3d(0.6, 0.5, -1), Vec3d(0, 0, 1), 0, false}, // beyond the long edge
        {Vec3d(-1, 0.0, 0), Vec3d(1, 0, 0), 0, false},   // grazing along an edge in the plane
        {Vec3d(0.2, 0.2, 1), Vec3d(0, 0, -1), 0, true},  // from behind, t positive
        {Vec3d(0.2, 0.2, 1), Vec3d(0, 0, 1), 0, true},   // t negative is still a hit
        {Vec3d(0.5, 0.5, -1), Vec3d(0, 0, 1), 1, false}, // zero area
    };
    for (const Ray& r : rays) {
        IntersectionRay ray(r.o, r.d);
        IntersectionHit hit;
        EXPECT_EQ(set->intersect(r.index, ray, hit), r.hits) << r.o << " " << r.d;
    }

    set->allocateIdPairs();
    set->setIdPair(0, 3, 4);
    IntersectionRay filtered(Vec3d(0.2, 0.2, -1), Vec3d(0, 0, 1));
    filtered.allowedPairs = new IdPairSet();
    filtered.allowedPairs->insert(3, 5);
    IntersectionHit hit;
    EXPECT_FALSE(set->intersect(0, filtered, hit));
    filtered.allowedPairs->insert(3, 4);
    ASSERT_TRUE(set->intersect(0, filtered, hit));
    EXPECT_EQ(hit.idPair[0], 3);
    EXPECT_EQ(hit.idPair[1], 4);
    HitSurface surface;
    set->surfaceAt(hit, surface);
    EXPECT_EQ(surface.mask, 311);
    EXPECT_EQ(surface.normal, Vec3f(0, 0, 1));
}

// A hit record used for ray after ray keeps no id pair from an earlier hit:
// a set without pairs reports none, by its own test and through the tree.
TEST(TriangleVertexSet, HitOnASetWithoutPairsReportsNone)
{
    const std::vector<Tri> square = {{Vec3f(0, 0, 0), Vec3f(4, 0, 0), Vec3f(4, 4, 0)},
                                     {Vec3f(0, 0, 0), Vec3f(4, 4, 0), Vec3f(0, 4, 0)}};
    auto paired = makeSet(square);
    paired->allocateIdPairs();
    paired->setIdPair(0, 7, 8);
    paired->setIdPair(1, 7, 9);
    auto plain = makeSet(square);
    KdTree pairedTree, plainTree;
    pairedTree.setObjectSet(paired.get());
    pairedTree.build(nullptr, 0);
    plainTree.setObjectSet(plain.get());
    plainTree.build(nullptr, 0);

    const IntersectionRay ray(Vec3d(3, 1, -1), Vec3d(0, 0, 1));
    IntersectionHit hit;
    ASSERT_TRUE(paired->intersect(0, ray, hit));
    EXPECT_EQ(hit.idPair[0], 7);
    EXPECT_EQ(hit.idPair[1], 8);
    ASSERT_TRUE(plain->intersect(0, ray, hit));
    EXPECT_EQ(hit.idPair[0], -1);
    EXPECT_EQ(hit.idPair[1], -1);

    ASSERT_TRUE(pairedTree.intersect(ray, 0.0, DBL_MAX, hit));
    EXPECT_EQ(hit.objectIndex, 0);
    EXPECT_EQ(hit.idPair[0], 7);
    EXPECT_EQ(hit.idPair[1], 8);
    ASSERT_TRUE(plainTree.intersect(ray, 0.0, DBL_MAX, hit));
    EXPECT_EQ(hit.hitSet, static_cast<const IntersectableObjectSet*>(plain.get()));
    EXPECT_EQ(hit.idPair[0], -1);
    EXPECT_EQ(hit.idPair[1], -1);
}

TEST(TriangleVertexSet, BoxOverlapCases)
{
    const Box3d box(Vec3d(0, 0, 0), Vec3d(1, 1, 1));
    const Vec3d eps(1e-9, 1e-9, 1e-9);
    struct Case {
        Tri tri;
        bool overlaps;
        const char* what;
    } cases[] = {
        {{Vec3f(0.5f, 0.5f, 0.5f), Vec3f(5, 5, 5), Vec3f(5, 6, 5)}, true, "a vertex inside"},
        {{Vec3f(2, 0, 0), Vec3f(3, 0, 0), Vec3f(2, 1, 0)}, false, "beside the box"},
        {{Vec3f(-1, 0.5f, 0.5f), Vec3f(2, 0.5f, 0.5f), Vec3f(2, 0.6f, 0.5f)}, true, "an edge through the box"},
        {{Vec3f(-10, -10, 0.5f), Vec3f(10, -10, 0.5f), Vec3f(0, 10, 0.5f)}, true, "large around a small box"},
        {{Vec3f(-10, -10, 1.5f), Vec3f(10, -10, 1.5f), Vec3f(0, 10, 1.5f)}, false, "large above the box"},
        {{Vec3f(-10, 0, 1.4f), Vec3f(10, 0, 1.4f), Vec3f(0, 10, -3.6f)}, true, "large and slanted through a corner"},
        {{Vec3f(0.5f, 0.5f, 0.5f), Vec3f(0.5f, 0.5f, 0.5f), Vec3f(0.5f, 0.5f, 0.5f)}, true, "zero area inside"},
    };
    for (const Case& c : cases) {
        auto set = makeSet({c.tri});
        EXPECT_EQ(set->overlapsBox(0, box, eps), c.overlaps) << c.what;
    }
}

// The build's test of many triangles against the two halves of a split box
// (bounds compared as floats, vertices widened once) answers as the single
// test does, on random triangles and boxes whose bounds lie on the vertices'
// coordinates, between two floats or a hair off them.
TEST(TriangleVertexSet, HalfBoxTestsAnswerAsTheSingleTest)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> step(-2, 10);
    std::uniform_real_distribution<double> unit(-0.5, 2.5);
    std::uniform_int_distribution<int> pick(0, 5);
    auto coordinate = [&]() -> float {
        return pick(rng) < 4 ? static_cast<float>(step(rng) * 0.25) : static_cast<float>(unit(rng));
    };
    // On the lattice, a hair below or above it, half a float step off or
    // anywhere.
    auto bound = [&]() -> double {
        const double on = step(rng) * 0.25;
        switch (pick(rng)) {
        case 0:
            return on - 1e-13;
        case 1:
            return on + 1e-13;
        case 2:
            return on + std::ldexp(1.0, -25);
        case 3:
            return unit(rng);
        default:
            return on;
        }
    };
    const int kTriangles = 400;
    std::vector<Tri> tris;
    for (int i = 0; i < kTriangles; ++i)
        tris.push_back({Vec3f(coordinate(), coordinate(), coordinate()),
                        Vec3f(coordinate(), coordinate(), coordinate()),
                        Vec3f(coordinate(), coordinate(), coordinate())});
    auto set = makeSet(tris);
    int agreed = 0, inside = 0;
    for (int round = 0; round < 300; ++round) {
        Box3d box;
        for (int axis = 0; axis < 3; ++axis) {
            double lo = bound(), hi = bound();
            if (lo > hi)
                std::swap(lo, hi);
            box.min[axis] = lo;
            box.max[axis] = hi;
        }
        // Unbounded on one side.
        if (round == 1)
            box.min[1] = -INFINITY;
        if (round == 2)
            box.max[2] = INFINITY;
        const int a = round % 3;
        const float p = pick(rng) < 3 ? static_cast<float>(step(rng) * 0.25)
                                      : static_cast<float>(box.min[a] + (box.max[a] - box.min[a]) * 0.5);
        const Vec3d eps = round % 2 ? Vec3d(1e-8, 1e-8, 1e-8) : Vec3d(0, 0, 0);
        Box3d left = box, right = box;
        left.max[a] = p;
        right.min[a] = p;
        const TriangleVertexSet::TestBox leftTest(left, eps), rightTest(right, eps);
        for (int i = 0; i < kTriangles; ++i) {
            double widened[9];
            set->widenVertices(i, widened);
            double vertices[3][3];
            std::memcpy(vertices, widened, sizeof vertices);
            bool inLeft = false, inRight = false;
            set->overlapsBoxes(i, vertices, leftTest, rightTest, inLeft, inRight);
            const bool expectLeft = set->overlapsBox(i, left, eps), expectRight = set->overlapsBox(i, right, eps);
            ASSERT_EQ(inLeft, expectLeft) << "round " << round << " triangle " << i;
            ASSERT_EQ(inRight, expectRight) << "round " << round << " triangle " << i;
            agreed += 2;
            inside += expectLeft + expectRight;
        }
    }
    // Both answers occur often.
    EXPECT_GT(inside, agreed / 10);
    EXPECT_LT(inside, agreed - agreed / 10);
}

// A triangle within a box on the two axes other than the split axis touches
// each half exactly where its extent on the split axis meets the half's, as
// the single test answers: random boxes and planes at three scales, and
// triangles inside, on or across the box's faces, flat on an axis, with
// repeated vertices, huge or tiny.
TEST(TriangleVertexSet, HalvesByBoundsAnswerAsTheSingleTest)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> step(-2, 10), pick(0, 7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double scales[3][2] = {{1.0, 0.0}, {1e-4, 3.0}, {250.0, -1000.0}}; // size, offset
    const int kRounds = 1500, kTriangles = 400;
    int64_t decided = 0, touching = 0, compared = 0;
    for (int round = 0; round < kRounds; ++round) {
        const double size = scales[round % 3][0], offset = scales[round % 3][1];
        auto lattice = [&](int k) { return offset + size * k * 0.25; };
        Box3d box;
        for (int axis = 0; axis < 3; ++axis) {
            int lo = step(rng), hi = step(rng);
            if (lo > hi)
                std::swap(lo, hi);
            if (lo == hi)
                ++hi;
            box.min[axis] = pick(rng) == 0 ? lattice(lo) - size * 1e-9 : lattice(lo);
            box.max[axis] = pick(rng) == 0 ? lattice(hi) + size * 1e-9 : lattice(hi);
        }
        const int a = round % 3;
        const double e = 1e-8 * size * 3.0;
        const Vec3d eps(e, e, e);
        ASSERT_TRUE(TriangleVertexSet::boundsDecide(box, eps)) << "round " << round;
        const float p = pick(rng) < 5 ? static_cast<float>(box.min[a] + (box.max[a] - box.min[a]) * 0.5)
                                      : static_cast<float>(lattice(step(rng)));
        // A coordinate on axis k: inside the box, on a face, on the lattice
        // anywhere, a hair off a face, or far off.
        auto coordinate = [&](int k) -> float {
            const double lo = box.min[k], hi = box.max[k];
            switch (pick(rng)) {
            case 0:
                return static_cast<float>(lo);
            case 1:
                return static_cast<float>(hi);
            case 2:
                return static_cast<float>(lattice(step(rng)));
            case 3:
                return static_cast<float>(k == a ? p : lo - size * 1e-7);
            case 4:
                return static_cast<float>(lo - (hi - lo) * 50.0 * unit(rng));
            case 5:
                return static_cast<float>(hi + (hi - lo) * 50.0 * unit(rng));
            default:
                return static_cast<float>(lo + (hi - lo) * unit(rng));
            }
        };
        std::vector<Tri> tris;
        for (int i = 0; i < kTriangles; ++i) {
            Vec3f v[3];
            for (Vec3f& q : v)
                q = Vec3f(coordinate(0), coordinate(1), coordinate(2));
            switch (i % 8) {
            case 0: // flat on an axis
                v[1][i % 3] = v[2][i % 3] = v[0][i % 3];
                break;
            case 1: // two vertices the same
                v[2] = v[0];
                break;
            case 2: // a point
                v[1] = v[2] = v[0];
                break;
            default:
                break;
            }
            tris.push_back({v[0], v[1], v[2]});
        }
        auto set = makeSet(tris);
        Box3d left = box, right = box;
        left.max[a] = p;
        right.min[a] = p;
        for (int i = 0; i < kTriangles; ++i) {
            Box3d bounds;
            set->boundingBox(i, bounds);
            bool inLeft = false, inRight = false;
            if (!TriangleVertexSet::halvesByBounds(bounds, box, a, p, inLeft, inRight))
                continue;
            const bool expectLeft = set->overlapsBox(i, left, eps), expectRight = set->overlapsBox(i, right, eps);
            ASSERT_EQ(inLeft, expectLeft) << "round " << round << " triangle " << i;
            ASSERT_EQ(inRight, expectRight) << "round " << round << " triangle " << i;
            ++decided;
            touching += expectLeft + expectRight;
        }
        compared += kTriangles;
    }
    // The bounds decide a good share, both ways.
    EXPECT_GT(decided, compared / 20);
    EXPECT_GT(touching, decided / 4);
    EXPECT_LT(touching, 2 * decided - decided / 4);
}

// The bounds decide only where the margin is well above the rounding of the
// coordinates.
TEST(TriangleVertexSet, BoundsDecideOnlyWithAMarginAboveRounding)
{
    const Box3d box(Vec3d(-2, 0, 1), Vec3d(3, 5, 2));
    EXPECT_TRUE(TriangleVertexSet::boundsDecide(box, Vec3d(5e-8, 5e-8, 5e-8)));
    const Box3d far(Vec3d(1e9, 1e9, 0), Vec3d(1e9 + 1, 1e9 + 1, 1));
    EXPECT_FALSE(TriangleVertexSet::boundsDecide(far, Vec3d(1e-8, 1e-8, 1e-8)));
    EXPECT_FALSE(TriangleVertexSet::boundsDecide(box, Vec3d(0, 0, 0)));
    const Box3d unbounded(Vec3d(-INFINITY, 0, 0), Vec3d(1, 1, 1));
    EXPECT_FALSE(TriangleVertexSet::boundsDecide(unbounded, Vec3d(1e-8, 1e-8, 1e-8)));
    // Nor where the plane lies outside the box.
    bool inLeft = false, inRight = false;
    EXPECT_FALSE(TriangleVertexSet::halvesByBounds(Box3d(Vec3d(0, 1, 1), Vec3d(1, 2, 1.5)), box, 0, 4.0, inLeft,
                                                   inRight));
}

namespace {

// The box test in its single steps, on doubles, apart from the set's code:
// a vertex inside, a face shared by all, an edge through a face, a diagonal
// of the enlarged box through the triangle.
bool stepByStepTouches(const Vec3d (&p)[3], const Box3d& box, const Vec3d& eps)
{
    const Box3d grown(box.min - eps, box.max + eps);
    auto code = [](const Vec3d& q, const Box3d& b) {
        int bits = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (q[axis] < b.min[axis])
                bits |= 1 << axis;
            else if (q[axis] > b.max[axis])
                bits |= 8 << axis;
        }
        return bits;
    };
    const int codes[3] = {code(p[0], box), code(p[1], box), code(p[2], box)};
    if (codes[0] == 0 || codes[1] == 0 || codes[2] == 0)
        return true;
    if ((codes[0] & codes[1] & codes[2]) != 0)
        return false;
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        if ((codes[a] & codes[b]) != 0)
            continue;
        const Vec3d d = p[b] - p[a];
        for (int bit = 0; bit < 6; ++bit) {
            if (((codes[a] | codes[b]) & (1 << bit)) == 0)
                continue;
            const int axis = bit % 3;
            if (d[axis] == 0.0)
                continue;
            const double plane = bit < 3 ? box.min[axis] : box.max[axis];
            const double s = (plane - p[a][axis]) / d[axis];
            const Vec3d x(p[a].x + s * d.x, p[a].y + s * d.y, p[a].z + s * d.z);
            if ((code(x, grown) & ~(1 << bit)) == 0)
                return true;
        }
    }
    const Vec3d lo = grown.min, hi = grown.max, span = hi - lo;
    const Vec3d starts[4] = {lo, Vec3d(hi.x, lo.y, lo.z), Vec3d(lo.x, hi.y, lo.z), Vec3d(lo.x, lo.y, hi.z)};
    const Vec3d along[4] = {span, Vec3d(-span.x, span.y, span.z), Vec3d(span.x, -span.y, span.z),
                            Vec3d(span.x, span.y, -span.z)};
    for (int k = 0; k < 4; ++k) {
        double t, u, v, det;
        if (TriangleVertexSet::rayTriangle(starts[k], along[k], p[0], p[1], p[2], t, u, v, det) && t >= 0.0 &&
            t <= 1.0)
            return true;
    }
    return false;
}

} // namespace

// Triangles flat on an axis beside a box, across its corner a hair off, on
// it or far off, slanted or along the axes, slivers, at three scales, and
// triangles anywhere: the set answers as the single steps, for one box and
// for two halves.
TEST(TriangleVertexSet, FlatTrianglesBesideABoxAnswerAsTheSingleSteps)
{
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> pick(0, 9);
    const double scales[4][2] = {{1.0, 0.0}, {1e-4, 3.0}, {250.0, -1000.0}, {1e5, 3e6}}; // size, offset
    const int kRounds = 1600, kTriangles = 500;
    int64_t compared = 0, touching = 0;
    for (int round = 0; round < kRounds; ++round) {
        const double size = scales[round % 4][0], offset = scales[round % 4][1];
        Box3d box;
        for (int axis = 0; axis < 3; ++axis) {
            const double lo = offset + size * unit(rng), hi = lo + size * (pick(rng) == 0 ? 0.0 : unit(rng));
            box.min[axis] = lo;
            box.max[axis] = hi;
        }
        const double e = round % 3 == 0 ? 0.0 : size * (round % 3 == 1 ? 1e-8 : 1e-3);
        const Vec3d eps(e, e, e);
        // Off the box's corner on the two in-plane axes by this much along
        // the slanted edge's normal: a hair, nothing, a good way, or inside.
        const double offs[5] = {0.0, size * 1e-12, size * 1e-7, -size * 1e-9, size * 0.3};
        std::vector<Tri> tris;
        for (int n = 0; n < kTriangles; ++n) {
            const int k = n % 3, i = (k + 1) % 3, j = (k + 2) % 3;
            Vec3d v[3];
            if (n % 10 == 9) { // anywhere
                for (Vec3d& q : v)
                    q = Vec3d(offset + size * (2.0 * unit(rng) - 0.5), offset + size * (2.0 * unit(rng) - 0.5),
                              offset + size * (2.0 * unit(rng) - 0.5));
            } else {
                // A slanted edge through a point off the corner (ci, cj) of
                // the enlarged box, the third vertex away from the box.
                const double where = pick(rng) < 2 ? pick(rng) % 2 : unit(rng);
                const double level = box.min[k] + (box.max[k] - box.min[k]) * where;
                const double ci = pick(rng) < 5 ? box.max[i] + e : box.min[i] - e;
                const double cj = pick(rng) < 5 ? box.max[j] + e : box.min[j] - e;
                const double si = ci > box.min[i] ? 1.0 : -1.0, sj = cj > box.min[j] ? 1.0 : -1.0;
                const double off = offs[pick(rng) % 5];
                const double slope = pick(rng) < 2 ? 1.0 : 0.05 + 20.0 * unit(rng);
                const double len = size * (pick(rng) < 8 ? 2.0 * unit(rng) + 0.01 : 1e-5);
                const double oi = ci + si * off, oj = cj + sj * off * slope;
                Vec3d a, b, c;
                a[k] = b[k] = c[k] = level;
                a[i] = oi + si * len;
                a[j] = oj - sj * len * slope;
                b[i] = oi - si * len;
                b[j] = oj + sj * len * slope;
                // The third vertex: the corner of a right triangle, or
                // anywhere beyond the edge, or nearly on it (a sliver).
                const int third = pick(rng);
                c[i] = third < 5 ? std::max(a[i] * si, b[i] * si) * si
                                 : oi + si * len * (unit(rng) + (third == 9 ? 1e-7 : 0.5));
                c[j] = third < 5 ? std::max(a[j] * sj, b[j] * sj) * sj
                                 : oj + sj * len * slope * (third == 9 ? 1e-7 : unit(rng));
                v[0] = a;
                v[1] = pick(rng) < 5 ? b : c;
                v[2] = v[1] == b ? c : b;
            }
            auto narrow = [](const Vec3d& q) {
                return Vec3f(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z));
            };
            tris.push_back({narrow(v[0]), narrow(v[1]), narrow(v[2])});
        }
        auto set = makeSet(tris);
        const int a = round % 3;
        const double plane = box.min[a] + (box.max[a] - box.min[a]) * unit(rng);
        Box3d left = box, right = box;
        left.max[a] = plane;
        right.min[a] = plane;
        const TriangleVertexSet::TestBox leftTest(left, eps), rightTest(right, eps);
        for (int n = 0; n < kTriangles; ++n) {
            Vec3d p[3];
            set->triangle(n, p[0], p[1], p[2]);
            const bool expect = stepByStepTouches(p, box, eps);
            ASSERT_EQ(set->overlapsBox(n, box, eps), expect) << "round " << round << " triangle " << n;
            double vertices[3][3];
            set->widenVertices(n, &vertices[0][0]);
            bool inLeft = false, inRight = false;
            set->overlapsBoxes(n, vertices, leftTest, rightTest, inLeft, inRight);
            ASSERT_EQ(inLeft, stepByStepTouches(p, left, eps)) << "round " << round << " triangle " << n;
            ASSERT_EQ(inRight, stepByStepTouches(p, right, eps)) << "round " << round << " triangle " << n;
            compared += 3;
            touching += expect;
        }
    }
    EXPECT_GT(touching, compared / 20);
    EXPECT_LT(touching, compared / 3 - compared / 20);
}

namespace {

// Walls with an opening under a lintel on a grid of 10-unit cells over one
// floor, as the light mapper sees a floor plan.
std::vector<Tri> wallGrid(int cells)
{
    std::vector<Tri> tris;
    auto addBox = [&tris](Vec3f lo, Vec3f hi) {
        const Vec3f c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                            {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
        for (const auto& f : faces) {
            tris.push_back({c[f[0]], c[f[1]], c[f[2]]});
            tris.push_back({c[f[0]], c[f[2]], c[f[3]]});
        }
    };
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const float x = i * 10.0f, y = j * 10.0f + 3.0f;
            addBox(Vec3f(x, y, 0), Vec3f(x + 3, y + 1, 2.5f));
            addBox(Vec3f(x + 5, y, 0), Vec3f(x + 8, y + 1, 2.5f));
            addBox(Vec3f(x + 3, y, 2.0f), Vec3f(x + 5, y + 1, 2.5f));
        }
    const float far = cells * 10.0f + 5.0f;
    tris.push_back({Vec3f(-5, -5, 0), Vec3f(far, -5, 0), Vec3f(far, far, 0)});
    tris.push_back({Vec3f(-5, -5, 0), Vec3f(far, far, 0), Vec3f(-5, far, 0)});
    return tris;
}

uint64_t mix(uint64_t hash, uint64_t word)
{
    for (int k = 0; k < 8; ++k) {
        hash ^= (word >> (8 * k)) & 0xFF;
        hash *= 1099511628211ull;
    }
    return hash;
}

uint64_t bitsOf(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

} // namespace

// The tree a build makes from a floor plan, by its statistics, its nodes and
// the hits of many rays, stays the one recorded: every split and every
// object's side is decided as before, to the last bit.
TEST(KdTree, FloorPlanTreeStaysTheSame)
{
    const std::vector<Tri> tris = wallGrid(12);
    auto set = makeSet(tris);
    std::mt19937 rng(62);
    std::uniform_real_distribution<double> pos(0.0, 120.0);
    std::normal_distribution<double> g;
    struct Expected {
        int32_t flags;
        uint64_t hash;
    } expected[] = {
        {263, 0xf2d366ce71206e20ull}, {7, 0x5e623772a2905ad5ull}, {KdTree::kSurfaceArea, 0xc3f6bb43064c36adull}};
    for (const Expected& e : expected) {
        KdTree tree;
        tree.setObjectSet(set.get());
        tree.build(nullptr, e.flags);
        const KdTreeStatistics& s = tree.statistics();
        uint64_t hash = 14695981039346656037ull;
        for (int32_t v : {s.splits, s.singles, s.leafs, s.objectsInLeaves, s.bigLeafs, s.objectsInBigLeaves,
                          s.smallLeafs, s.objectsInSmallLeaves, s.maxLeafs, s.maxLeafObjects})
            hash = mix(hash, static_cast<uint32_t>(v));
        for (double v : {s.leafVolume, s.bigLeafVolume, s.smallLeafVolume, s.maxLeafVolume})
            hash = mix(hash, bitsOf(v));
        int32_t inner = 0, leafs = 0, objects = 0;
        tree.countNodes(inner, leafs, objects);
        for (int32_t v : {inner, leafs, objects})
            hash = mix(hash, static_cast<uint32_t>(v));
        int hits = 0;
        for (int r = 0; r < 200000; ++r) {
            IntersectionRay ray(Vec3d(pos(rng), pos(rng), 1.6), Vec3d(g(rng), g(rng), g(rng)).normalized());
            IntersectionHit hit;
            if (!tree.intersect(ray, 0.001, DBL_MAX, hit))
                continue;
            ++hits;
            hash = mix(hash, static_cast<uint32_t>(hit.objectIndex));
            hash = mix(hash, bitsOf(hit.t));
        }
        EXPECT_GT(hits, 100000) << e.flags;
        EXPECT_GT(leafs, 1000) << e.flags;
        EXPECT_EQ(hash, e.hash) << "flags " << e.flags << ": 0x" << std::hex << hash;
    }
}

// Rays that start on and beside wall faces and run nearly in their planes,
// through walls, slivers lying in those planes and tilted triangles: the
// tree finds, to the last bit, the nearest hit of the set's own test of
// every triangle, however close a face's plane comes to a leaf's stretch of
// the ray.
TEST(KdTree, RaysAlongWallFacesFindTheNearestOfEveryTriangle)
{
    // Enough walls (over 32,000 triangles) for the lists to carry planes.
    std::vector<Tri> tris = wallGrid(31);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 40; ++i) {
        const float x = 30.0f * unit(rng), y = 30.0f * unit(rng), z = 2.5f * unit(rng);
        // A sliver in the face plane x = 3 and a tilted triangle.
        tris.push_back({Vec3f(3, y, z), Vec3f(3, y + 2.0f, z + 1e-4f), Vec3f(3, y + 4.0f, z + 3e-4f)});
        tris.push_back({Vec3f(x, y, z), Vec3f(x + 1.0f, y + 0.2f, z + 0.3f), Vec3f(x + 0.1f, y + 1.0f, z - 0.4f)});
    }
    auto set = makeSet(tris);
    const double offsets[] = {0.0, 1e-12, -1e-12, 1e-7, -1e-7, 1e-3};
    const double tilts[] = {0.0, 1e-15, 1e-9, 1e-5, 1e-2, 0.5};
    for (int32_t flags : {263, 7, KdTree::kSurfaceArea}) {
        KdTree tree;
        tree.setObjectSet(set.get());
        tree.build(nullptr, flags);
        int hits = 0;
        for (int r = 0; r < 1500; ++r) {
            // A face of a wall: x = 10 i + 3 or 5 (the opening), y = 10 j + 3 or 4.
            const int i = static_cast<int>(31 * unit(rng)), j = static_cast<int>(31 * unit(rng));
            const int axis = r % 2;
            double o[3] = {10.0 * i + 8.0 * unit(rng), 10.0 * j + 3.0 + unit(rng), 2.5 * unit(rng)};
            o[axis] = axis == 0 ? 10.0 * i + (r % 4 < 2 ? 3.0 : 5.0) : 10.0 * j + (r % 4 < 2 ? 3.0 : 4.0);
            o[axis] += offsets[r % 6];
            double d[3] = {2.0 * unit(rng) - 1.0, 2.0 * unit(rng) - 1.0, 2.0 * unit(rng) - 1.0};
            d[axis] = (r % 5 < 2 ? -1.0 : 1.0) * tilts[(r / 6) % 6];
            if (r % 17 == 0)
                d[0] = d[1] = 0.0;
            if (d[0] == 0.0 && d[1] == 0.0 && d[2] == 0.0)
                continue;
            const IntersectionRay ray(Vec3d(o[0], o[1], o[2]), Vec3d(d[0], d[1], d[2]));
            const double tNear = r % 3 == 0 ? 0.0 : 0.001;
            const double tFar = r % 7 == 0 ? 4.0 : DBL_MAX;
            double nearest = DBL_MAX;
            for (int32_t k = 0; k < set->count(); ++k) {
                IntersectionHit local;
                if (set->intersect(k, ray, local) && tNear <= local.t && local.t < tFar)
                    nearest = std::min(nearest, local.t);
            }
            IntersectionHit hit;
            const bool found = tree.intersect(ray, tNear, tFar, hit);
            ASSERT_EQ(found, nearest < DBL_MAX) << "flags " << flags << " ray " << r;
            if (!found)
                continue;
            ++hits;
            ASSERT_EQ(bitsOf(hit.t), bitsOf(nearest)) << "flags " << flags << " ray " << r;
            IntersectionHit same;
            ASSERT_TRUE(set->intersect(hit.objectIndex, ray, same));
            EXPECT_EQ(bitsOf(same.t), bitsOf(hit.t)) << "flags " << flags << " ray " << r;
        }
        EXPECT_GT(hits, 500) << flags;
    }
}

// The direction's classes and inverses, and rays along and against each axis
// (the box cut by each sign and by neither) against every triangle tested.
TEST(KdTree, DirectionSignsAndAxisRays)
{
    struct Case {
        Vec3d direction;
        int32_t directionClass;
        Vec3d inverse;
    } cases[] = {
        {Vec3d(1, -2, 0), 2 | 4, Vec3d(1, -0.5, 0)},
        {Vec3d(-0.0, 1e-17, -1e-17), 0, Vec3d(0, 1e17, -1e17)},
        {Vec3d(std::ldexp(1.0, -52), -std::ldexp(1.0, -51), 4), 4 | 32,
         Vec3d(std::ldexp(1.0, 52), -std::ldexp(1.0, 51), 0.25)},
        {Vec3d(-3, 0.0, -8), 1 | 16, Vec3d(1.0 / -3, 0, -0.125)},
    };
    for (const Case& c : cases) {
        IntersectionRay ray(Vec3d(0, 0, 0), c.direction);
        ray.prepare();
        EXPECT_EQ(ray.directionClass, c.directionClass) << c.direction;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(std::memcmp(&ray.inverseDirection[axis], &c.inverse[axis], sizeof(double)), 0)
                << c.direction << " axis " << axis << ": " << ray.inverseDirection[axis];
    }

    std::mt19937 rng(7);
    const std::vector<Tri> tris = randomScene(rng, 300, 1.0f, 10.0f);
    auto set = makeSet(tris);
    KdTree tree;
    tree.setObjectSet(set.get());
    tree.build(nullptr, 0);
    std::uniform_real_distribution<double> pos(0.0, 10.0);
    int hits = 0;
    for (int r = 0; r < 600; ++r) {
        const int axis = r % 3;
        const double sign = (r / 3) % 2 ? -1.0 : 1.0;
        Vec3d o(pos(rng), pos(rng), pos(rng));
        Vec3d d(0, 0, 0);
        d[axis] = sign;
        // Every fourth ray starts outside the box, before it.
        if (r % 4 == 0)
            o[axis] = sign > 0 ? -5.0 : 15.0;
        IntersectionRay ray(o, d);
        IntersectionHit hit;
        const bool found = tree.intersect(ray, 0.0, DBL_MAX, hit);
        const BruteHit expected = bruteForce(tris, o, d, 0.0, DBL_MAX);
        ASSERT_EQ(found, expected.index >= 0) << "ray " << r;
        if (!found)
            continue;
        ++hits;
        EXPECT_NEAR(hit.t, expected.t, 1e-9) << "ray " << r;
    }
    EXPECT_GT(hits, 100);
}

// Short rays whose ends lie on, within rounding of and just beside the planes
// of middle splits (and the faces of the cells a walk may start from, which
// halve the box again and again), along and across them: the tree
// finds, to the last bit, the nearest hit of every triangle's own test.
TEST(KdTree, ShortRaysEndingOnHalvingPlanesFindTheNearestOfEveryTriangle)
{
    auto set = makeSet(wallGrid(31));
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int32_t flags : {263, 7, KdTree::kSurfaceArea}) {
        KdTree tree;
        tree.setObjectSet(set.get());
        tree.build(nullptr, flags);
        const Box3d box = tree.boundingBox();
        int hits = 0, misses = 0;
        for (int r = 0; r < 1200; ++r) {
            // A plane where middle splits on x or y lie (the box halved m
            // times, each half's middle rounded to a float as the build
            // rounds it), and a point on it or moved by a unit of the last
            // place or by some thousandths of a small cell.
            const int axis = r % 2, m = 1 + r % 12;
            double lo = box.min[axis], hi = box.max[axis], plane = lo;
            for (int step = 0; step < m; ++step) {
                plane = static_cast<float>(lo + static_cast<float>(0.5 * (hi - lo)));
                (unit(rng) < 0.5 ? hi : lo) = plane;
            }
            const double cell = (box.max[axis] - box.min[axis]) / 256;
            const double moves[] = {0.0,          std::nextafter(plane, HUGE_VAL) - plane,
                                    std::nextafter(plane, -HUGE_VAL) - plane,
                                    3e-5 * cell,  -6e-4 * cell,
                                    2e-3 * cell};
            double o[3] = {box.min[0] + unit(rng) * (box.max[0] - box.min[0]),
                           box.min[1] + unit(rng) * (box.max[1] - box.min[1]), 2.5 * unit(rng)};
            o[axis] = plane + moves[(r / 2) % 6];
            double d[3] = {2.0 * unit(rng) - 1.0, 2.0 * unit(rng) - 1.0, 2.0 * unit(rng) - 1.0};
            // Along the plane, into it, and across it.
            if (r % 3 == 0)
                d[axis] = 0.0;
            const IntersectionRay ray(Vec3d(o[0], o[1], o[2]), Vec3d(d[0], d[1], d[2]));
            const double tNear = r % 4 == 0 ? 0.0 : 0.001;
            const double tFar = r % 5 == 0 ? DBL_MAX : 0.05 + 3.0 * unit(rng);
            double nearest = DBL_MAX;
            for (int32_t q = 0; q < set->count(); ++q) {
                IntersectionHit local;
                if (set->intersect(q, ray, local) && tNear <= local.t && local.t < tFar)
                    nearest = std::min(nearest, local.t);
            }
            IntersectionHit hit;
            const bool found = tree.intersect(ray, tNear, tFar, hit);
            ASSERT_EQ(found, nearest < DBL_MAX) << "flags " << flags << " ray " << r;
            if (!found) {
                ++misses;
                continue;
            }
            ++hits;
            ASSERT_EQ(bitsOf(hit.t), bitsOf(nearest)) << "flags " << flags << " ray " << r;
        }
        EXPECT_GT(hits, 300) << flags;
        EXPECT_GT(misses, 300) << flags;
    }
}
