#include "PhotonMapping/CubeDirectionGrid.h"
#include "PhotonMapping/GatherPolygon.h"
#include "PhotonMapping/PhotonMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

using namespace dadozur;

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TEST(CubeDirectionGrid, ResolutionsAndTheNamedCells)
{
    EXPECT_EQ(CubeDirectionGrid::resolutionForBits(4), 0);
    EXPECT_EQ(CubeDirectionGrid::resolutionForBits(5), 1);
    EXPECT_EQ(CubeDirectionGrid::resolutionForBits(16), 52);
    EXPECT_EQ(CubeDirectionGrid::resolutionForBits(40), 13377);

    const CubeDirectionGrid grid(52);
    const int b = grid.cellsPerSide();
    ASSERT_EQ(b, 103);
    EXPECT_LT(grid.cellCount(), 0xFFFF);
    const int face = b * b;
    EXPECT_EQ(grid.cellOf(Vec3d(0, 0, 1)), (51 + b * 51) + 5 * face);
    EXPECT_EQ(grid.cellOf(Vec3d(0, 0, -1)), (51 + b * 51) + 2 * face);
    // (1, 1, 0): x face, i = b: the edge along z between +x and +y.
    const int edge = grid.cellOf(Vec3d(1, 1, 0).normalized());
    EXPECT_EQ(edge, 6 * face + b * (4 * 2 + 1 + 2) + 51);
    EXPECT_EQ(grid.cellOf(Vec3d(1, 1, 1)), 6 * face + 12 * b + 7);
    int out[8];
    EXPECT_EQ(grid.neighbours(edge, out), 0);
    EXPECT_EQ(grid.neighbours(6 * face + 12 * b + 7, out), 0);
    EXPECT_EQ(grid.neighbours(grid.cellOf(Vec3d(0, 0, 1)), out), 8);
}

TEST(CubeDirectionGrid, EveryDirectionComesBackWithinItsCell)
{
    for (int a : {3, 13, 52}) {
        const CubeDirectionGrid grid(a);
        std::mt19937 rng(a);
        std::normal_distribution<double> g;
        const double cellAngle = (kPi / 2) / (2 * a - 1);
        for (int k = 0; k < 20000; ++k) {
            const Vec3d d = Vec3d(g(rng), g(rng), g(rng)).normalized();
            const uint16_t c = grid.cellOf(d);
            ASSERT_LT(c, grid.cellCount());
            const Vec3d back = grid.directionOf(c);
            EXPECT_NEAR(back.length(), 1.0, 1e-12);
            EXPECT_LT(std::acos(std::min(1.0, back.dot(d))), cellAngle) << "resolution " << a << " " << d;
        }
        // Neighbours of a face cell lie around it.
        const uint16_t centre = grid.cellOf(Vec3d(0.3, -0.2, 1).normalized());
        int out[8];
        ASSERT_EQ(grid.neighbours(centre, out), 8);
        std::set<int> distinct(out, out + 8);
        EXPECT_EQ(distinct.size(), 8u);
        for (int n : out)
            EXPECT_LT(std::acos(grid.directionOf(n).dot(grid.directionOf(centre))), 2.0 * cellAngle);
    }
}

TEST(PhotonMap, StoresQuantisedDirectionsAndDropsBeyondItsCapacity)
{
    PhotonMap map(3, nullptr);
    struct Case {
        float dx, dy, dz;
        int theta, phi;
    } cases[] = {{0, 0, -1, 255, 0}, {-1, 0, 0, 128, 128}, {0, -1, 0, 128, 192}};
    for (const Case& c : cases)
        map.store(1, 1, 1, 0, 0, 0, c.dx, c.dy, c.dz, 0, 0xFFFF, 0, 0);
    map.store(1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0xFFFF, 0, 0);
    ASSERT_EQ(map.storedCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(map.photon(i + 1).theta, cases[i].theta) << i;
        EXPECT_EQ(map.photon(i + 1).phi, cases[i].phi) << i;
    }
    map.scalePower(0.5f);
    EXPECT_FLOAT_EQ(map.photon(2).power[1], 0.5f);

    PhotonMap single(5, nullptr);
    single.balance();
    single.store(1, 1, 1, 2, 2, 2, 0, 0, 1, 0, 0xFFFF, 0, 0);
    single.balance();
    EXPECT_EQ(single.photon(1).plane, -1);
}

