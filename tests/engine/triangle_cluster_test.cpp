// Planar clustering of light-mapper triangles into sheets and surfaces, on
// small scenes whose answer is plain from their geometry.

#include "KdTree/TriangleVertexSet.h"
#include "PhotonMapping/CubeDirectionGrid.h"
#include "PhotonMapping/TriangleCluster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace dadozur;

namespace {

struct Scene {
    std::vector<Vec3f> corners;  // 3 per triangle
    std::vector<int32_t> ids;
    std::vector<Vec3f> normals;  // 3 per triangle; the face normal unless given

    void add(Vec3f a, Vec3f b, Vec3f c, int32_t id)
    {
        corners.insert(corners.end(), {a, b, c});
        ids.push_back(id);
        const Vec3f n = (b - a).cross(c - a).normalized();
        normals.insert(normals.end(), {n, n, n});
    }
};

struct Clustered {
    TriangleVertexSet set;
    TriangleCluster cluster;
    explicit Clustered(const Scene& scene, bool planar = true, bool merge = true)
        : set(static_cast<int32_t>(scene.ids.size()))
    {
        for (size_t t = 0; t < scene.ids.size(); ++t)
            set.setTriangle(static_cast<int32_t>(t), scene.corners[3 * t], scene.corners[3 * t + 1],
                            scene.corners[3 * t + 2]);
        cluster.getConfiguration().setBool("planarSheets", planar);
        cluster.getConfiguration().setBool("mergeCoplanarSheets", merge);
        static const CubeDirectionGrid grid(CubeDirectionGrid::resolutionForBits(16));
        cluster.cluster(set, scene.ids, scene.normals, grid, nullptr);
    }
    int32_t sheetOf(int32_t t) const { return cluster.sheetOf(t); }
    int32_t surfaceOf(int32_t t) const { return cluster.record(t).sheet->surface->index; }
};

const Vec3f kO(0, 0, 0), kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1), kXY(1, 1, 0);

} // namespace

TEST(TriangleCluster, ARectangleIsOneSheetWithItsPlaneFrameAndExtent)
{
    Scene s;
    s.add(kO, Vec3f(4, 0, 0), Vec3f(4, 2, 0), 1);
    s.add(kO, Vec3f(4, 2, 0), Vec3f(0, 2, 0), 1);
    Clustered c(s);
    ASSERT_EQ(c.cluster.sheetCount(), 1);
    EXPECT_EQ(c.cluster.surfaceCount(), 1);
    EXPECT_EQ(c.sheetOf(0), 0);
    EXPECT_EQ(c.sheetOf(1), 0);
    const TriangleCluster::Sheet& sheet = c.cluster.sheet(0);
    EXPECT_DOUBLE_EQ(sheet.area, 8.0);
    EXPECT_NEAR((sheet.centroid - Vec3d(2, 1, 0)).length(), 0.0, 1e-12);
    EXPECT_NEAR((sheet.normal() - Vec3d(0, 0, 1)).length(), 0.0, 1e-12);
    // The frame keeps lengths: the plane box is the rectangle, flat in w.
    const Box3d& box = sheet.planeBox;
    const double du = box.max.x - box.min.x, dv = box.max.y - box.min.y;
    EXPECT_NEAR(std::max(du, dv), 4.0, 1e-6);
    EXPECT_NEAR(std::min(du, dv), 2.0, 1e-6);
    EXPECT_NEAR(box.max.z - box.min.z, 0.0, 1e-6);
    // The two transforms undo each other.
    const Vec3d world(3, 1.5, 0);
    const Vec3d plane = sheet.toPlane(world);
    EXPECT_NEAR((sheet.toWorld(plane.x, plane.y) - world).length(), 0.0, 1e-9);
}