// The nearest photons after balancing are those a search of every photon
// finds, also with depth and region filters.
TEST(PhotonMap, NearestPhotonsAgreeWithASearchOfEveryPhoton)
{
    std::mt19937 rng(62);
    std::uniform_real_distribution<float> pos(0.0f, 10.0f);
    for (int count : {2, 7, 1000, 20000}) {
        PhotonMap map(count, nullptr);
        std::vector<Photon> all;
        for (int i = 0; i < count; ++i) {
            const float x = pos(rng), y = pos(rng), z = i % 3 == 0 ? pos(rng) * 0.1f : pos(rng);
            const uint8_t depth = static_cast<uint8_t>(i % 4);
            const int region = i % 5;
            map.store(1, 1, 1, x, y, z, 0, 0, 1, region, 0xFFFF, depth, 0);
            Photon p;
            p.position[0] = x;
            p.position[1] = y;
            p.position[2] = z;
            p.depth = depth;
            p.region = region;
            all.push_back(p);
        }
        map.balance();
        for (int q = 0; q < 200; ++q) {
            NearestPhotons s;
            const int k = 1 + q % 60;
            s.prepare(k);
            const float qp[3] = {pos(rng), pos(rng), pos(rng)};
            std::copy(qp, qp + 3, s.position);
            const float radius = q % 2 ? 1.5f : 100.0f;
            s.distance2[0] = radius * radius;
            s.region = q % 3 == 0 ? q % 5 : -1;
            s.minDepth = q % 4 == 0 ? 1 : 0;
            s.maxDepth = q % 4 == 0 ? 2 : 0x7FFF;
            map.locate(s, 1);

            std::vector<float> expected;
            for (const Photon& p : all) {
                if (p.depth < s.minDepth || p.depth > s.maxDepth || (s.region >= 0 && p.region != s.region))
                    continue;
                float d2 = 0;
                for (int c = 0; c < 3; ++c)
                    d2 += (qp[c] - p.position[c]) * (qp[c] - p.position[c]);
                if (d2 < radius * radius)
                    expected.push_back(d2);
            }
            std::sort(expected.begin(), expected.end());
            if (expected.size() > static_cast<size_t>(k))
                expected.resize(static_cast<size_t>(k));
            std::vector<float> got(s.distance2.begin() + 1, s.distance2.begin() + 1 + s.found);
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got.size(), expected.size()) << count << " photons, query " << q;
            for (size_t i = 0; i < got.size(); ++i)
                EXPECT_FLOAT_EQ(got[i], expected[i]) << count << " photons, query " << q;
            for (int i = 1; i <= s.found; ++i) {
                const Photon& p = *s.photons[static_cast<size_t>(i)];
                float d2 = 0;
                for (int c = 0; c < 3; ++c)
                    d2 += (qp[c] - p.position[c]) * (qp[c] - p.position[c]);
                EXPECT_FLOAT_EQ(d2, s.distance2[static_cast<size_t>(i)]);
            }
        }
    }
}

// The kernel area of an octagon against a numerical integral over the disc.
TEST(TangentOctagon, KernelAreaIsTheIntegralOverTheCoveredDisc)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int trial = 0; trial < 12; ++trial) {
        const double cx = 0.6 * u(rng), cy = 0.6 * u(rng), rr = 0.65 + 0.55 * u(rng);
        TangentOctagon oct;
        for (int i = 0; i < 300; ++i) {
            const double x = u(rng), y = u(rng);
            if (x * x + y * y < 1 && (x - cx) * (x - cx) + (y - cy) * (y - cy) < rr * rr)
                oct.add(2.0 * x, 2.0 * y);
        }
        if (oct.count < 4)
            continue;
        const int n = 500;
        double integral = 0.0;
        const double h = 4.0 / n;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const double x = -2 + (i + 0.5) * h, y = -2 + (j + 0.5) * h;
                const double r2 = (x * x + y * y) / 4.0;
                const double v[8] = {x, x + y, y, y - x, -x, -x - y, -y, x - y};
                bool in = r2 < 1.0;
                for (int k = 0; k < 8 && in; ++k)
                    in = v[k] <= oct.support[k];
                if (in)
                    integral += (1.0 - r2) * h * h;
            }
        EXPECT_NEAR(oct.kernelArea(2.0), integral, 0.01 * 4.0) << "trial " << trial;
    }
    TangentOctagon none;
    EXPECT_EQ(none.kernelArea(1.0), 0.0);
}

namespace {

// Photons of equal power on a jittered grid over z = 0 where keep(x, y) holds.
template <typename Keep>
PhotonMap* uniformPlane(const CubeDirectionGrid& grid, double spacing, float power, Keep keep, int& stored)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> jitter(0.0, spacing);
    std::vector<std::pair<double, double>> points;
    for (double x = -3; x < 3; x += spacing)
        for (double y = -3; y < 3; y += spacing) {
            const double px = x + jitter(rng), py = y + jitter(rng);
            if (keep(px, py))
                points.emplace_back(px, py);
        }
    auto* map = new PhotonMap(static_cast<int32_t>(points.size()), &grid);
    const uint16_t up = grid.cellOf(Vec3d(0, 0, 1));
    for (auto [x, y] : points)
        map->store(power, power, power, static_cast<float>(x), static_cast<float>(y), 0.0f, 0, 0, -1, 0, up, 0, 0);
    map->balance();
    stored = static_cast<int>(points.size());
    return map;
}

} // namespace

TEST(PhotonMap, EstimateIsTheFluxPerAreaAlsoAtAWall)
{
    const CubeDirectionGrid grid(52);
    const double spacing = 0.02; // 2500 photons per unit area
    const float power = 0.001f;
    const double expected = power / (spacing * spacing);
    int stored = 0;
    std::unique_ptr<PhotonMap> open(uniformPlane(grid, spacing, power, [](double, double) { return true; }, stored));
    PhotonEstimateParams params;
    params.maxPhotons = 1000;
    params.radius = 1.0;
    params.polygon.makeRegular(2.0);
    int used = 0;
    const Color3f e = open->estimate(Vec3d(0.1, 0.2, 0), Vec3d(0, 0, 1), params, used);
    EXPECT_GT(used, 900);
    EXPECT_NEAR(e[0], expected, 0.06 * expected);

    // Only half the plane carries light (a wall at x = 0.05): the octants
    // normalise by the covered part, the estimate stays the density.
    std::unique_ptr<PhotonMap> half(uniformPlane(grid, spacing, power, [](double x, double) { return x < 0.05; }, stored));
    const Color3f h = half->estimate(Vec3d(0.0, 0.0, 0), Vec3d(0, 0, 1), params, used);
    EXPECT_NEAR(h[0], expected, 0.1 * expected);

    // A surface facing away subtracts; an empty neighbourhood is black.
    const Color3f flipped = open->estimate(Vec3d(0.1, 0.2, 0), Vec3d(0, 0, -1), params, used);
    EXPECT_LT(flipped[0], 0.0f);
    const Color3f far = open->estimate(Vec3d(50, 50, 0), Vec3d(0, 0, 1), params, used);
    EXPECT_EQ(far[0], 0.0f);
    EXPECT_EQ(used, 0);

    PhotonMap empty(10, &grid);
    empty.balance();
    EXPECT_EQ(empty.estimate(Vec3d(0, 0, 0), Vec3d(0, 0, 1), params, used)[0], 0.0f);
}

TEST(PhotonMap, AnOutlierPhotonIsIgnored)
{
    const CubeDirectionGrid grid(52);
    int stored = 0;
    const float power = 0.001f;
    std::unique_ptr<PhotonMap> base(uniformPlane(grid, 0.02, power, [](double, double) { return true; }, stored));
    PhotonMap withOutlier(stored + 1, &grid);
    for (int i = 1; i <= stored; ++i) {
        const Photon& p = base->photon(i);
        withOutlier.store(power, power, power, p.position[0], p.position[1], 0, 0, 0, -1, 0, p.normalCell, 0, 0);
    }
    withOutlier.store(1000 * power, 1000 * power, 1000 * power, 0.01f, 0.01f, 0, 0, 0, -1, 0,
                      grid.cellOf(Vec3d(0, 0, 1)), 0, 0);
    withOutlier.balance();
    PhotonEstimateParams params;
    // The limit is 100 times the mean of the photons found, the outlier's
    // power included: with 400 photons one of 1000 times the others' is out.
    params.maxPhotons = 400;
    params.radius = 1.0;
    params.polygon.makeRegular(2.0);
    int used = 0, usedBase = 0;
    const Color3f a = withOutlier.estimate(Vec3d(0, 0, 0), Vec3d(0, 0, 1), params, used);
    const Color3f b = base->estimate(Vec3d(0, 0, 0), Vec3d(0, 0, 1), params, usedBase);
    EXPECT_EQ(used, 399);
    EXPECT_NEAR(a[0], b[0], 0.1 * b[0]);
}

TEST(GatherPolygon, RegularPolygonAndItsSectors)
{
    GatherPolygon polygon(16);
    polygon.makeRegular(1.0);
    EXPECT_TRUE(polygon.contains(0.5, 0.5));
    EXPECT_TRUE(polygon.contains(-0.9, 0.0));
    EXPECT_FALSE(polygon.contains(0.0, 1.01));
    EXPECT_FALSE(polygon.contains(0.75, 0.75));
    EXPECT_EQ(polygon.rayAt(1.0, 0.0, 0.0), 0);
    EXPECT_EQ(polygon.rayAt(0.0, 1.0, 0.0), 4);
    EXPECT_EQ(polygon.rayAt(-1.0, -0.01, 0.0), 8); // just past half a turn
    EXPECT_EQ(polygon.rayAt(-1.0, -0.01, 1.0), 9);
    // The sector is found by the fast angle, which runs up to 0.005 ahead of
    // the angle itself: 0.3912 rad, short of the second ray at 0.3927, is
    // in its sector.
    EXPECT_EQ(polygon.rayAt(std::cos(0.3912), std::sin(0.3912), 0.0), 1);
    polygon.setRadius(4, 0.2); // a wall close above
    polygon.computeEdges();
    EXPECT_FALSE(polygon.contains(0.0, 0.5));
    EXPECT_TRUE(polygon.contains(0.0, -0.5));
}