TEST(TriangleCluster, SheetsAndSurfacesFollowTheAnglesBetweenNeighbours)
{
    {
        // A box corner: three square faces at 90 degrees, three sheets and three surfaces.
        Scene s;
        const Vec3f kXZ(1, 0, 1), kYZ(0, 1, 1);
        s.add(kO, kX, kXY, 1);
        s.add(kO, kXY, kY, 1);
        s.add(kO, kZ, kXZ, 1);
        s.add(kO, kXZ, kX, 1);
        s.add(kO, kY, kYZ, 1);
        s.add(kO, kYZ, kZ, 1);
        Clustered c(s);
        EXPECT_EQ(c.cluster.sheetCount(), 3);
        EXPECT_EQ(c.cluster.surfaceCount(), 3);
    }
    {
        // Two faces at 45 degrees with shared vertex normals along their edge:
        // two sheets, one surface, the edge recorded on both sides.
        Scene s;
        s.add(kO, kX, kY, 1);
        s.add(kO, kX, Vec3f(0, 1, 1), 2);
        const Vec3f mean = Vec3f(0, -1, 1 + std::sqrt(2.0f)).normalized();
        s.normals[0] = s.normals[1] = s.normals[3] = s.normals[4] = mean;
        Clustered c(s);
        ASSERT_EQ(c.cluster.sheetCount(), 2);
        EXPECT_EQ(c.cluster.surfaceCount(), 1);
        const TriangleCluster::Sheet& a = c.cluster.sheet(0);
        const TriangleCluster::Sheet& b = c.cluster.sheet(1);
        ASSERT_EQ(a.neighbours.count(const_cast<TriangleCluster::Sheet*>(&b)), 1u);
        EXPECT_EQ(a.neighbours.at(const_cast<TriangleCluster::Sheet*>(&b)).size(), 1u);
        EXPECT_EQ(b.neighbours.count(const_cast<TriangleCluster::Sheet*>(&a)), 1u);
    }
    {
        // Same object: 50 degrees apart still join; different objects do not.
        const float t = std::tan(50.0f * 3.14159265f / 180.0f);
        for (int other : {1, 2}) {
            Scene s;
            s.add(kO, kX, kY, 1);
            s.add(kO, Vec3f(0, -1, t), kX, other); // tilted about the x axis by 50 degrees
            Clustered c(s);
            EXPECT_EQ(c.cluster.sheetCount(), other == 1 ? 1 : 2) << other;
        }
    }
    {
        // A negative object id never joins a non-negative one.
        Scene s;
        s.add(kO, kX, kXY, 1);
        s.add(kO, kXY, kY, -1);
        Clustered c(s);
        EXPECT_TRUE(c.sheetOf(0) == -1 || c.sheetOf(0) != c.sheetOf(1));
        EXPECT_EQ(c.cluster.sheetCount(), 0);
    }
    {
        // Without planar sheets the signed dominant axis decides, however steep.
        Scene s;
        s.add(kO, kX, kY, 1);
        s.add(kO, kX, Vec3f(0, 1, 0.8f), 2); // 39 degrees, still mostly +z
        EXPECT_EQ(Clustered(s, false).cluster.sheetCount(), 1);
        EXPECT_EQ(Clustered(s, true).cluster.sheetCount(), 2);
    }
}

TEST(TriangleCluster, CoplanarSheetsWithoutASharedEdgeJoinInTheSecondPass)
{
    // Two squares in one plane touching at a corner only, and a triangle
    // that shares no edge with anything.
    Scene s;
    s.add(kO, kX, kXY, 1);
    s.add(kO, kXY, kY, 1);
    s.add(kXY, Vec3f(2, 1, 0), Vec3f(2, 2, 0), 1);
    s.add(kXY, Vec3f(2, 2, 0), Vec3f(1, 2, 0), 1);
    s.add(Vec3f(5, 5, 3), Vec3f(6, 5, 3), Vec3f(5, 6, 3), 4);
    Clustered separate(s, true, false);
    EXPECT_EQ(separate.cluster.sheetCount(), 2);
    EXPECT_EQ(separate.sheetOf(4), -1) << "a lone triangle has no sheet";
    Clustered joined(s);
    EXPECT_EQ(joined.cluster.sheetCount(), 1);
    EXPECT_EQ(joined.sheetOf(0), joined.sheetOf(3));
    EXPECT_DOUBLE_EQ(joined.cluster.sheet(0).area, 2.0);

    // Parallel planes 0.02 apart stay apart.
    Scene p;
    p.add(kO, kX, kXY, 1);
    p.add(kO, kXY, kY, 1);
    p.add(Vec3f(0, 0, 0.02f), Vec3f(1, 0, 0.02f), Vec3f(1, 1, 0.02f), 1);
    p.add(Vec3f(0, 0, 0.02f), Vec3f(1, 1, 0.02f), Vec3f(0, 1, 0.02f), 1);
    EXPECT_EQ(Clustered(p).cluster.sheetCount(), 2);
}

TEST(TriangleCluster, AxisClassAndPlaneFrame)
{
    EXPECT_EQ(TriangleCluster::axisClassOf(Vec3d(1, 0.5, 0.5)), 0);
    EXPECT_EQ(TriangleCluster::axisClassOf(Vec3d(1, 1, 0)), 1) << "x wins only when strictly larger";
    EXPECT_EQ(TriangleCluster::axisClassOf(Vec3d(0, 1, -1)), 5);
    EXPECT_EQ(TriangleCluster::axisClassOf(Vec3d(0, -2, 1)), 4);
    double p2w[4][4], w2p[4][4];
    TriangleCluster::planeFrame(Vec3d(0, 0, 2), Vec3d(1, 2, 3), p2w, w2p);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double product = 0;
            for (int k = 0; k < 4; ++k)
                product += p2w[r][k] * w2p[k][c];
            EXPECT_NEAR(product, r == c ? 1.0 : 0.0, 1e-12) << r << " " << c;
        }
    EXPECT_DOUBLE_EQ(p2w[2][2], 1.0) << "the third row is the unit normal";
}
